// The bonus buttons of the match screen in a real match, pressed with a finger: the first use
// of each is free and saved, later ones ask for a video; the see-through bonus counts down
// 10 s of game time and the end of the match cancels it at once; a NextBot player is never
// offered the weapon bonus.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "characters/PlayerController.h"
#include "characters/TouchButton.h"
#include "core/hub/EventBroker.h"
#include "core/ui/PopupDialogCanvas.h"
#include "engine/device/TestAdNetwork.h"
#include "engine/device/TestReachability.h"
#include "engine/input/Input.h"
#include "engine/render/RenderPipeline.h"
#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "interface/match/EyeBonus.h"
#include "interface/match/InvisibleBonusUI.h"
#include "interface/match/StealthUI.h"
#include "interface/match/WeaponBonusUI.h"
#include "services/AdManager.h"
#include "services/MediationController.h"
#include "tests/weapons/match/WeaponMatchSupport.h"
#include "world/Collector.h"
#include "world/MinimapIconManager.h"
#include "world/VisionButton.h"

namespace {

using engine::device::AdUnit;
using TovaskTeam::Sdk::Services::Ads::AdManager;

// Each test, and each case inside a looping test, has to call Start before it uses the pointers
// below. They point into the match that was opened last, so a TearDown makes them stale until
// Start fills them again.
class BonusMatchTest : public weaponmatch::WeaponMatchTest {
  protected:
    // A failed ASSERT leaves only this function, so callers check HasFatalFailure() themselves
    // before going on. The order matters: the level is opened before the buttons are looked up,
    // and their hidden place is read before StartAlone, after which an offered button has slid in.
    void Start(Role role) {
        // The cast is unchecked: the registry must hold a TestAdNetwork at this point.
        network = static_cast<engine::device::TestAdNetwork*>(
            &engine::device::Registry::Get<engine::device::IAdNetwork>());
        Record(1, 3);
        OpenLevel("Office1");
        if (HasFatalFailure()) return;
        eye = engine::FindObjectOfType<EyeBonus>(true);
        stealth = engine::FindObjectOfType<StealthUI>(true);
        weapon = engine::FindObjectOfType<WeaponBonusUI>(true);
        invisible = engine::FindObjectOfType<InvisibleBonusUI>(true);
        ASSERT_TRUE(eye && stealth && weapon && invisible) << "the master scene holds the four bonus buttons";
        EXPECT_FLOAT_EQ(X(eye), eye->hideX) << "out of view in the lobby";
        StartAlone(role);
        if (HasFatalFailure()) return;
        // The ad services are built by hand once the match runs, with the mediation object placed
        // under the manager before Init is called.
        engine::GameObject* root = engine::GameObject::Create("AdManager");
        AdManager* facade = root->AddComponent<AdManager>();
        engine::GameObject::Create("Mediation", root->transform())->AddComponent<MediationController>();
        facade->Init();
        // With no interstitial ready, a test that also has no rewarded video has nothing else to
        // show. Each test switches the rewarded one on when it needs it.
        network->SetReady(AdUnit::Interstitial, false);
    }
    // The horizontal anchored position, to be compared with a button's showX and hideX.
    static float X(Bonus* b) {
        return static_cast<engine::ui::RectTransform*>(b->transform())->anchoredPosition().x;
    }
    // Down and up are injected in separate steps, so the game sees a press and then a release. The
    // position is read once beforehand, so the release lands on the same point even if the button
    // has begun to move. Two steps of game time have passed on return.
    void Tap(engine::Component* b) {
        const engine::Vec3 at = b->transform()->position();
        engine::Input::InjectTouchDown(3, {at.x, at.y});
        Step();
        engine::Input::InjectTouchUp(3, {at.x, at.y});
        Step();
    }
    // The badge has to stay the button's first child. Its own active flag is read, whatever the
    // state of its parents.
    static bool BadgeShown(Bonus* b) { return b->transform()->GetChild(0)->gameObject()->activeSelf(); }

    engine::device::TestAdNetwork* network = nullptr;
    EyeBonus* eye = nullptr;
    StealthUI* stealth = nullptr;
    WeaponBonusUI* weapon = nullptr;
    InvisibleBonusUI* invisible = nullptr;
};

TEST_F(BonusMatchTest, TheFirstPressIsFreeAndSavedLaterPressesAskForAVideo) {
    Start(Role::Pistol);
    if (HasFatalFailure()) return;
    Collector* collector = Collector::Of(*player);
    ASSERT_NE(collector, nullptr);
    EXPECT_FLOAT_EQ(X(stealth), stealth->showX) << "slid in before play";
    EXPECT_FALSE(BadgeShown(stealth)) << "a fresh store: the first use is free";

    Tap(stealth);
    EXPECT_TRUE(network->shows.empty()) << "no video for the free use";
    EXPECT_EQ(collector->GetResource(CollectibleType::Stealth), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("bonus_stealth"), 1);
    EXPECT_TRUE(BadgeShown(stealth));
    // Long enough for the slide to finish, as the end position is compared and not a point on the
    // way.
    StepSeconds(0.35);
    EXPECT_FLOAT_EQ(X(stealth), stealth->hideX) << "slides out after use";

    // Back in view (as the next start or revive slides it in): the press now asks for the
    // revive video, and only a watched one grants.
    stealth->OnStart();
    StepSeconds(0.35);
    EXPECT_FLOAT_EQ(X(stealth), stealth->showX);
    // Set before the tap, since the press is what asks for the video.
    network->SetReady(AdUnit::Rewarded, true);
    Tap(stealth);
    ASSERT_EQ(network->shows.size(), 1u);
    EXPECT_EQ(network->shows.back(),
              (std::pair<AdUnit, std::string>{AdUnit::Rewarded, "video_reward_revive"}));
    // The video is still open here. Had the press itself granted the bonus, the button would have
    // slid out within this wait.
    StepSeconds(0.35);
    EXPECT_FLOAT_EQ(X(stealth), stealth->showX) << "nothing before the video pays";
    network->FinishShow(true);
    StepSeconds(0.35);
    EXPECT_FLOAT_EQ(X(stealth), stealth->hideX) << "granted, and out again";
}

TEST_F(BonusMatchTest, TheSeeThroughBonusLastsTenSecondsAndTheMatchEndCancelsIt) {
    Start(Role::Pistol);
    if (HasFatalFailure()) return;
    ASSERT_NE(eye->eyeAsset.get(), nullptr);
    ASSERT_NE(eye->defaultAsset.get(), nullptr);
    Tap(eye);
    EXPECT_EQ(engine::GraphicsSettings::renderPipeline(), eye->eyeAsset.get());
    EXPECT_EQ(eye->txtTime->text(), "10") << "the countdown shows 10 first";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("bonus_Eye"), 1);
    EXPECT_FALSE(eye->button->interactable()) << "it stays in view, not pressable";
    // The two waits bracket the limit: still active after 9.8 s, over by 9.8 + 0.4 = 10.2 s.
    StepSeconds(9.8);
    EXPECT_TRUE(eye->isActive);
    StepSeconds(0.4);
    EXPECT_FALSE(eye->isActive) << "10 s of game time";
    EXPECT_EQ(engine::GraphicsSettings::renderPipeline(), eye->defaultAsset.get());
    EXPECT_TRUE(eye->button->interactable()) << "usable again";
    EXPECT_TRUE(BadgeShown(eye)) << "now with a video";

    network->SetReady(AdUnit::Rewarded, true);
    Tap(eye);
    ASSERT_EQ(network->shows.size(), 1u);
    network->FinishShow(true);
    Step();
    EXPECT_TRUE(eye->isActive);
    // About 6 of the 10 s are left, so the bonus cannot have run out by itself when the match
    // ends.
    StepSeconds(4);
    Level()->EndGame(LevelResult::Lose);
    Step();
    EXPECT_FALSE(eye->isActive) << "the end of the match cancels it at once";
    EXPECT_EQ(engine::GraphicsSettings::renderPipeline(), eye->defaultAsset.get());
    StepSeconds(0.35);
    EXPECT_FLOAT_EQ(X(eye), eye->hideX);
}

TEST_F(BonusMatchTest, TheWeaponBonusGivesAMeleeOrRifleRoleAndIsNeverOfferedToANextBot) {
    struct Case {
        Role role;
        bool offered;
    };
    for (const Case& c : {Case{Role::Pistol, true}, Case{Role::NextBot, false}}) {
        SCOPED_TRACE(static_cast<int>(c.role));
        // The framework has already run SetUp once, so each case closes that match and opens its
        // own; the last one is left for the framework's TearDown.
        TearDown();
        SetUp();
        Start(c.role);
        if (HasFatalFailure()) return;
        EXPECT_FLOAT_EQ(X(weapon), c.offered ? weapon->showX : weapon->hideX);
        if (!c.offered) continue;
        Tap(weapon);
        // Any of the three roles will do; the test does not depend on which one is given.
        const Role now = player->GetRole();
        EXPECT_TRUE(now == Role::Bat || now == Role::Sword || now == Role::M16) << static_cast<int>(now);
        StepSeconds(0.35);
        EXPECT_FLOAT_EQ(X(weapon), weapon->hideX);
    }
}

// The vision booster holds the see-through view until the match ends; the eye bonus's own
// 10 s inside it end without switching off what the player paid for.
TEST_F(BonusMatchTest, AnEyeBonusEndingInsideAPaidVisionLeavesTheVisionOn) {
    Start(Role::Pistol);
    if (HasFatalFailure()) return;
    // An enemy is needed for its minimap icon, whose colour shows whether the vision is on.
    Character* enemy = SpawnBot(Role::NextBot, {-2, 0, 0});
    ASSERT_NE(enemy, nullptr);
    auto* icon = enemy->gameObject()->GetComponentInChildren<MinimapIconManager>(true);
    ASSERT_NE(icon, nullptr);
    TouchButton* touch = PlayerController::Instance->VisionButton.get();
    ASSERT_NE(touch, nullptr);
    auto* vision = touch->GetComponent<VisionButton>();
    ASSERT_NE(vision, nullptr);
    network->SetReady(AdUnit::Rewarded, true);
    Tap(vision);
    network->FinishShow(true);
    Step();
    ASSERT_TRUE(vision->IsVisionActive);
    EXPECT_EQ(icon->sprite->color, engine::Color::Red()) << "the enemies show on the radar";

    // This is the eye bonus's free use, so it starts without a second video to finish.
    Tap(eye);
    EXPECT_TRUE(eye->isActive);
    StepSeconds(10.5);
    EXPECT_FALSE(eye->isActive);
    // Compared with the vision's own asset, because the ending bonus must not put the default
    // pipeline back.
    EXPECT_EQ(engine::GraphicsSettings::renderPipeline(), vision->eyeAsset.get()) << "the paid vision stays";

    Level()->EndGame(LevelResult::Lose);
    Step();
    EXPECT_EQ(engine::GraphicsSettings::renderPipeline(), vision->defaultAsset.get()) << "the match's end";
    EXPECT_EQ(icon->sprite->color.a, 0) << "the red dots turn transparent";
}

// Once the free use is spent, only a watched video grants; a refused one says why and leaves
// the button in view.
TEST_F(BonusMatchTest, ARefusedVideoGrantsNothingAndLeavesTheButtonInView) {
    struct Case {
        const char* name;
        bool online;
        bool videoReady;
        bool granted;
        std::string dialog;
    };
    const Case cases[] = {
        {"watched video", true, true, true, ""},
        {"no video and no interstitial", true, false, false, "No Video!"},
        {"offline", false, true, false, "No Internet!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Replaced before Start, so the ad services are initialised with this case's connection
        // already in place.
        engine::device::Registry::Set<engine::device::IReachability>(
            std::make_unique<engine::device::TestReachability>(c.online));
        // Written before Start, so the button comes up with its free use already spent.
        engine::PlayerPrefs::SetInt("bonus_invisible", 1);
        Start(Role::Pistol);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(BadgeShown(invisible)) << "the free use was spent in an earlier run";
        // Start has to come first, as it fetches the network pointer.
        network->SetReady(AdUnit::Rewarded, c.videoReady);
        Tap(invisible);
        // Only this case has a video to finish; offline, a ready video still grants nothing.
        if (c.online && c.videoReady) {
            ASSERT_EQ(network->shows.size(), 1u);
            EXPECT_EQ(network->shows.back().second, "video_reward_revive");
            network->FinishShow(true);
        }
        StepSeconds(0.35);
        Collector* collector = Collector::Of(*player);
        ASSERT_NE(collector, nullptr);
        EXPECT_EQ(collector->GetResource(CollectibleType::Invisible), c.granted ? 1 : 0);
        // A granted bonus also makes the detect-range reduction infinite, while a refused one
        // leaves it finite.
        EXPECT_EQ(std::isinf(collector->GetResource(CollectibleType::ReduceDetectRange)), c.granted);
        EXPECT_FLOAT_EQ(X(invisible), c.granted ? invisible->hideX : invisible->showX);
        // Instantiated() is asked first, so Instance() is not reached when no popup was created. A
        // missing or closed popup counts as no text.
        const bool shown = PopupDialogCanvas::Instantiated() && PopupDialogCanvas::Instance()->isShow;
        EXPECT_EQ(shown ? PopupDialogCanvas::Instance()->text->text() : std::string(), c.dialog);
    }
}

}  // namespace
