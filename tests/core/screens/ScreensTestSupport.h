/*
 * Builds the surroundings that the screen tests share and takes them down again after each test.
 * Every test gets its own temporary folder for data and preferences, so nothing stored by one is
 * seen by another. Tests build their objects with MakeCanvas and MakeChild, move time on with
 * StepSeconds and can imitate a new start of the app with Restart.
 */
#pragma once
// A headless UI world on a stepped clock with a fresh preference store, the game's content
// and a reachability the test switches.
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Random.h"
#include "engine/device/Registry.h"
#include "engine/device/TestReachability.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/core/common/CoreTestSupport.h"

namespace screenstest {

using QueueSource = coretest::QueueSource;

class ScreensTest : public coretest::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::ui::Screen::SetSize(1920, 1080);
        engine::Time::setTimeScale(1);
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
        // mkdtemp replaces the six X characters in the string itself, so the pattern has to be a
        // writable string and not a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "botchase-screens-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        ASSERT_TRUE(engine::DataFolder::Set(folder_));
        ASSERT_TRUE(engine::PlayerPrefs::Open(folder_));
        auto reach = std::make_unique<engine::device::TestReachability>(true);
        // The plain pointer is taken before ownership moves to the registry. It is good only until
        // the registry is reset or given another network object.
        reachability = reach.get();
        engine::device::Registry::Set<engine::device::IReachability>(std::move(reach));
    }
    void TearDown() override {
        // The base fixture goes down first, while the services and the store still exist. The
        // store is closed before its folder is removed, and the error code keeps a failed removal
        // from throwing.
        WorldTest::TearDown();
        engine::Time::setTimeScale(1);
        engine::device::Registry::Reset();
        engine::PlayerPrefs::Close();
        engine::DataFolder::Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    // The store as the next start of the app finds it.
    void Restart() {
        // Pointers to earlier objects are dead after this; only what the store kept in the same
        // folder survives.
        engine::World::Get().Reset();
        engine::PlayerPrefs::Close();
        ASSERT_TRUE(engine::PlayerPrefs::Open(folder_));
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
    // Assumes 60 frames a second. Adding 0.5 rounds to the nearest frame, so 14.9 s gives 894 even
    // if the product comes out a hair below it.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    std::filesystem::path folder_;
    engine::device::TestReachability* reachability = nullptr;
};

}  // namespace screenstest
