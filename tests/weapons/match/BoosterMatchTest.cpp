// The magazine booster on the control canvas in a real match: a finger on the button asks for
// a rewarded video, and only a watched one gives the Pistol player's gun its larger, full
// magazine, restarts the mid-match break clock and hides the button; refusals say why.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "characters/BuffMagazineButton.h"
#include "characters/PlayerController.h"
#include "characters/SkinChanger.h"
#include "characters/TouchButton.h"
#include "core/hub/EventBroker.h"
#include "core/ui/PopupDialogCanvas.h"
#include "engine/device/TestAdNetwork.h"
#include "engine/device/TestReachability.h"
#include "engine/input/Input.h"
#include "engine/render/EyeFeature.h"
#include "engine/render/RenderPipeline.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/AdManager.h"
#include "services/MediationController.h"
#include "tests/weapons/match/WeaponMatchSupport.h"
#include "weapons/CharacterWeaponManager.h"
#include "weapons/RaycastWeapon.h"
#include "world/Collector.h"
#include "world/InvisibleButton.h"
#include "world/QuestTimeButton.h"
#include "world/SpeedButton.h"
#include "world/VisionButton.h"

namespace {

using engine::device::AdUnit;
using TovaskTeam::Sdk::Services::Ads::AdManager;

// Drives the rewarded-video boosters with injected touches and a test ad network that the tests
// steer by hand. Start comes first in each match test, since it builds the level and fills
// `network`, `button` and `gun`. A test then sets which ads are ready, taps a booster and ends the
// video with FinishShow, where true means it was watched to the end. The tap alone must pay
// nothing: rewards are read after FinishShow and one more Step. The rounding of the magazine size
// is checked apart from this, on a bare weapon without a match.
class BoosterMatchTest : public weaponmatch::WeaponMatchTest {
  protected:
    // A Pistol player alone in Office1 at displayed level 3, the advertisement layer as the
    // start-up scene holds it.
    void Start(bool online) {
        // The registry takes ownership of the reachability object. It is registered before the
        // level opens, so whatever asks for the connection from the first frame on gets this
        // case's answer.
        auto* reach = new engine::device::TestReachability(online);
        engine::device::Registry::Set<engine::device::IReachability>(
            std::unique_ptr<engine::device::IReachability>(reach));
        // The cast is unchecked: it relies on the registered ad network being the test one. The
        // registry keeps it, and the fixture just borrows the pointer.
        network = static_cast<engine::device::TestAdNetwork*>(
            &engine::device::Registry::Get<engine::device::IAdNetwork>());
        Record(1, 3);
        OpenLevel("Office1");
        // A failed ASSERT inside a helper leaves that helper only, so the caller has to ask for
        // the failure and stop. Callers of Start do the same, or they would go on with null
        // pointers.
        if (HasFatalFailure()) return;
        StartAlone(Role::Pistol);
        if (HasFatalFailure()) return;
        engine::GameObject* root = engine::GameObject::Create("AdManager");
        AdManager* facade = root->AddComponent<AdManager>();
        // The mediation object hangs below the manager's object and is in place before Init runs.
        engine::GameObject::Create("Mediation", root->transform())->AddComponent<MediationController>();
        facade->Init();
        ASSERT_EQ(AdManager::Instance(), facade);
        ASSERT_NE(PlayerController::Instance.get(), nullptr);
        TouchButton* touch = PlayerController::Instance->BuffMagazineButton.get();
        ASSERT_NE(touch, nullptr);
        button = touch->GetComponent<BuffMagazineButton>();
        ASSERT_NE(button, nullptr) << "the master scene puts the booster on the magazine slot";
        // The dynamic_cast gives null for a weapon that fires no rays, so the next check also
        // proves that the Pistol player holds a gun with a magazine. The character's weapon
        // manager owns the weapon.
        gun = dynamic_cast<RaycastWeapon*>(player->CharacterWeaponManager()->Weapon());
        ASSERT_NE(gun, nullptr);
    }
    // A finger down and up on the button's centre, through the pointer path.
    void Tap() { Tap(button); }
    // Down and up get a frame each, so the input code sees a press and then a release. The
    // target's world x and y serve directly as the touch point, so this suits objects on a canvas
    // whose world units are screen pixels, not objects in the level.
    void Tap(engine::Component* target) {
        const engine::Vec3 at = target->transform()->position();
        engine::Input::InjectTouchDown(3, {at.x, at.y});
        Step();
        engine::Input::InjectTouchUp(3, {at.x, at.y});
        Step();
    }
    // The message on screen, or an empty string when no popup exists, when it is hidden or when it
    // has no text. An expected "" therefore means that the player is told nothing.
    static std::string Dialog() {
        if (!PopupDialogCanvas::Instantiated()) return "";
        PopupDialogCanvas* popup = PopupDialogCanvas::Instance();
        return popup && popup->isShow && popup->text ? popup->text->text() : "";
    }
    // Start sets these three again for each match. After a TearDown, `button` and `gun` belong to
    // the old match and must not be used before the next Start.
    engine::device::TestAdNetwork* network = nullptr;
    BuffMagazineButton* button = nullptr;
    RaycastWeapon* gun = nullptr;
};

TEST(BuffMagazineRounds, FortyPercentMoreAtMostTen) {
    // The gain is 40 % with the fraction dropped, capped at 10: 12 gains 4 (from 4.8) and becomes
    // 16, 30 would gain 12 but stops at 40, and 1 gains nothing. The pair 25 and 35 sits exactly
    // on the cap.
    const int cases[][2] = {{25, 35}, {12, 16}, {30, 40}, {5, 7}, {1, 1}, {100, 110}};
    for (const auto& c : cases) {
        RaycastWeapon gun(nullptr);
        gun.MaxBulletCount = c[0];
        gun.CurrentBulletCount = 3;
        BuffMagazineButton::BuffMagazine(gun);
        // The weapon starts with 3 rounds, so a full magazine here shows that the boost refills it
        // as well as enlarging it, even for size 1, which does not grow.
        EXPECT_EQ(gun.MaxBulletCount, c[1]) << c[0];
        EXPECT_EQ(gun.CurrentBulletCount, c[1]) << c[0] << ": a full magazine";
    }
}

TEST_F(BoosterMatchTest, ATapAndAWatchedVideoGiveTheLargerMagazine) {
    struct Case {
        const char* name;
        bool online;
        bool videoReady;
        bool watched;
        bool granted;
        std::string dialog;
    };
    // The offline row has a video ready and marked as watched, so the missing connection is the
    // one thing that can refuse it. In the third row `watched` has no effect, because no show is
    // started that could be finished.
    const Case cases[] = {
        {"watched video", true, true, true, true, ""},
        {"video closed before its end", true, true, false, false, ""},
        {"no video and no interstitial", true, false, false, false, "No Video!"},
        {"offline", false, true, true, false, "No Internet!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp once before the body, so each case first takes
        // that world down and builds a new one. The last world is left for the framework's own
        // TearDown.
        TearDown();
        SetUp();
        // The store outlives a case: the last case's suggestion must not count for this one.
        engine::PlayerPrefs::DeleteKey(BuffMagazineButton::SuggestionKey);
        Start(c.online);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << "a gunner's control canvas shows it";
        // A partly used magazine tells the outcomes apart: 16 rounds after a grant, still 5 after
        // a refusal.
        gun->CurrentBulletCount = 5;
        const int before = gun->MaxBulletCount;
        ASSERT_EQ(before, 12) << "the Pistol's magazine";
        // Start values that differ from the granted ones, so that the clock going from 7 to 0 and
        // the turn from 0 to 1 can be seen.
        Level()->timeShowAd = 7;
        Level()->turnShowAd = 0;
        network->SetReady(AdUnit::Rewarded, c.videoReady);
        network->SetReady(AdUnit::Interstitial, false);
        Tap();
        EXPECT_EQ(gun->MaxBulletCount, before) << "nothing before the video pays";
        // Just these cases get as far as a show. The last entry must be the rewarded video under
        // the booster's own placement name, and FinishShow then reports whether it was watched.
        if (c.online && c.videoReady) {
            ASSERT_FALSE(network->shows.empty());
            EXPECT_EQ(network->shows.back(),
                      (std::pair<AdUnit, std::string>{AdUnit::Rewarded, "video_buff_magazine"}));
            network->FinishShow(c.watched);
        }
        Step();
        EXPECT_EQ(gun->MaxBulletCount, c.granted ? 16 : 12);
        EXPECT_EQ(gun->CurrentBulletCount, c.granted ? 16 : 5);
        EXPECT_EQ(button->gameObject()->activeSelf(), !c.granted);
        // The key was deleted before the case, so it reads 0 unless this case's grant wrote it.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(BuffMagazineButton::SuggestionKey), c.granted ? 1 : 0);
        EXPECT_EQ(Dialog(), c.dialog);
        if (c.granted) {
            EXPECT_FLOAT_EQ(Level()->timeShowAd, 0) << "the break clock restarts";
            EXPECT_FLOAT_EQ(Level()->turnShowAd, 1);
        } else {
            EXPECT_FLOAT_EQ(Level()->turnShowAd, 0);
        }
    }
}

TEST_F(BoosterMatchTest, TheHandShowsThirtySecondsAfterTheButtonAndEveryFortyFiveUntilTheFirstBoost) {
    Start(true);
    if (HasFatalFailure()) return;
    engine::GameObject* hand = button->suggestHand.get();
    ASSERT_NE(hand, nullptr);
    // Shown again as the role change shows it: the hand hides and its clock starts over.
    button->gameObject()->SetActive(false);
    // Switched on while the button is off, so the hidden hand found below can only come from
    // showing the button again.
    hand->SetActive(true);
    button->gameObject()->SetActive(true);
    EXPECT_FALSE(hand->activeSelf());
    // The two steps bracket the 30 s mark: nothing at 29.8 s, the hand by 30.2 s.
    StepSeconds(29.8);
    EXPECT_FALSE(hand->activeSelf());
    StepSeconds(0.4);
    EXPECT_TRUE(hand->activeSelf()) << "the first hand 30 s after the button shows";
    // The test puts the hand away itself, then brackets the next showing between 44.8 s and 45.2 s
    // after that.
    hand->SetActive(false);
    StepSeconds(44.8);
    EXPECT_FALSE(hand->activeSelf());
    StepSeconds(0.4);
    EXPECT_TRUE(hand->activeSelf()) << "then every 45 s";

    network->SetReady(AdUnit::Rewarded, true);
    Tap();
    network->FinishShow(true);
    Step();
    ASSERT_EQ(gun->MaxBulletCount, 16);
    EXPECT_FALSE(hand->activeSelf());
    // The boost has hidden the button, so the test shows it again. Without a boost that would
    // bring the hand after 30 s, and 31 s goes past that.
    button->gameObject()->SetActive(true);
    StepSeconds(31);
    // Guards the next check: a button that is not on screen would show no hand either, and the
    // check would prove nothing.
    ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << "still in play";
    EXPECT_FALSE(hand->activeSelf()) << "never again after the first boost";
}

TEST_F(BoosterMatchTest, TheInvisibilityBoosterGivesLastingInvisibilityForAWatchedVideoOnly) {
    Start(true);
    if (HasFatalFailure()) return;
    TouchButton* touch = PlayerController::Instance->InvisibleButton.get();
    ASSERT_NE(touch, nullptr);
    auto* booster = touch->GetComponent<InvisibleButton>();
    ASSERT_NE(booster, nullptr) << "the master scene puts the booster on the invisibility slot";
    ASSERT_TRUE(booster->gameObject()->activeInHierarchy());
    Collector* collector = Collector::Of(*player);
    ASSERT_NE(collector, nullptr);
    network->SetReady(AdUnit::Rewarded, true);
    network->SetReady(AdUnit::Interstitial, false);
    Level()->turnShowAd = 0;
    // A video closed early grants nothing and leaves the button.
    Tap(booster);
    ASSERT_FALSE(network->shows.empty());
    EXPECT_EQ(network->shows.back(), (std::pair<AdUnit, std::string>{AdUnit::Rewarded, "video_invisible"}));
    network->FinishShow(false);
    Step();
    EXPECT_EQ(collector->GetResource(CollectibleType::Invisible), 0);
    EXPECT_TRUE(booster->gameObject()->activeSelf());
    // A watched one: invisible for good, the detection range reduced, the break clock restarted.
    network->SetReady(AdUnit::Rewarded, true);
    Tap(booster);
    network->FinishShow(true);
    Step();
    EXPECT_EQ(collector->GetResource(CollectibleType::Invisible), 1);
    // The reduced range is held as infinity, while Invisible is a plain 1. The 20 s below then
    // check that the 1 does not count down.
    EXPECT_TRUE(std::isinf(collector->GetResource(CollectibleType::ReduceDetectRange)));
    EXPECT_FALSE(booster->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Level()->turnShowAd, 1);
    StepSeconds(20);
    EXPECT_EQ(collector->GetResource(CollectibleType::Invisible), 1) << "the effect does not run out";
}

TEST_F(BoosterMatchTest, TheVisionBoosterShowsEnemiesThroughWallsUntilTheMatchEnds) {
    Start(true);
    if (HasFatalFailure()) return;
    TouchButton* touch = PlayerController::Instance->VisionButton.get();
    ASSERT_NE(touch, nullptr);
    auto* vision = touch->GetComponent<VisionButton>();
    ASSERT_NE(vision, nullptr) << "the master scene puts the booster on the vision slot";
    ASSERT_NE(vision->eyeAsset.get(), nullptr);
    ASSERT_NE(vision->defaultAsset.get(), nullptr);
    // With one asset in both places, the pipeline checks below could not tell vision on from
    // vision off.
    ASSERT_NE(vision->eyeAsset.get(), vision->defaultAsset.get());
    ASSERT_TRUE(vision->gameObject()->activeInHierarchy());
    // The eye asset draws the layer enemies' bodies are on.
    ASSERT_FALSE(vision->eyeAsset->features().empty());
    auto* eye = dynamic_cast<engine::EyeFeature*>(vision->eyeAsset->features()[0]);
    ASSERT_NE(eye, nullptr);
    // Layer masks hold one bit per layer, so equality demands the enemy layer and no other.
    EXPECT_EQ(eye->layerMask, 1 << SkinChanger::enemyLayer);
    int shown = 0;
    int hidden = 0;
    // Both listeners write to locals of this test, so they are removed at its end, by the same
    // `vision` owner they were added under.
    EventBroker::Instance()->OnShowEnemy.AddListener(vision, [&] { ++shown; });
    EventBroker::Instance()->OnHideEnemy.AddListener(vision, [&] { ++hidden; });

    network->SetReady(AdUnit::Rewarded, true);
    network->SetReady(AdUnit::Interstitial, false);
    Tap(vision);
    ASSERT_EQ(network->shows.size(), 1u);
    EXPECT_EQ(network->shows.back(), (std::pair<AdUnit, std::string>{AdUnit::Rewarded, "video_vision"}));
    network->FinishShow(true);
    Step();
    EXPECT_TRUE(vision->IsVisionActive);
    EXPECT_EQ(engine::GraphicsSettings::renderPipeline(), vision->eyeAsset.get());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(VisionButton::SuggestionKey), 1);
    EXPECT_FALSE(vision->gameObject()->activeSelf());
    // Shown again while the vision lasts: a press asks for no video.
    vision->gameObject()->SetActive(true);
    // A video is ready again, so the unchanged count of shows is due to the running vision and not
    // to a lack of ads.
    network->SetReady(AdUnit::Rewarded, true);
    Tap(vision);
    EXPECT_EQ(network->shows.size(), 1u);
    EXPECT_EQ(shown, 1);

    Level()->EndGame(LevelResult::Lose);
    Step();
    EXPECT_FALSE(vision->IsVisionActive);
    // The render pipeline is a global setting and not part of the button, so it has to be put back
    // when the match ends.
    EXPECT_EQ(engine::GraphicsSettings::renderPipeline(), vision->defaultAsset.get());
    EXPECT_EQ(hidden, 1);
    EventBroker::Instance()->OnShowEnemy.RemoveListeners(vision);
    EventBroker::Instance()->OnHideEnemy.RemoveListeners(vision);
}

// The speed and quest-time boosters have no place in the match's own canvases yet: they sit on
// a canvas of the test's, over everything, their clicks bound to Apply as content binds them.
TEST_F(BoosterMatchTest, SpeedHidesAfterItsBoostAndQuestTimeStaysForTheNext) {
    Start(true);
    if (HasFatalFailure()) return;
    auto* canvasObject = engine::GameObject::CreateWith<engine::ui::RectTransform>("TestCanvas");
    canvasObject->AddComponent<engine::ui::Canvas>()->sortingOrder = 1000;
    // This local helper hides the fixture's `button` member for the rest of the test. Both anchors
    // are at the canvas's corner (0, 0), so `at` is an offset from there. The centres 500 and 760
    // lie 260 apart, more than the 120 width, so a tap cannot hit both buttons.
    auto button = [&](const char* name, engine::Vec2 at) {
        auto* g = engine::GameObject::CreateWith<engine::ui::RectTransform>(name, canvasObject->transform());
        auto* rt = static_cast<engine::ui::RectTransform*>(g->transform());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->setSizeDelta({120, 120});
        rt->setAnchoredPosition(at);
        g->AddComponent<engine::ui::Image>();
        return g->AddComponent<TouchButton>();
    };
    TouchButton* speedTouch = button("Speed", {500, 360});
    auto* speed = speedTouch->gameObject()->AddComponent<SpeedButton>();
    speedTouch->onClick.AddListener([speed] { speed->Apply(); });
    TouchButton* questTouch = button("QuestTime", {760, 360});
    auto* quest = questTouch->gameObject()->AddComponent<QuestTimeButton>();
    questTouch->onClick.AddListener([quest] { quest->Apply(); });
    // One frame for the new canvas and buttons before the first tap.
    Step();
    int extended = 0;
    EventBroker::Instance()->OnExtendQuestTime.AddListener(quest, [&] { ++extended; });
    network->SetReady(AdUnit::Interstitial, false);

    network->SetReady(AdUnit::Rewarded, true);
    Tap(speed);
    ASSERT_EQ(network->shows.size(), 1u);
    EXPECT_EQ(network->shows.back().second, "video_speed");
    network->FinishShow(true);
    Step();
    Collector* collector = Collector::Of(*player);
    ASSERT_NE(collector, nullptr);
    EXPECT_EQ(collector->GetResource(CollectibleType::Speed), 1);
    EXPECT_FALSE(speed->gameObject()->activeSelf());

    for (int video = 1; video <= 2; ++video) {
        network->SetReady(AdUnit::Rewarded, true);
        Tap(quest);
        // The speed video already counts as one show, so the first quest video makes 2 and the
        // second 3.
        ASSERT_EQ(network->shows.size(), 1u + video);
        EXPECT_EQ(network->shows.back().second, "video_quest_time");
        EXPECT_EQ(extended, video - 1) << "nothing before the video pays";
        network->FinishShow(true);
        Step();
        EXPECT_EQ(extended, video) << "once per video";
        EXPECT_TRUE(quest->gameObject()->activeSelf()) << "it stays";
    }
    // The listener writes to the local `extended`, so it must not outlive the test.
    EventBroker::Instance()->OnExtendQuestTime.RemoveListeners(quest);
}

}  // namespace
