#pragma once
// A fixture for tests that play the game's own master scene and its first office level, on a
// stepped clock with a fresh data folder: the saved record starts on Office1 at displayed
// level 2 with consent given, and the phone services are test doubles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "characters/CameraConfig.h"
#include "characters/Character.h"
#include "core/helpers/CrashSink.h"
#include "core/match/GameManager.h"
#include "core/match/LevelManager.h"
#include "engine/device/Registry.h"
#include "engine/device/TestAdNetwork.h"
#include "engine/device/TestAnalytics.h"
#include "engine/device/TestRemoteConfig.h"
#include "engine/input/Input.h"
#include "engine/input/KeyFingers.h"
#include "engine/scene/Content.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiPath.h"
#include "tests/support/WorldTest.h"

namespace coretest {

class OfficeMatchTestBase : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
        engine::Layers::Load();
        OpenStore();
        engine::SceneManager::LoadBuildList();
        CrashSink::Set([](std::string_view) {}, nullptr);
        AtTearDown([] { CrashSink::Reset(); });
        Install<engine::device::IAnalytics>(std::make_unique<engine::device::TestAnalytics>());
        Install<engine::device::IRemoteConfig>(std::make_unique<engine::device::TestRemoteConfig>());
        Install<engine::device::IAdNetwork>(std::make_unique<engine::device::TestAdNetwork>());
        // The first normal level (Office1) at displayed level 2, consent given.
        engine::PlayerPrefs::SetInt("showGDPR", 1);
        engine::PlayerPrefs::SetString("DataLevel", R"({"level":1,"levelType":2,"levelCountToBonus":5,)"
                                                    R"("bonusStepInterstitialIndex":0,"bonusLevelIndex":0,)"
                                                    R"("displayLevel":2,"isKeyCollected":false})");
    }
    // Loads the master scene and steps until Office1 is in LOBBY.
    void OpenOffice() {
        engine::SceneManager::LoadScene(1);
        StepUntil(
            [this] {
                gm = GameManager::Instance();
                return gm && gm->CurrentLevelManager() && State() == GameState::LOBBY && !gm->IsLevelLoading;
            },
            20);
        ASSERT_NE(Level(), nullptr);
        ASSERT_EQ(Level()->gameObject()->scene()->name(), "Office1");
    }
    // Plays the level with the given player role up to IN_GAME.
    void Play(Role role) {
        Level()->isForcePlayerRole = true;
        Level()->playerRole = role;
        gm->StartCurrentLevel();
        StepSeconds(4.3);
        ASSERT_EQ(State(), GameState::IN_GAME);
    }
    GameState State() const { return gm->GameStateController->CurrentGameState; }
    LevelManager* Level() const { return gm ? gm->CurrentLevelManager() : nullptr; }

    GameManager* gm = nullptr;
};

// The same match played through the input system only: a 1280 x 720 screen, the desktop's
// key table (W holds the joystick's finger) with its buttons found where they are drawn, and
// look drags on the right half.
class OfficeControlsTestBase : public OfficeMatchTestBase {
  protected:
    void SetUp() override {
        OfficeMatchTestBase::SetUp();
        engine::ui::Screen::SetSize(1280, 720);
        engine::KeyFingers::LoadFromContent();
        engine::KeyFingers::SetPathResolver(
            [](const std::string& path) { return engine::ui::ScreenPointOf(path); });
    }
    void TearDown() override {
        engine::KeyFingers::SetPathResolver(nullptr);
        engine::KeyFingers::SetBindings(engine::KeyFingers::DefaultBindings());
        OfficeMatchTestBase::TearDown();
    }
    // A finger dragged from `from` by `by` pixels over a few frames, then lifted.
    void Drag(engine::Vec2 from, engine::Vec2 by) {
        const int finger = engine::Input::AcquireFingerId();
        engine::Input::InjectTouchDown(finger, from);
        Step();
        constexpr int kSteps = 10;
        for (int i = 1; i <= kSteps; ++i) {
            engine::Input::InjectTouchMove(finger, from + by * (static_cast<float>(i) / kSteps));
            Step();
        }
        engine::Input::InjectTouchUp(finger, from + by);
        // The body and the eye follow the look over a few frames.
        Step(30);
    }
    float Yaw() const { return player->transform()->eulerAngles().y; }
    // Turns the player to face a direction with look drags on the right half.
    void TurnTo(const engine::Vec3& direction) {
        const float degreesPerPixel = gm->CameraConfig->SensitivityX() * 100.f / 1280.f;
        for (int i = 0; i < 4; ++i) {
            const float want = glm::degrees(std::atan2(direction.x, direction.z));
            const float d = std::fmod(want - Yaw() + 540.f, 360.f) - 180.f;
            if (std::fabs(d) < 1) return;
            const float px = std::clamp(d / degreesPerPixel, -500.f, 500.f);
            Drag({px > 0 ? 700.f : 1250.f, 400}, {px, 0});
        }
    }

    Character* player = nullptr;
};

}  // namespace coretest
