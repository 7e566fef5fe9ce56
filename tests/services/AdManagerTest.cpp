/*
 * Checks how the advertisement facade picks what to show for a reward request and when it pays. A
 * request returns a status at once, while the pay comes later, when the fake ad device reports the
 * end of the show through the mediation wrapper. The facade keeps one pending callback, so much of
 * the code is about who gets paid when requests overlap or events come late. The tests set
 * readiness on the fake, make the request, finish the show and then compare payments, logged
 * events and load requests. The last ones cover banners, the single registered instance and a
 * facade without mediation.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "services/AdPlacement.h"
#include "services/SdkManager.h"
#include "tests/services/AdsTestSupport.h"
#include "tests/support/LogCapture.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using testsupport::LogCapture;
using testsupport::LoggedText;

namespace {

using Names = std::vector<std::string>;
using TovaskTeam::Sdk::Services::Ads::AdPlacement;

class AdManagerTest : public servicestest::AdsTest {};

// One row for each outcome, with and without logging. The connection is checked before readiness:
// the offline rows have both ads ready and still show nothing. After that a video is preferred,
// then an interstitial, then the "No Video!" dialog.
TEST_F(AdManagerTest, EachStatusWithItsDialogEventsAndRequests) {
    struct Case {
        const char* name;
        bool online;
        bool video;
        bool interstitial;
        // Turns off the Monetize events only; status, dialog, shows and loads are the same either
        // way.
        bool isAutoLog;
        RewardAdStatus status;
        // Compared in order, so the sequence of the events counts as well as their names.
        Names events;
        // Empty when no dialog is expected.
        const char* dialog;
        std::vector<AdUnit> shown;
        // Load requests made by the call. With no video ready an interstitial is asked for, even
        // in the rows where one is ready and shown.
        std::vector<AdUnit> loads;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"offline, logged", false, true, true, true, RewardAdStatus::NoInternet,
         Names{"Monetize_reward_no_internet", "Monetize_interstitial_no_internet"}, "No Internet!", {}, {}},
        {"offline, not logged", false, true, true, false, RewardAdStatus::NoInternet,
         Names{}, "No Internet!", {}, {}},
        {"video ready", true, true, true, true, RewardAdStatus::ShowVideoReward,
         Names{}, "", {AdUnit::Rewarded}, {}},
        {"interstitial in its place", true, false, true, true, RewardAdStatus::ShowInterstitialReward,
         Names{"Monetize_no_reward"}, "", {AdUnit::Interstitial}, {AdUnit::Interstitial}},
        {"interstitial, not logged", true, false, true, false, RewardAdStatus::ShowInterstitialReward,
         Names{}, "", {AdUnit::Interstitial}, {AdUnit::Interstitial}},
        {"nothing, logged", true, false, false, true, RewardAdStatus::NoVideoNoInterstitialReward,
         Names{"Monetize_no_reward", "Monetize_no_interstitial_is", "Monetize_no_reward_no_interstitial"},
         "No Video!", {}, {AdUnit::Interstitial}},
        {"nothing, not logged", true, false, false, false, RewardAdStatus::NoVideoNoInterstitialReward,
         Names{}, "No Video!", {}, {AdUnit::Interstitial}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Every row needs a new world and new fakes. SetUp assigns the facade again, so no pointer
        // to it may be carried from one row to the next.
        TearDown();
        SetUp();
        StartServices();
        reachability->reachable = c.online;
        ads->SetReady(AdUnit::Rewarded, c.video);
        ads->SetReady(AdUnit::Interstitial, c.interstitial);
        // Start-up may have logged events of its own; from here on only those of the request are
        // compared.
        analytics->events.clear();

        int paid = 0;
        RewardAdStatus status =
            facade->ShowAdsReward([&](int) { ++paid; }, AdPlacement::video_reward_revive, c.isAutoLog);
        // The request hands back only a status; this separate call turns it into the dialog read
        // below.
        AdManager::ShowStatusMessage(status);

        EXPECT_EQ(status, c.status) << c.name;
        EXPECT_EQ(analytics->EventNames(), c.events) << c.name;
        EXPECT_EQ(Dialog(), std::string(c.dialog)) << c.name;
        std::vector<AdUnit> shown;
        for (auto& [unit, placement] : ads->shows) {
            shown.push_back(unit);
            EXPECT_EQ(placement, "video_reward_revive") << c.name;
        }
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(ads->loads, c.loads) << c.name;
        EXPECT_EQ(paid, 0) << c.name << ": nothing pays before the ad reports";
    }
}

TEST_F(AdManagerTest, VideoPaysOnceWithOneAfterTheWatchedVideoEvent) {
    StartServices();
    ads->SetReady(AdUnit::Rewarded, true);
    analytics->events.clear();
    Payments paid;
    ASSERT_EQ(facade->ShowAdsReward(Recorder(paid), AdPlacement::video_speed, true),
              RewardAdStatus::ShowVideoReward);
    EXPECT_TRUE(paid.amounts.empty());

    // True means the video was watched to its end; only then is the reward due.
    ads->FinishShow(true);
    EXPECT_EQ(paid.amounts, std::vector<int>{1});
    ASSERT_EQ(analytics->EventNames(), Names{"event_watch_video"});
    // Recorder notes how many events were logged at the moment of each pay. The list was cleared
    // before the request, so 1 means the watched-video event was already in it.
    EXPECT_EQ(paid.eventsAtPay, std::vector<size_t>{1});  // the event was logged first
    EXPECT_EQ(analytics->events[0].parameters,
              (engine::device::AnalyticsParameters{{"watch_video", "video_speed"}}));
    EXPECT_TRUE(mediation->isCompeleteAds);
}

// Closing the card early still ends the show, but neither the callback nor the watched-video event
// may follow from it.
TEST_F(AdManagerTest, AVideoClosedEarlyPaysNothing) {
    StartServices();
    ads->SetReady(AdUnit::Rewarded, true);
    analytics->events.clear();
    Payments paid;
    facade->ShowAdsReward(Recorder(paid), AdPlacement::video_vision, true);
    ads->FinishShow(false);
    EXPECT_TRUE(paid.amounts.empty());
    EXPECT_TRUE(analytics->events.empty());
}

// The facade holds a single pending callback and placement. When the one video ends, the pay and
// the event's parameter both belong to the later request, and the earlier one is dropped without a
// call.
TEST_F(AdManagerTest, ANewerRequestReplacesTheCallbackOfTheOneBefore) {
    StartServices();
    Payments first, second;
    ads->SetReady(AdUnit::Rewarded, true);
    facade->ShowAdsReward(Recorder(first), AdPlacement::video_speed, true);
    // Another button asks while the first video is still on the screen.
    ads->SetReady(AdUnit::Rewarded, true);
    EXPECT_EQ(facade->ShowAdsReward(Recorder(second), AdPlacement::video_invisible, true),
              RewardAdStatus::ShowVideoReward);
    ads->FinishShow(true);
    EXPECT_TRUE(first.amounts.empty());
    EXPECT_EQ(second.amounts, std::vector<int>{1});
    EXPECT_EQ(analytics->events.back().parameters,
              (engine::device::AnalyticsParameters{{"watch_video", "video_invisible"}}));
}

TEST_F(AdManagerTest, InterstitialInPlaceOfAVideoPaysOnceWhenItsCardCloses) {
    StartServices();
    int gameHeard = 0;
    // The listener is registered statically and holds a reference to a local counter, so it must
    // be removed before the test returns, or a later close would write to a dead variable.
    int listener = MediationController::AddInterstitialClosedListener([&] { ++gameHeard; });
    ads->SetReady(AdUnit::Interstitial, true);
    analytics->events.clear();
    Payments paid;
    ASSERT_EQ(facade->ShowAdsReward(Recorder(paid), AdPlacement::video_reward_end_game, true),
              RewardAdStatus::ShowInterstitialReward);
    // A rewarded video's event while the interstitial is up is not this request's pay.
    ads->Fire(engine::device::AdEventType::Rewarded, AdUnit::Rewarded, "video_reward_end_game");
    EXPECT_TRUE(paid.amounts.empty());

    // The request itself already asked for an interstitial; clearing makes the check below see
    // only the load that follows the close.
    ads->loads.clear();
    ads->FinishShow(true);
    EXPECT_EQ(paid.amounts, std::vector<int>{1});
    EXPECT_EQ(gameHeard, 1);
    EXPECT_EQ(ads->loads, std::vector<AdUnit>{AdUnit::Interstitial});  // the next one is asked for
    // The callback is cleared once it has paid, which is what keeps the late events below from
    // paying a second time.
    EXPECT_EQ(facade->onGetReward, nullptr);

    // A late rewarded-video event, or another interstitial closing, pays nothing more.
    ads->Fire(engine::device::AdEventType::Rewarded, AdUnit::Rewarded, "video_reward_end_game");
    ads->Fire(engine::device::AdEventType::Closed, AdUnit::Interstitial, "video_reward_end_game");
    EXPECT_EQ(paid.amounts, std::vector<int>{1});
    // Listeners hear every interstitial that closes, with or without a reward pending: two closes,
    // two calls, one payment.
    EXPECT_EQ(gameHeard, 2);
    // A reward earned through an interstitial must not be counted as a watched video.
    for (const std::string& name : analytics->EventNames())
        EXPECT_NE(name, "event_watch_video");
    MediationController::RemoveInterstitialClosedListener(listener);
}

// Here the overlap costs both requests their reward: the first has lost its callback, and the
// second waits for a video event that a closing interstitial does not send.
TEST_F(AdManagerTest, AnInterstitialRequestReplacedBeforeItClosesPaysNothing) {
    StartServices();
    ads->SetReady(AdUnit::Interstitial, true);
    Payments fallback, video;
    ASSERT_EQ(facade->ShowAdsReward(Recorder(fallback), AdPlacement::video_shop_hat, false),
              RewardAdStatus::ShowInterstitialReward);
    // Another request comes while the interstitial is up; its video cannot show over it, but
    // it takes over the pending callback all the same.
    ads->SetReady(AdUnit::Rewarded, true);
    EXPECT_EQ(facade->ShowAdsReward(Recorder(video), AdPlacement::video_shop_pet, false),
              RewardAdStatus::ShowVideoReward);
    ads->FinishShow(true);  // the interstitial closes
    EXPECT_TRUE(fallback.amounts.empty());
    EXPECT_TRUE(video.amounts.empty());  // a closed interstitial is no video's pay
}

TEST_F(AdManagerTest, ShowInterstitialByKind) {
    StartServices();
    analytics->events.clear();
    int closed = 0;
    // With NO_AD there is nothing to wait for: the call succeeds and runs the closed callback
    // before it returns, so the caller's flow goes on at once.
    EXPECT_TRUE(facade->ShowInterstitial(
        "p", ShowType::NO_AD, nullptr, [&] { ++closed; }, nullptr, nullptr));
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(analytics->events.empty());

    // Nothing loaded: each kind asks for its unit and is refused with the event.
    EXPECT_FALSE(facade->ShowInterstitial("p", ShowType::INTERSTITIAL));
    EXPECT_FALSE(facade->ShowInterstitial("p", ShowType::VIDEO_REWARD));
    EXPECT_FALSE(facade->ShowInterstitial("p", ShowType::BANNER));
    EXPECT_EQ(ads->loads, std::vector<AdUnit>{AdUnit::Interstitial});  // rewarded videos load by themselves
    // All three kinds report the same interstitial event, the rewarded and banner ones too.
    EXPECT_EQ(analytics->EventNames(), (Names{"Monetize_no_interstitial_is", "Monetize_no_interstitial_is",
                                              "Monetize_no_interstitial_is"}));
    EXPECT_TRUE(ads->shows.empty());

    ads->SetReady(AdUnit::Interstitial, true);
    EXPECT_TRUE(facade->ShowInterstitial("p", ShowType::INTERSTITIAL));
    // Stops the test here if nothing was shown, since the next line reads the first entry.
    ASSERT_EQ(ads->shows.size(), 1u);
    EXPECT_EQ(ads->shows[0].first, AdUnit::Interstitial);
    // Refused even though an interstitial has just been shown; callers cannot take one down this
    // way.
    EXPECT_FALSE(facade->HideInterstitial(ShowType::INTERSTITIAL));
}

TEST_F(AdManagerTest, BannerAndTheUnusedSlots) {
    EXPECT_TRUE(facade->ShowBanner(0));
    EXPECT_EQ(ads->bannerShows,
              std::vector<engine::device::BannerPosition>{engine::device::BannerPosition::Bottom});
    EXPECT_TRUE(facade->HideBanner(0));
    EXPECT_EQ(ads->bannerHides, 1);
    // Both sizes read 1 even after the banner was hidden, so layout cannot use them to tell
    // whether a banner is up.
    EXPECT_EQ(facade->GetBannerWidth(), 1);
    EXPECT_EQ(facade->GetBannerHeight(), 1);
    // These slots throw instead of returning false, so a caller must not try them as a harmless
    // probe.
    EXPECT_THROW(facade->LoadInterstitial(ShowType::INTERSTITIAL, false), std::logic_error);
    EXPECT_THROW(facade->OnBack(), std::logic_error);
}

TEST_F(AdManagerTest, OneFacadeRegisteredAndKept) {
    using TovaskTeam::Sdk::Services::Manager::SdkManager;
    EXPECT_EQ(AdManager::Instance(), facade);
    EXPECT_EQ(SdkManager::Instance().AdsManager, facade);
    // Living in the kept scene lets the facade outlast scene loads, which is why a reloaded
    // start-up scene can bring a second one.
    EXPECT_EQ(facade->gameObject()->scene(), engine::SceneManager::KeptScene());

    // The start-up scene loaded again brings a second facade: it removes itself.
    engine::Ref<AdManager> second = engine::GameObject::Create("AdManager2")->AddComponent<AdManager>();
    // The duplicate is gone only after a frame has run. The Ref then reads null, where a plain
    // pointer would dangle.
    Step();
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_EQ(AdManager::Instance(), facade);
    EXPECT_EQ(SdkManager::Instance().AdsManager, facade);

    // Destroying the facade must clear both registrations, or SdkManager would keep a pointer to a
    // dead object.
    engine::Object::Destroy(facade->gameObject());
    Step();
    EXPECT_EQ(AdManager::Instance(), nullptr);
    EXPECT_EQ(SdkManager::Instance().AdsManager, nullptr);
}

TEST_F(AdManagerTest, WithoutAMediationChildNothingIsShownAndNothingBreaks) {
    // Removes the facade built by SetUp, so the fixture's own pointers must not be used from here
    // on.
    ResetWorld();
    // Has to exist before Init, which writes the line looked for.
    LogCapture log;
    AdManager* bare = engine::GameObject::Create("Bare")->AddComponent<AdManager>();
    bare->Init();
    EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr("no mediation service"))));
    StartServices();
    // A null callback is fine here because no ad starts. Missing mediation gives the same answer
    // as having no ad loaded.
    EXPECT_EQ(bare->ShowAdsReward(nullptr, AdPlacement::skip_quest, true),
              RewardAdStatus::NoVideoNoInterstitialReward);
    EXPECT_FALSE(bare->ShowBanner(0));
}

}  // namespace
