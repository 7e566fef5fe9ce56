// The game-state actions in detail: who acts and who can die in the countdowns and at the
// end, the chest-key popup of the lobby, the role offer, resume at the end, the level load's
// hub events, and the level's fall-back plane and play-only children.
#include <gtest/gtest.h>

#include "characters/Character.h"
#include "core/data/DataRewardEndGame.h"
#include "core/match/CharactersContainer.h"
#include "core/match/FallBackPlane.h"
#include "core/match/IngameOnly.h"
#include "engine/physics/BoxCollider.h"
#include "tests/core/road/RoadTestSupport.h"

namespace {

// Builds on RoadTest, whose SetUp prepares only the store, content root and device services. The
// master scene and the wait for LOBBY are added here, so each test starts with a loaded level that
// has not begun.
class ActionsTest : public roadtest::RoadTest {
  protected:
    void SetUp() override {
        RoadTest::SetUp();
        MakeMaster();
        ASSERT_TRUE(WaitForLobby());
    }
    Character* AddBot(Role role) {
        Character* bot = gm->CharacterPool()->GetCharacter(role, false);
        // The pooled character is entered in the level's list here, so the bot counts as one of
        // the level's characters when a match state goes over them.
        Level()->characters.push_back(bot);
        return bot;
    }
};

TEST_F(ActionsTest, CountdownsMoveHumanBotsOnlyAndProtectMonstersOnlyBeforeTheFirstPlay) {
    gm->StartCurrentLevel();
    Character* human = AddBot(Role::Sword);
    Character* monster = AddBot(Role::Blue);
    // Timeline of this start: at 2.1 s the match is in PRE_START_GAME, at 3.1 s still counting
    // down, and at 2.1 + 1 + 1.1 = 4.2 s in IN_GAME. The other tests step those 4.2 s in one go.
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
    // The player is protected for the first 5 s of play. The 5.1 s outlast that, so the death
    // below really ends the match.
    StepSeconds(5.1);
    Level()->Player()->Die(nullptr);
    ASSERT_EQ(State(), GameState::END_GAME);
    // Taken afresh because the bot also acted during play. Compared with the old number, the next
    // check would pass even if the bot had stopped at the loss.
    humanActs = *humanActed;
    Step();
    EXPECT_GT(*humanActed, humanActs);
    EXPECT_FALSE(human->CanDie);
    EXPECT_FALSE(monster->CanDie);
    EXPECT_TRUE(nextBot->CanDie);

    // The revive countdown: the monsters can be killed now, the player cannot.
    gm->Revive();
    // Read without a step in between: Revive itself switches the protection over, in the same
    // call.
    EXPECT_TRUE(monster->CanDie);
    EXPECT_FALSE(Level()->Player()->CanDie);
    StepSeconds(2.1);
    EXPECT_EQ(State(), GameState::IN_GAME);
}

// The first check shows that the end of the match hides the controls, so the second can tell
// whether Resume brought them back.
TEST_F(ActionsTest, ResumeAtTheEndKeepsTheControlsHidden) {
    gm->StartCurrentLevel();
    StepSeconds(4.2);
    Level()->EndGame(LevelResult::Win);
    EXPECT_FALSE(ui->CanvasController->activeSelf());
    gm->Resume();
    EXPECT_FALSE(ui->CanvasController->activeSelf());
}

TEST_F(ActionsTest, LobbyOpensTheChestKeyPopupFromThreeKeys) {
    // MakeMaster builds no chest popup, so the test hangs one under the UI and leaves it inactive,
    // as a popup not yet shown.
    auto* chest = engine::GameObject::CreateWith<engine::ui::RectTransform>("PopupChestKey",
                                                                            ui->gameObject()->transform());
    ui->PopupChestKey = chest->AddComponent<::PopupChestKey>();
    chest->SetActive(false);
    data->DataRewardEndGame = engine::Assets::Load<::DataRewardEndGame>("Data/Rewards");
    ASSERT_NE(data->DataRewardEndGame.get(), nullptr);
    data->SetCurrentIndexRewardEndGame(7);  // past the list: the last entry
    // Two keys are one short of the three that open the popup. The level is loaded again after
    // each change of the count, so that the lobby is entered with the new number.
    data->SetKey(2);
    gm->LoadLevel();
    ASSERT_TRUE(WaitForLobby());
    EXPECT_FALSE(ui->PopupChestKey->IsShow());
    data->SetKey(3);
    gm->LoadLevel();
    ASSERT_TRUE(WaitForLobby());
    EXPECT_TRUE(ui->PopupChestKey->IsShow());
}

TEST_F(ActionsTest, ALevelOfferingTwoRolesGoesThroughTheRoleOffer) {
    // A choice needs both an unforced role and more than one role on offer, so the two fields are
    // set before the start.
    Level()->isForcePlayerRole = false;
    Level()->characterProperty = {{Role::M16, 1}, {Role::NextBot, 1}};
    ASSERT_TRUE(Level()->IsPlayerRoleChoosable());
    auto* offer = engine::GameObject::CreateWith<engine::ui::RectTransform>("PopupChooseRole",
                                                                            ui->gameObject()->transform());
    ui->PopupChooseRole = offer->AddComponent<::PopupChooseRole>();
    offer->SetActive(false);
    gm->StartCurrentLevel();
    EXPECT_EQ(State(), GameState::CHOOSE_ROLE) << "the match waits for the player's choice";
    EXPECT_TRUE(ui->PopupChooseRole->IsShow());
    // A second of stepping shows that no timer ends the offer: the state moves on only after the
    // popup has been answered.
    StepSeconds(1);
    EXPECT_EQ(State(), GameState::CHOOSE_ROLE);
    // A refusal: the level draws the role and the match goes on to the role display.
    ui->PopupChooseRole->OnNoThanks();
    EXPECT_EQ(State(), GameState::SHOW_ROLE);
    EXPECT_FALSE(ui->PopupChooseRole->IsShow());
    EXPECT_TRUE(Level()->isForcePlayerRole) << "the start drew a role and forced it";
    ASSERT_NE(Level()->Player(), nullptr);
    // One offered role, or a forced one: straight to the role display.
    Level()->characterProperty = {{Role::M16, 1}};
    EXPECT_FALSE(Level()->IsPlayerRoleChoosable());
}

TEST_F(ActionsTest, LoadingALevelRaisesOnLoadNewLevelBeforeClearingTheLevelEvents) {
    EventBroker* hub = EventBroker::Instance();
    int loads = 0;
    int revives = 0;
    hub->OnLoadNewLevel.AddListener(gm, [&] { ++loads; });
    hub->OnReviveLevel.AddListener(gm, [&] { ++revives; });
    // The count is checked before any frame is stepped, so OnLoadNewLevel has to be raised inside
    // LoadLevel itself. The listener counts then show which events the same call cleared.
    gm->LoadLevel();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(hub->OnLoadNewLevel.listenerCount(), 1) << "OnLoadNewLevel keeps its listeners";
    EXPECT_EQ(hub->OnReviveLevel.listenerCount(), 0);
    ASSERT_TRUE(WaitForLobby());
}

TEST_F(ActionsTest, FallingIntoTheFallBackPlaneLosesUnlessAResultCameFirst) {
    gm->StartCurrentLevel();
    StepSeconds(4.2);
    auto* planeObject = engine::GameObject::Create("FallBackPlane");
    auto* plane = planeObject->AddComponent<FallBackPlane>();
    auto* botCollider = AddBot(Role::Sword)->gameObject()->AddComponent<engine::BoxCollider>();
    // The trigger is called by hand with each collider, so no physics contact is needed. A bot's
    // fall must leave the result undecided.
    plane->OnTriggerEnter(*botCollider);
    EXPECT_EQ(Level()->Result, LevelResult::NotDecided);
    auto* playerCollider = Level()->Player()->gameObject()->AddComponent<engine::BoxCollider>();
    Level()->EndGame(LevelResult::Win);
    plane->OnTriggerEnter(*playerCollider);
    EXPECT_EQ(Level()->Result, LevelResult::Win);
    // Revive puts the result back to NotDecided and 2.1 s outlast its countdown, so the same
    // collider can now lose the match. The 5 s protection of play has only just begun and does not
    // prevent this loss.
    gm->Revive();
    StepSeconds(2.1);
    plane->OnTriggerEnter(*playerCollider);
    EXPECT_EQ(Level()->Result, LevelResult::Lose);
}

TEST_F(ActionsTest, IngameOnlyShowsItsChildrenDuringPlayOnly) {
    auto* holder = engine::GameObject::Create("IngameOnly");
    auto* child = engine::GameObject::Create("Child", holder->transform());
    holder->AddComponent<IngameOnly>();
    // The component gets one frame to react to the lobby state before its child is checked. The
    // end of the match below is given a frame for the same reason.
    Step();
    EXPECT_FALSE(child->activeSelf());
    gm->StartCurrentLevel();
    StepSeconds(4.2);
    ASSERT_EQ(State(), GameState::IN_GAME);
    EXPECT_TRUE(child->activeSelf());
    Level()->EndGame(LevelResult::Lose);
    Step();
    EXPECT_FALSE(child->activeSelf());
}

}  // namespace
