#pragma once
// The game's own start-up and master scenes on a stepped clock with a fresh data folder and
// consent given, started on the normal track at a chosen displayed level up to its lobby: the
// match screens as the player meets them.
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "interface/UiController.h"
#include "interface/match/PlayerHUD.h"
#include "interface/match/UILevelInfo.h"
#include "interface/match/UiShowRole.h"
#include "tests/core/match/RoadTestSupport.h"

namespace hudtest {

class HudTest : public roadtest::RoadTest {
  protected:
    void SetUp() override {
        RoadTest::SetUp();
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
        engine::SceneManager::LoadBuildList();
        engine::PlayerPrefs::SetInt("showGDPR", 1);
    }
    // A normal-track record at this displayed level, then the game up to its lobby.
    void StartAt(int displayLevel) {
        DataLevel record;
        record.level = 1;
        record.levelType = LevelType::NormalLevel;
        record.levelCountToBonus = 3;
        record.bonusStepInterstitialIndex = 0;
        record.displayLevel = displayLevel;
        engine::PlayerPrefs::SetString("DataLevel", engine::ToJsonText(record));
        engine::SceneManager::LoadScene(0);
        StepUntil(
            [this] {
                gm = GameManager::Instance();
                return gm && gm->CurrentLevelManager() && State() == GameState::LOBBY && !gm->IsLevelLoading;
            },
            20);
        ASSERT_NE(gm, nullptr);
        ASSERT_EQ(State(), GameState::LOBBY);
        ASSERT_EQ(gm->DataLevel.displayLevel, displayLevel);
        ui = gm->UiController();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(ui->PlayerHUD.get(), nullptr);
        ASSERT_NE(ui->LevelInfoDisplay.get(), nullptr);
        ASSERT_NE(ui->UiShowRole.get(), nullptr);
    }
    engine::ui::Text* Clock() const { return ui->LevelInfoDisplay->timeTxt.get(); }
    bool HudShown() const {
        return ui->PlayerHUD->IsShow() && ui->PlayerHUD->gameObject()->activeInHierarchy();
    }
    // Steps until the clock reads below `seconds`.
    void RunClockBelow(float seconds) {
        StepUntil([&] { return Level()->GameTime() < seconds; }, 10);
    }
};

}  // namespace hudtest
