#pragma once
// A fixture for tests that play the game's own master scene and its first office level, on a
// stepped clock with a fresh data folder: the saved record starts on Office1 at displayed
// level 2 with consent given, and the phone services are test doubles.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/helpers/CrashSink.h"
#include "core/match/GameManager.h"
#include "core/match/LevelManager.h"
#include "engine/device/Registry.h"
#include "engine/device/TestAdNetwork.h"
#include "engine/device/TestAnalytics.h"
#include "engine/device/TestRemoteConfig.h"
#include "engine/scene/Content.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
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

}  // namespace coretest
