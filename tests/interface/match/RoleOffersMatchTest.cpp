// The role offers and the mid-match break in real matches of the game's own content, driven
// through the input system: the choose-role popup of a level that offers a choice, the break
// overlay's countdowns on a level with breaks, the change-role popup it opens (its pause, its
// offers, its booster part) and everything that ends a break or the popup early.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "characters/PlayerController.h"
#include "characters/RoleData.h"
#include "characters/SkinChanger.h"
#include "characters/TouchButton.h"
#include "core/data/PlayerDataManager.h"
#include "core/helpers/EnumUti.h"
#include "core/match/LevelManager.h"
#include "core/ui/PopupDialogCanvas.h"
#include "engine/device/TestAdNetwork.h"
#include "engine/device/TestReachability.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "interface/UiController.h"
#include "interface/match/UiShowRole.h"
#include "services/AdManager.h"
#include "services/InterIngame.h"
#include "services/MediationController.h"
#include "tests/weapons/match/WeaponMatchSupport.h"
#include "weapons/CharacterWeaponManager.h"
#include "weapons/RaycastWeapon.h"
#include "weapons/WeaponData.h"
#include "world/SideQuestManager.h"

namespace {

using engine::device::AdUnit;
using TovaskTeam::Sdk::Services::Ads::AdManager;

// Drives real levels by stepping frames, tapping buttons and answering video requests by hand.
// StartTower opens the level, puts the advertisement layer in place, starts the match and only
// then looks up the overlay and the popups; the choose-role tests do the opening themselves, since
// they need the match before a role is picked. A test decides what the advertisement network
// offers with SetReady and when a video pays with FinishShow, so it can look at the game between
// the two. Break timing is measured in seconds of play, which stand still while a popup holds the
// game.
class RoleOffersMatchTest : public weaponmatch::WeaponMatchTest {
  protected:
    // The advertisement layer as the start-up scene holds it.
    void StartAds(bool online = true) {
        // Reachability is registered before the manager is created and initialised, and the
        // mediation object is already its child when Init runs. The cast below relies on the
        // registry holding the test network.
        engine::device::Registry::Set<engine::device::IReachability>(
            std::make_unique<engine::device::TestReachability>(online));
        network = static_cast<engine::device::TestAdNetwork*>(
            &engine::device::Registry::Get<engine::device::IAdNetwork>());
        engine::GameObject* root = engine::GameObject::Create("AdManager");
        AdManager* facade = root->AddComponent<AdManager>();
        engine::GameObject::Create("Mediation", root->transform())->AddComponent<MediationController>();
        facade->Init();
        // Interstitials are switched off so that a missing video has nothing to fall back on; the
        // "No Video!" case depends on this.
        network->SetReady(AdUnit::Interstitial, false);
    }
    // Tower2 (it has breaks) at that displayed level, played alone with `role`.
    void StartTower(int displayLevel, Role role) {
        Record(9, displayLevel);
        OpenLevel("Tower2");
        // A fatal assertion inside a helper returns only from that helper. Each caller has to ask
        // HasFatalFailure and return, or it would go on with a level that never opened.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Level()->adsInMiddle);
        StartAds();
        StartAlone(role);
        if (HasFatalFailure()) return;
        ui = gm->UiController();
        inter = InterIngame::Instance();
        ASSERT_NE(inter, nullptr) << "the master scene holds the break overlay";
        ASSERT_NE(ui->PopupChangeRole.get(), nullptr);
    }
    // A finger down and up on the object's centre, through the pointer path.
    void Tap(engine::Component* target) {
        ASSERT_NE(target, nullptr);
        const engine::Vec3 at = target->transform()->position();
        engine::Input::InjectTouchDown(3, {at.x, at.y});
        Step();
        engine::Input::InjectTouchUp(3, {at.x, at.y});
        Step();
    }
    // Text counts only while the dialog is shown, so words left in a closed dialog read as empty.
    // Without a dialog instance the result is empty too.
    static std::string Dialog() {
        if (!PopupDialogCanvas::Instantiated()) return "";
        PopupDialogCanvas* popup = PopupDialogCanvas::Instance();
        return popup && popup->isShow && popup->text ? popup->text->text() : "";
    }
    bool OverlayShown() const { return inter->overlay->activeSelf(); }
    std::string OverlayText() const { return inter->text->text(); }
    // Seconds of play: the level's clock counts down from its level time while play runs.
    float Played() const { return Level()->levelTime - Level()->GameTime(); }
    PopupChangeRole* ChangeRole() const { return ui->PopupChangeRole.get(); }

    // StartAds sets network, while ui and inter are set only by StartTower. The overlay and
    // change-role helpers dereference them unchecked, so a test that opens its level another way
    // must not call those helpers.
    engine::device::TestAdNetwork* network = nullptr;
    UiController* ui = nullptr;
    InterIngame* inter = nullptr;
};

// Turns count from 0, so the second turn is turn 1: odd turns offer a role and even ones do not.
// Turn 1 is refused at level 1 and accepted at level 2, and turn 3 at level 7 shows that the
// pattern goes on.
TEST(BreakKind, EverySecondTurnFromDisplayedLevelTwoIsAChangeRoleBreak) {
    struct Case {
        int turn, displayLevel;
        bool changeRole;
    };
    const Case cases[] = {{0, 1, false}, {1, 1, false}, {2, 1, false}, {0, 2, false},
                          {1, 2, true},  {2, 2, false}, {3, 7, true}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelManager::IsChangeRoleBreak(c.turn, c.displayLevel), c.changeRole)
            << "turn " << c.turn << ", displayed level " << c.displayLevel;
}

TEST_F(RoleOffersMatchTest, EveryOfferedRoleHasAColourAnIconAndAWeaponModel) {
    Record(7, 6);
    OpenLevel("House2");
    if (HasFatalFailure()) return;
    const DataTexture* icons = PlayerDataManager::Instance()->DataTexture.get();
    ASSERT_NE(icons, nullptr);
    for (Role role : PopupChooseRole::AllRoles()) {
        SCOPED_TRACE(UiShowRole::RoleName(role));
        // The role's enum value is the index into both the role data and the icon list, so a new
        // role needs an entry at the same position in each. The bounds are checked fatally before
        // either list is read.
        const size_t index = static_cast<size_t>(role);
        ASSERT_LT(index, gm->roleDatas.size());
        const RoleData* data = gm->roleDatas[index].get();
        ASSERT_NE(data, nullptr);
        EXPECT_FALSE(data->weaponUsers.empty());
        EXPECT_GT(data->color.a, 0);
        ASSERT_LT(index, icons->ListIconRoles.size());
        EXPECT_FALSE(icons->ListIconRoles[index].empty());
    }
    EXPECT_EQ(PopupChooseRole::AllRoles().size(), 21u);
}

TEST_F(RoleOffersMatchTest, TheChooseRolePopupOffersAHumanANonHumanAndAnyRoleForAVideo) {
    struct Case {
        const char* name;
        bool online;
        bool videoReady;
        bool refuse;
        std::string dialog;
    };
    // The offline row has a video ready and still expects "No Internet!", so the missing
    // connection decides before the video does. The dialog of the refusal row is never compared,
    // because that case ends before the dialog check.
    const Case cases[] = {
        {"a watched video", true, true, false, ""},
        {"no video and no interstitial", true, false, false, "No Video!"},
        {"offline", false, true, false, "No Internet!"},
        {"a refusal", true, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh world, so the fixture is torn down and set up by hand. The calls
        // stay paired: GoogleTest's own SetUp is undone by the first TearDown here, and its final
        // TearDown closes the last case.
        TearDown();
        SetUp();
        Record(7, 6);
        OpenLevel("House2");
        if (HasFatalFailure()) return;
        StartAds(c.online);
        ASSERT_TRUE(Level()->IsPlayerRoleChoosable()) << "House2 offers a choice of roles";
        PopupChooseRole* popup = gm->UiController()->PopupChooseRole.get();
        ASSERT_NE(popup, nullptr);
        gm->StartCurrentLevel();
        Step();
        ASSERT_EQ(State(), GameState::CHOOSE_ROLE);
        ASSERT_TRUE(popup->IsShow());
        ASSERT_GE(popup->roleChooserItems.size(), 3u);
        RoleChooserItem* human = popup->roleChooserItems[0].get();
        RoleChooserItem* monster = popup->roleChooserItems[1].get();
        EXPECT_TRUE(EnumUti::IsHuman(human->Role));
        // The first offer must be one of the armed human roles; the plain Human role also passes
        // the IsHuman check, so it is ruled out separately.
        EXPECT_NE(human->Role, Role::Human);
        EXPECT_FALSE(EnumUti::IsHuman(monster->Role));
        EXPECT_GE(monster->WeaponIndex, 0) << "every offered role has a weapon model";
        EXPECT_EQ(monster->textMesh->text(), UiShowRole::RoleName(monster->Role));
        EXPECT_FALSE(monster->imageRole->sprite.empty()) << "every offered role has an icon";
        EXPECT_FLOAT_EQ(monster->button->GetComponent<engine::ui::Image>()->color.a, 0.75f);

        network->SetReady(AdUnit::Rewarded, c.videoReady);
        if (c.refuse) {
            Tap(popup->btNoThanks.get());
            EXPECT_EQ(State(), GameState::SHOW_ROLE);
            EXPECT_FALSE(popup->IsShow());
            ASSERT_NE(Level()->Player(), nullptr) << "the level drew a role";
            continue;
        }
        Tap(monster);
        if (c.online && c.videoReady) {
            ASSERT_FALSE(network->shows.empty());
            EXPECT_EQ(network->shows.back(),
                      (std::pair<AdUnit, std::string>{AdUnit::Rewarded, "video_reward_choose_role"}));
            EXPECT_EQ(State(), GameState::CHOOSE_ROLE) << "nothing before the video pays";
            // Until this call the video counts as still playing, which is why the state above has
            // not moved. Paying it out applies the offer's role together with the weapon index
            // shown on the card.
            network->FinishShow(true);
            Step();
            EXPECT_EQ(State(), GameState::SHOW_ROLE);
            EXPECT_FALSE(popup->IsShow());
            ASSERT_NE(Level()->Player(), nullptr);
            EXPECT_EQ(Level()->Player()->GetRole(), monster->Role);
            EXPECT_EQ(Level()->playerWeaponIndex, monster->WeaponIndex);
            EXPECT_NE(Level()->Player()->skinChanger()->weapon.get(), nullptr);
        } else {
            StepSeconds(1);
            EXPECT_EQ(Dialog(), c.dialog);
            EXPECT_TRUE(popup->IsShow()) << "the player may choose again or refuse";
            EXPECT_EQ(State(), GameState::CHOOSE_ROLE);
        }
    }
}

// A refusal while an offer's video still plays answers the popup; the video's end changes
// nothing (it once forced the offer's role on a drawn player and showed the role twice).
TEST_F(RoleOffersMatchTest, AVideoThatEndsAfterARefusalChangesNothing) {
    Record(7, 6);
    OpenLevel("House2");
    if (HasFatalFailure()) return;
    StartAds(true);
    PopupChooseRole* popup = gm->UiController()->PopupChooseRole.get();
    ASSERT_NE(popup, nullptr);
    gm->StartCurrentLevel();
    Step();
    ASSERT_EQ(State(), GameState::CHOOSE_ROLE);
    RoleChooserItem* monster = popup->roleChooserItems[1].get();
    network->SetReady(AdUnit::Rewarded, true);
    Tap(monster);
    ASSERT_FALSE(network->shows.empty());
    Tap(popup->btNoThanks.get());
    ASSERT_EQ(State(), GameState::SHOW_ROLE);
    ASSERT_NE(Level()->Player(), nullptr);
    const Role drawn = Level()->Player()->GetRole();
    // The draw is not scripted here. If it matched the offer, a late payout that forced the
    // offered role could not be told from one that did nothing.
    ASSERT_NE(drawn, monster->Role) << "pick a case where the offer differs from the draw";
    const int weapon = Level()->playerWeaponIndex;
    network->FinishShow(true);
    StepSeconds(1);
    EXPECT_FALSE(popup->IsShow());
    EXPECT_EQ(Level()->Player()->GetRole(), drawn);
    EXPECT_EQ(Level()->playerWeaponIndex, weapon);
}

TEST_F(RoleOffersMatchTest, AnAdBreakAtFortySecondsThenTheChangeRoleBreakThatPausesTheGame) {
    StartTower(2, Role::Pistol);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(OverlayShown());
    // Play time runs as follows: overlay at 40, gone at 45, the next overlay 40 seconds later at
    // 85, the popup after its 4-second countdown at 89, and the third overlay at 129. The clock
    // holds while the popup is open, so the pause adds nothing to these sums.
    ASSERT_TRUE(StepUntil(41, [&] { return OverlayShown(); }));
    EXPECT_GT(Played(), 40);
    EXPECT_LT(Played(), 40.1);
    EXPECT_EQ(OverlayText(), "Ads in 5 seconds");
    EXPECT_FLOAT_EQ(inter->progress->fillAmount(), 0);
    // After 4.05 of 5 seconds 0.95 remain, which the text cuts down to 0, while the bar shows the
    // exact share, 4.05 / 5 = 0.81.
    StepSeconds(4.05);
    EXPECT_EQ(OverlayText(), "Ads in 0 seconds");
    EXPECT_NEAR(inter->progress->fillAmount(), 0.81f, 0.01f);
    ASSERT_TRUE(StepUntil(1.0, [&] { return !OverlayShown(); }));
    EXPECT_NEAR(Played(), 45, 0.05);
    EXPECT_TRUE(network->shows.empty()) << "the advertisement break shows no advertisement";

    // The next break ends in the change-role offer; its bag leaves M16, Sniper and SMG.
    ChangeRole()->choosableRoles = std::vector<Role>{Role::M16, Role::Sniper, Role::Pistol, Role::SMG};
    ASSERT_TRUE(StepUntil(41, [&] { return OverlayShown(); }));
    EXPECT_NEAR(Played(), 85, 0.1);
    EXPECT_EQ(OverlayText(), "Breaktime in 4 seconds");
    ASSERT_TRUE(StepUntil(4.1, [&] { return ChangeRole()->IsShow(); }));
    EXPECT_NEAR(Played(), 89, 0.1);
    // The pause comes in two stages: IsPause stops play at once, and the time scale drops to 0
    // half a second later. The steps of 0.45 and 0.1 seconds below fall on either side of that
    // moment.
    EXPECT_TRUE(gm->IsPause) << "play holds in the frame the popup opens";
    EXPECT_FALSE(OverlayShown());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    const float heldAt = Played();
    StepSeconds(0.45);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(Played(), heldAt) << "the level's clock holds";
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "half a second later the game pauses";
    EXPECT_TRUE(ChangeRole()->RoleSection->activeSelf());
    EXPECT_FALSE(ChangeRole()->ItemSection->activeSelf());
    // Three offers are drawn and the bag holds just three roles the player can be given, so M16
    // must be among them. Its place is not fixed, hence the search by role.
    RoleChooserItem* m16 = nullptr;
    for (auto& item : ChangeRole()->roleChooserItems) {
        EXPECT_NE(item->Role, Role::Pistol);
        EXPECT_NE(item->Role, Role::Vector);
        if (item->Role == Role::M16) m16 = item.get();
    }
    ASSERT_NE(m16, nullptr);

    network->SetReady(AdUnit::Rewarded, true);
    Tap(m16);
    ASSERT_FALSE(network->shows.empty());
    EXPECT_EQ(network->shows.back(),
              (std::pair<AdUnit, std::string>{AdUnit::Rewarded, "video_reward_choose_role"}));
    network->FinishShow(true);
    Step();
    EXPECT_FALSE(ChangeRole()->IsShow());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(gm->IsPause);
    EXPECT_EQ(player->GetRole(), Role::M16);
    auto* gun = dynamic_cast<RaycastWeapon*>(player->CharacterWeaponManager()->Weapon());
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(gun->GunData, nullptr);
    EXPECT_FLOAT_EQ(gun->gunDamage, gun->GunData->damage);

    // Forty seconds of play later: an advertisement break again.
    ASSERT_TRUE(StepUntil(41, [&] { return OverlayShown(); }));
    EXPECT_NEAR(Played(), 129, 0.15);
    EXPECT_EQ(OverlayText(), "Ads in 5 seconds");
}

TEST_F(RoleOffersMatchTest, AtDisplayedLevelOneEveryBreakIsAnAdBreak) {
    StartTower(1, Role::Pistol);
    if (HasFatalFailure()) return;
    // Two rounds cover turns 0 and 1. Turn 1 is the one that would offer a role from displayed
    // level 2 on, so the second round is the real test.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(StepUntil(41, [&] { return OverlayShown(); }));
        EXPECT_EQ(OverlayText(), "Ads in 5 seconds");
        ASSERT_TRUE(StepUntil(5.1, [&] { return !OverlayShown(); }));
        EXPECT_FALSE(ChangeRole()->IsShow());
    }
}

TEST_F(RoleOffersMatchTest, AMagazineBoosterAtThirtySecondsMakesTheBreakAtSeventyAChangeRoleBreak) {
    StartTower(2, Role::Pistol);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(StepUntil(30, [&] { return Played() >= 30; }));
    TouchButton* magazine = PlayerController::Instance->BuffMagazineButton.get();
    ASSERT_NE(magazine, nullptr);
    network->SetReady(AdUnit::Rewarded, true);
    Tap(magazine);
    network->FinishShow(true);
    Step();
    // The watched video moves the turn from 0 to 1 and restarts the 40-second wait: 30 + 40 = 70.
    // Without it the first break would come at 40 and be an advertisement break.
    ASSERT_FLOAT_EQ(Level()->turnShowAd, 1);
    ASSERT_TRUE(StepUntil(42, [&] { return OverlayShown(); }));
    EXPECT_NEAR(Played(), 70, 0.2);
    EXPECT_EQ(OverlayText(), "Breaktime in 4 seconds");
}

TEST_F(RoleOffersMatchTest, APauseFreezesTheCountdownAndAQuitHidesItForGood) {
    StartTower(2, Role::Pistol);
    if (HasFatalFailure()) return;
    // Turn 1 selects the change-role break, and 39.9 of the 40 seconds counted brings it a tenth
    // of a second away. 1.5 seconds into its 4-second countdown 2.5 remain, shown as 2.
    Level()->turnShowAd = 1;
    Level()->timeShowAd = 39.9f;
    ASSERT_TRUE(StepUntil(0.5, [&] { return OverlayShown(); }));
    StepSeconds(1.5);
    ASSERT_EQ(OverlayText(), "Breaktime in 2 seconds");
    Tap(ui->PauseButton.get());
    ASSERT_TRUE(ui->UIPauseGame->IsShow());
    const float fill = inter->progress->fillAmount();
    StepSeconds(3);
    EXPECT_EQ(OverlayText(), "Breaktime in 2 seconds");
    EXPECT_FLOAT_EQ(inter->progress->fillAmount(), fill);
    Tap(ui->UIPauseGame->HomeBtn.get());
    EXPECT_FALSE(OverlayShown()) << "quitting hides the overlay at once";
    // Going back to the lobby takes a number of frames, during which there may be no current level
    // manager. The limit of 1200 keeps a stuck load from hanging the test.
    for (int i = 0; i < 1200 && (gm->IsLevelLoading || !gm->CurrentLevelManager()); ++i)
        Step();
    ASSERT_EQ(State(), GameState::LOBBY);
    // About 2.5 seconds of countdown were left at the pause, so 5 more are enough for a countdown
    // that survived the quit to open its popup.
    StepSeconds(5);
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(ChangeRole()->IsShow()) << "no change-role popup over the lobby";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(RoleOffersMatchTest, ANonHumanPlayerSeesTheBoostersAndTheQuestTimeBoosterWhileATimedQuestRuns) {
    struct Case {
        Role role;
        int quest;
        bool roleSection, timeBoosterRole, timeBoosterItem;
    };
    // Quests 3 and 4 bring up the time booster, 0 and 1 do not. It appears in whichever section is
    // open: the role part for Pistol, the item part for Blue.
    const Case cases[] = {
        {Role::Pistol, 0, true, false, false},
        {Role::Pistol, 3, true, true, false},
        {Role::Blue, 4, false, false, true},
        {Role::Blue, 1, false, false, false},
    };
    // No case uses Human, so the first one always starts a match. Cases with the same role as the
    // one before reuse the running match, which also checks that the popup can be opened again
    // after a refusal.
    Role started = Role::Human;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(UiShowRole::RoleName(c.role)) + " quest " + std::to_string(c.quest));
        if (c.role != started) {
            TearDown();
            SetUp();
            StartTower(2, c.role);
            if (HasFatalFailure()) return;
            started = c.role;
        }
        SideQuestManager* quests = SideQuestManager::Instance();
        ASSERT_NE(quests, nullptr);
        quests->currentQuest = c.quest;
        ASSERT_NE(quests->listMask.get(), nullptr);
        EXPECT_FALSE(quests->listMask->enabled());
        ChangeRole()->choosableRoles.reset();
        ui->OpenPopupChangeRole();
        PopupChangeRole* popup = ChangeRole();
        ASSERT_TRUE(popup->IsShow());
        EXPECT_EQ(popup->RoleSection->activeSelf(), c.roleSection);
        EXPECT_EQ(popup->ItemSection->activeSelf(), !c.roleSection);
        EXPECT_EQ(popup->timeBoosterRole->activeSelf(), c.timeBoosterRole);
        EXPECT_EQ(popup->timeBoosterItem->activeSelf(), c.timeBoosterItem);
        EXPECT_TRUE(quests->listMask->enabled());
        // A full change bag holds 8 roles. A Pistol player's own role is taken out and three
        // offers are drawn, which leaves 4; Blue is not in the bag, so 5 remain. The reset above
        // makes the draw start from a full bag.
        EXPECT_EQ(popup->choosableRoles->size(), 8u - (EnumUti::IsHuman(c.role) ? 1 : 0) - 3)
            << "the offers are drawn either way";
        for (auto& item : popup->roleChooserItems)
            EXPECT_NE(item->Role, c.role);
        StepSeconds(0.6);
        ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0);
        Tap(popup->btNoThanks.get());
        EXPECT_FALSE(popup->IsShow());
        EXPECT_FALSE(quests->listMask->enabled());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
        EXPECT_TRUE(network->shows.empty()) << "the refusal's advertisement point shows nothing";
    }
}

TEST_F(RoleOffersMatchTest, ClosingWithinHalfASecondCancelsThePause) {
    StartTower(2, Role::Pistol);
    if (HasFatalFailure()) return;
    ui->OpenPopupChangeRole();
    ASSERT_TRUE(ChangeRole()->IsShow());
    // 0.3 seconds plus the two frames of the tap stay under the half second before the time scale
    // drops. The full second stepped afterwards would expose a pause that was still pending.
    StepSeconds(0.3);
    Tap(ChangeRole()->btNoThanks.get());
    EXPECT_FALSE(ChangeRole()->IsShow());
    EXPECT_FALSE(gm->IsPause);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(State(), GameState::IN_GAME);
    EXPECT_TRUE(ui->CanvasController->activeSelf()) << "the controls are back";
}

TEST_F(RoleOffersMatchTest, AMatchEndingWhileThePopupOpensClosesItBeforeTheLoseScreen) {
    StartTower(2, Role::Pistol);
    if (HasFatalFailure()) return;
    ui->OpenPopupChangeRole();
    StepSeconds(0.2);
    Level()->EndGame(LevelResult::Lose);
    EXPECT_FALSE(ChangeRole()->IsShow()) << "the popup closes when play ends";
    EXPECT_FALSE(gm->IsPause);
    // The popup had been open for 0.2 seconds, so its pause would have fallen due 0.3 seconds
    // after the end, inside this wait. The lose screen comes later, between 0.4 and 0.55 seconds
    // after the end, which is why it is checked twice.
    StepSeconds(0.4);
    EXPECT_FALSE(ui->UiLose->IsShow());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "the cancelled pause does not freeze the end";
    StepSeconds(0.15);
    EXPECT_TRUE(ui->UiLose->IsShow());
}

}  // namespace
