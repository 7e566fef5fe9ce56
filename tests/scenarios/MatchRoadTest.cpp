// The road of a match on a stepped clock: start-up of the master scene, the first tutorial
// level in LOBBY, Play, the role display, the countdown, play, the end, and the next level;
// a loss with a revive, a quit, a pause; results after the first; the end-game burst.
#include <gtest/gtest.h>

#include "characters/Character.h"
#include "characters/SkinChanger.h"
#include "core/match/CharactersContainer.h"
#include "core/match/EndgameAction.h"
#include "core/match/IngameAction.h"
#include "core/match/LevelCounterStrikeManager.h"
#include "core/match/LevelTutorialManager.h"
#include "engine/scene/Scene.h"
#include "services/InterIngame.h"
#include "tests/core/match/RoadTestSupport.h"

namespace {

class MatchRoadTest : public roadtest::RoadTest {
  protected:
    void SetUp() override {
        RoadTest::SetUp();
        MakeMaster();
        ASSERT_TRUE(WaitForLobby());
    }
    // Play, then through the role display and the countdown into play.
    void PlayToIngame() {
        gm->StartCurrentLevel();
        StepSeconds(4.1);
        ASSERT_EQ(State(), GameState::IN_GAME);
    }
};

TEST_F(MatchRoadTest, FreshStartWinAndNextLevel) {
    // The first tutorial level, in the lobby.
    ASSERT_NE(dynamic_cast<LevelTutorialManager*>(Level()), nullptr);
    EXPECT_EQ(gm->DataLevel.levelType, LevelType::Tutorial);
    EXPECT_FALSE(ui->Loading->activeSelf());
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2);

    gm->StartCurrentLevel();
    EXPECT_EQ(Events("tap_to_play"), 1);
    EXPECT_EQ(State(), GameState::SHOW_ROLE);
    Character* player = Level()->Player();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetRole(), Role::M16);
    EXPECT_FLOAT_EQ(Level()->GameTime(), 60);
    StepSeconds(1.9);
    EXPECT_EQ(State(), GameState::SHOW_ROLE);
    StepSeconds(0.2);
    EXPECT_EQ(State(), GameState::PRE_START_GAME);
    EXPECT_FALSE(player->CanDie);
    StepSeconds(1.9);
    EXPECT_EQ(State(), GameState::PRE_START_GAME);
    StepSeconds(0.2);
    ASSERT_EQ(State(), GameState::IN_GAME);
    EXPECT_LT(Level()->GameTime(), 60);

    Level()->EndGame(LevelResult::Win);
    EXPECT_EQ(State(), GameState::END_GAME);
    // The record is on disk before the win screen opens.
    EXPECT_EQ(Stored().levelType, LevelType::NormalLevel);
    EXPECT_EQ(Stored().level, 1);
    EXPECT_EQ(Stored().displayLevel, 2);
    EXPECT_EQ(Events("level_win_001"), 1) << "the level just played, before the advance";
    EXPECT_FALSE(ui->UiWin->IsShow());
    StepSeconds(0.55);
    EXPECT_TRUE(ui->UiWin->IsShow());
    EXPECT_GE(player->LastVictoryPose(), 0);

    engine::Ref<LevelManager> oldLevel = Level();
    gm->LoadLevel();
    EXPECT_EQ(Level(), nullptr);
    EXPECT_TRUE(ui->Loading->activeSelf());
    EXPECT_EQ(State(), GameState::END_GAME) << "loading a level switches nothing by itself";
    ASSERT_TRUE(WaitForLobby());
    EXPECT_EQ(oldLevel.get(), nullptr);
    EXPECT_EQ(LevelManager::Instance(), Level());
    EXPECT_EQ(Level()->gameObject()->scene()->name(), "Normal1");
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
}

TEST_F(MatchRoadTest, LossReviveBackToPlayAfterTwoSeconds) {
    PlayToIngame();
    Character* player = Level()->Player();
    StepSeconds(5.1);  // past the protection
    EXPECT_TRUE(player->CanDie);
    ASSERT_TRUE(player->Die(nullptr));
    EXPECT_EQ(State(), GameState::END_GAME);
    EXPECT_EQ(Level()->Result, LevelResult::Lose);
    EXPECT_EQ(Events("level_lose_001"), 1);
    EXPECT_EQ(Stored().level, 1);
    EXPECT_EQ(Stored().levelType, LevelType::Tutorial);
    StepSeconds(0.55);
    EXPECT_TRUE(ui->UiLose->IsShow());

    gm->Revive();
    EXPECT_EQ(State(), GameState::REVIVE);
    EXPECT_TRUE(player->IsAlive());
    EXPECT_FALSE(player->CanDie);
    EXPECT_EQ(Level()->Result, LevelResult::NotDecided);
    StepSeconds(1.9);
    EXPECT_EQ(State(), GameState::REVIVE);
    StepSeconds(0.2);
    EXPECT_EQ(State(), GameState::IN_GAME);
    // The protection starts again.
    EXPECT_FALSE(player->CanDie);
    StepSeconds(5.1);
    EXPECT_TRUE(player->CanDie);
}

TEST_F(MatchRoadTest, QuitReloadsTheSameLevelWithoutChangingTheRecord) {
    PlayToIngame();
    std::string before = engine::PlayerPrefs::GetString("DataLevel", "");
    std::vector<LevelResult> ends;
    gm->OnLevelEnd.AddListener(gm, [&](LevelResult r) { ends.push_back(r); });
    gm->QuitLevel();
    EXPECT_EQ(ends, std::vector<LevelResult>{LevelResult::Lose});
    ASSERT_TRUE(WaitForLobby());
    EXPECT_EQ(Level()->gameObject()->scene()->name(), "Tutorial");
    EXPECT_EQ(engine::PlayerPrefs::GetString("DataLevel", ""), before);
}

TEST_F(MatchRoadTest, PauseHoldsTheClockAndTheProtection) {
    PlayToIngame();
    Character* player = Level()->Player();
    ASSERT_NE(ui->PauseButton.get(), nullptr);
    ui->PauseButton->Press();
    EXPECT_TRUE(gm->IsPause);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(ui->CanvasController->activeSelf());
    float clock = Level()->GameTime();
    auto acted = roadtest::CountActs(player);
    int actions = *acted;
    StepSeconds(10);
    EXPECT_FLOAT_EQ(Level()->GameTime(), clock);
    EXPECT_EQ(*acted, actions);
    EXPECT_FALSE(player->CanDie) << "the 5 s protection runs on scaled time";
    gm->GameStateController->inGameAction->ResumeGame();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(ui->CanvasController->activeSelf());
    StepSeconds(1);
    EXPECT_LT(Level()->GameTime(), clock);
    EXPECT_GT(*acted, actions);
}

TEST_F(MatchRoadTest, FirstResultWinsAndARevivedMonsterAtZeroGetsFifteenSeconds) {
    PlayToIngame();
    Level()->EndGame(LevelResult::Win);
    Level()->EndGame(LevelResult::Lose);
    EXPECT_EQ(Level()->Result, LevelResult::Win);
    // A second result after a revive is accepted again; the clock rule for a monster.
    Level()->playerRole = Role::NextBot;
    Level()->SetGameTime(0);
    Level()->Revive();
    EXPECT_FLOAT_EQ(Level()->GameTime(), 15);
    Level()->SetGameTime(3);
    Level()->Revive();
    EXPECT_FLOAT_EQ(Level()->GameTime(), 3);
    Level()->playerRole = Role::Human;
    Level()->SetGameTime(0);
    Level()->Revive();
    EXPECT_FLOAT_EQ(Level()->GameTime(), 0);
    Level()->SetGameTime(-4);
    EXPECT_FLOAT_EQ(Level()->GameTime(), 0);
}

TEST_F(MatchRoadTest, ElevatorsEndOnlyForTheirRole) {
    PlayToIngame();
    Level()->playerRole = Role::Human;
    Level()->OnReachEntryElevator();
    EXPECT_EQ(Level()->Result, LevelResult::NotDecided);
    Level()->playerRole = Role::NextBot;
    Level()->OnreachExitElevator();
    EXPECT_EQ(Level()->Result, LevelResult::NotDecided);
    Level()->OnReachEntryElevator();
    EXPECT_EQ(Level()->Result, LevelResult::Win);
}

TEST_F(MatchRoadTest, AStartPointFarFromTheMeshIsReportedAndUsed) {
    gm->StartCurrentLevel();
    Character* player = Level()->Player();
    // The test levels have no navigation mesh: the start point itself is used.
    EXPECT_EQ(player->transform()->position(), engine::Vec3(-20, 0, 18));
    ASSERT_EQ(crashLines.size(), 1u);
    EXPECT_NE(crashLines[0].find("(-20.00, 0.00, 18.00) Player"), std::string::npos) << crashLines[0];
}

TEST_F(MatchRoadTest, NextBotWinAtClockZeroBurstsNobodyWhoCannotDieAndBothPose) {
    PlayToIngame();
    LevelManager* level = Level();
    Character* player = level->Player();
    player->SetRole(Role::NextBot);
    // Two living NextBot bots and a human bot.
    std::vector<Character*> bots;
    for (Role role : {Role::NextBot, Role::NextBot, Role::Human}) {
        Character* bot = gm->CharacterPool()->GetCharacter(role, false);
        level->characters.push_back(bot);
        bots.push_back(bot);
    }
    level->SetGameTime(0);
    level->EndGame(LevelResult::Win);
    StepSeconds(1);
    // The NextBot player's winners are the NextBots: they pose and cannot die, so none bursts.
    EXPECT_GE(player->LastVictoryPose(), 0);
    EXPECT_GE(bots[0]->LastVictoryPose(), 0);
    EXPECT_GE(bots[1]->LastVictoryPose(), 0);
    EXPECT_EQ(bots[2]->LastVictoryPose(), -1);
    EXPECT_TRUE(bots[0]->IsAlive());
    EXPECT_TRUE(bots[1]->IsAlive());
    EXPECT_TRUE(gm->GameStateController->endGameAction->zombiesKilled.empty());
}

TEST_F(MatchRoadTest, HumanWinAtClockZeroBurstsTheNextBotsOneTenthApart) {
    PlayToIngame();
    LevelManager* level = Level();
    std::vector<Character*> bots;
    for (Role role : {Role::NextBot, Role::Human, Role::NextBot}) {
        Character* bot = gm->CharacterPool()->GetCharacter(role, false);
        level->characters.push_back(bot);
        bots.push_back(bot);
    }
    level->SetGameTime(0);
    level->EndGame(LevelResult::Win);
    EXPECT_TRUE(bots[0]->IsAlive());
    StepSeconds(0.12);
    EXPECT_FALSE(bots[0]->IsAlive());
    EXPECT_TRUE(bots[2]->IsAlive());
    StepSeconds(0.1);
    EXPECT_FALSE(bots[2]->IsAlive());
    EXPECT_TRUE(bots[1]->IsAlive());
    EXPECT_EQ(gm->GameStateController->endGameAction->zombiesKilled.size(), 2u);
    // Leaving the end renews the burst ones.
    gm->LoadLevel();
    ASSERT_TRUE(WaitForLobby());
}

TEST_F(MatchRoadTest, BurstWithTimeLeftBurstsNobodyAndAnUnloadedLevelStopsIt) {
    PlayToIngame();
    LevelManager* level = Level();
    Character* bot = gm->CharacterPool()->GetCharacter(Role::NextBot, false);
    level->characters.push_back(bot);
    level->SetGameTime(0.5f);
    level->EndGame(LevelResult::Win);
    StepSeconds(1);
    EXPECT_TRUE(bot->IsAlive());

    // At clock 0, the level unloaded in the middle of the burst: the routine finds its level
    // gone and stops; the screen timer still opens the win screen.
    gm->LoadLevel();
    ASSERT_TRUE(WaitForLobby());
    PlayToIngame();
    level = Level();
    std::vector<engine::Ref<Character>> bots;
    for (int i = 0; i < 3; ++i) {
        Character* b = gm->CharacterPool()->GetCharacter(Role::NextBot, false);
        level->characters.push_back(b);
        bots.push_back(b);
    }
    level->SetGameTime(0);
    level->EndGame(LevelResult::Win);
    StepSeconds(0.12);
    EXPECT_FALSE(bots[0]->IsAlive());
    gm->LoadLevel();
    StepSeconds(0.5);
    EXPECT_FALSE(bots[1]) << "returned with the level";
    EXPECT_TRUE(ui->UiWin->IsShow());
    ASSERT_TRUE(WaitForLobby());
}

TEST_F(MatchRoadTest, ShowRoleMovesOnInTheFrameThatPassesTwoSeconds) {
    gm->StartCurrentLevel();
    StepSeconds(1.9);
    ASSERT_EQ(State(), GameState::SHOW_ROLE);
    // One long frame (the engine caps a frame at a third of a second) that passes 2 s.
    StepFrame(0.3);
    EXPECT_EQ(State(), GameState::PRE_START_GAME);
}

TEST_F(MatchRoadTest, ChangeStateToTheCurrentStateRunsExitAndEnterAgain) {
    PlayToIngame();
    int before = ui->PauseButton->onClick.listenerCount();
    gm->GameStateController->ChangeState(GameState::IN_GAME);
    EXPECT_EQ(ui->PauseButton->onClick.listenerCount(), before);
    // A value with no state changes the current value only.
    gm->GameStateController->ChangeState(static_cast<GameState>(9));
    EXPECT_EQ(static_cast<int>(State()), 9);
    EXPECT_EQ(gm->GameStateController->CurrentState(), gm->GameStateController->inGameState);
}

TEST_F(MatchRoadTest, BreakTimerAlternatesPlainBreaksAndTheRoleOffer) {
    LevelManager* level = Level();
    level->adsInMiddle = true;
    gm->DataLevel.displayLevel = 1;
    int plain = InterIngame::showInterCount;
    int offers = InterIngame::showPopupChangeRoleCount;
    level->timeShowAd = 40;
    level->CheckTimeShowAdInter();
    EXPECT_EQ(InterIngame::showInterCount, plain + 1);
    level->CheckTimeShowAdInter();
    EXPECT_EQ(InterIngame::showInterCount, plain + 2) << "requests repeat until the break resets";
    level->ResetTimeShowAd();
    level->timeShowAd = 41;
    level->CheckTimeShowAdInter();
    EXPECT_EQ(InterIngame::showInterCount, plain + 3) << "displayed level 1: always a plain break";
    gm->DataLevel.displayLevel = 2;
    level->CheckTimeShowAdInter();
    EXPECT_EQ(InterIngame::showPopupChangeRoleCount, offers + 1);
}

TEST_F(MatchRoadTest, KeyDropIsGrantedAtMostOncePerLevel) {
    int granted = 0;
    for (int i = 0; i < 200; ++i)
        granted += Level()->RequestKeySpawn() ? 1 : 0;
    EXPECT_EQ(granted, 1);
}

}  // namespace

namespace {

TEST_F(MatchRoadTest, EndingAMatchWhileItsLevelReloadsDoesNothing) {
    PlayToIngame();
    engine::Ref<LevelManager> leaving = Level();
    // The level reloads in the middle of play (a quit does this): the game manager lets go of
    // it at once, while its scene goes at the end of the frame.
    gm->LoadLevel();
    ASSERT_EQ(Level(), nullptr);
    ASSERT_NE(leaving.get(), nullptr);
    leaving->EndGame(LevelResult::Lose);
    EXPECT_EQ(leaving->Result, LevelResult::NotDecided);
    // With no level at all, the end of a match has nothing to end.
    gm->EndCurrentLevel();
    EXPECT_EQ(State(), GameState::IN_GAME) << "nothing ended";
    ASSERT_TRUE(WaitForLobby());
    EXPECT_EQ(Stored().displayLevel, 1) << "the loss that never was changed nothing";
}

}  // namespace
