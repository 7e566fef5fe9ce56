#pragma once
// A headless UI world on a stepped clock with a fresh preference store, the game's content
// and a reachability the test switches.
#include <deque>
#include <memory>
#include <string>

#include "engine/base/Random.h"
#include "engine/device/Registry.h"
#include "engine/device/TestReachability.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/support/RandomSources.h"
#include "tests/support/WorldTest.h"

namespace screenstest {

using QueueSource = testsupport::QueueSource;

class ScreensTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::ui::Screen::SetSize(1920, 1080);
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
        OpenStore();
        reachability =
            Install<engine::device::IReachability>(std::make_unique<engine::device::TestReachability>(true));
    }
    // The store as the next start of the app finds it.
    void Restart() {
        ResetWorld();
        ReopenStore();
    }
    // A screen-space canvas.
    engine::GameObject* MakeCanvas(const std::string& name) {
        auto* g = engine::GameObject::CreateWith<engine::ui::RectTransform>(name);
        g->AddComponent<engine::ui::Canvas>();
        return g;
    }
    // A UI child object.
    static engine::GameObject* MakeChild(const std::string& name, engine::GameObject* parent) {
        return engine::GameObject::CreateWith<engine::ui::RectTransform>(name, parent->transform());
    }
    engine::device::TestReachability* reachability = nullptr;
};

}  // namespace screenstest
