// The game state machine's actions in detail: who acts and who can die in the countdowns and at
// the end, the chest-key popup of the lobby, the role offer, and resume at the end.
#include <gtest/gtest.h>

#include "characters/Character.h"
#include "core/data/DataRewardEndGame.h"
#include "core/match/CharactersContainer.h"
#include "tests/core/match/RoadTestSupport.h"

namespace {

class GameFSMTest : public roadtest::LobbyTest {};

TEST_F(GameFSMTest, CountdownsMoveHumanBotsOnlyAndProtectMonstersOnlyBeforeTheFirstPlay) {
    gm->StartCurrentLevel();
    Character* human = AddBot(Role::Sword);
    Character* monster = AddBot(Role::Blue);
    StepSeconds(2.1);
    ASSERT_EQ(State(), GameState::PRE_START_GAME);
    EXPECT_FALSE(monster->CanDie);
    EXPECT_TRUE(human->CanDie);
    auto humanActed = roadtest::CountActs(human);
    auto monsterActed = roadtest::CountActs(monster);
    int humanActs = *humanActed;
    int monsterActs = *monsterActed;
    StepSeconds(1);
    EXPECT_GT(*humanActed, humanActs);
    EXPECT_EQ(*monsterActed, monsterActs);
    StepSeconds(1.1);
    ASSERT_EQ(State(), GameState::IN_GAME);
    EXPECT_TRUE(monster->CanDie) << "play undoes the countdown's protection";
    EXPECT_GT(*monsterActed, monsterActs);

    // A loss: the bots carry on, and only NextBots can still be killed.
    Character* nextBot = AddBot(Role::NextBot);
    StepSeconds(5.1);
    Level()->Player()->Die(nullptr);
    ASSERT_EQ(State(), GameState::END_GAME);
    humanActs = *humanActed;
    Step();
    EXPECT_GT(*humanActed, humanActs);
    EXPECT_FALSE(human->CanDie);
    EXPECT_FALSE(monster->CanDie);
    EXPECT_TRUE(nextBot->CanDie);

    // The revive countdown: the monsters can be killed now, the player cannot.
    gm->Revive();
    EXPECT_TRUE(monster->CanDie);
    EXPECT_FALSE(Level()->Player()->CanDie);
    StepSeconds(2.1);
    EXPECT_EQ(State(), GameState::IN_GAME);
}

TEST_F(GameFSMTest, ResumeAtTheEndKeepsTheControlsHidden) {
    gm->StartCurrentLevel();
    StepSeconds(4.2);
    Level()->EndGame(LevelResult::Win);
    EXPECT_FALSE(ui->CanvasController->activeSelf());
    gm->Resume();
    EXPECT_FALSE(ui->CanvasController->activeSelf());
}

TEST_F(GameFSMTest, LobbyOpensTheChestKeyPopupFromThreeKeys) {
    auto* chest = engine::GameObject::CreateWith<engine::ui::RectTransform>("PopupChestKey",
                                                                            ui->gameObject()->transform());
    ui->PopupChestKey = chest->AddComponent<::PopupChestKey>();
    chest->SetActive(false);
    data->DataRewardEndGame = engine::Assets::Load<::DataRewardEndGame>("Data/Rewards");
    ASSERT_NE(data->DataRewardEndGame.get(), nullptr);
    data->SetCurrentIndexRewardEndGame(7);  // past the list: the last entry
    data->SetKey(2);
    gm->LoadLevel();
    ASSERT_TRUE(WaitForLobby());
    EXPECT_FALSE(ui->PopupChestKey->IsShow());
    data->SetKey(3);
    gm->LoadLevel();
    ASSERT_TRUE(WaitForLobby());
    EXPECT_TRUE(ui->PopupChestKey->IsShow());
}

TEST_F(GameFSMTest, ALevelOfferingTwoRolesGoesThroughTheRoleOffer) {
    Level()->isForcePlayerRole = false;
    Level()->characterProperty = {{Role::M16, 1}, {Role::NextBot, 1}};
    ASSERT_TRUE(Level()->IsPlayerRoleChoosable());
    auto* offer = engine::GameObject::CreateWith<engine::ui::RectTransform>("PopupChooseRole",
                                                                            ui->gameObject()->transform());
    ui->PopupChooseRole = offer->AddComponent<::PopupChooseRole>();
    offer->SetActive(false);
    gm->StartCurrentLevel();
    EXPECT_EQ(State(), GameState::SHOW_ROLE);
    EXPECT_TRUE(ui->PopupChooseRole->IsShow()) << "the role offer opened on the way";
    // One offered role, or a forced one: straight to the role display.
    Level()->characterProperty = {{Role::M16, 1}};
    EXPECT_FALSE(Level()->IsPlayerRoleChoosable());
}

}  // namespace
