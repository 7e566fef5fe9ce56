/*
 * Drives the desktop ad network through start-up, loading, showing and closing, and compares the
 * events it reports with expected text. The fixture puts a fresh network in the registry and
 * attaches a listener that turns events into short strings in a shared list. Calls such as Load
 * and Show return at once, while their events arrive in later frames, so tests step the clock
 * before they look. The usual order is Init, Load, Show, then the end of the ad or Close. The last
 * tests hold the test double to the same event order and check the program's settings for fill and
 * reachability.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/device/DesktopAdNetwork.h"
#include "engine/device/DesktopServices.h"
#include "engine/device/Reachability.h"
#include "engine/device/TestAdNetwork.h"
#include "engine/device/TestReachability.h"
#include "tests/engine/device/DeviceTest.h"
#include "tests/support/LogCapture.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::LogCapture;
using testsupport::LoggedAtLeast;

namespace engine::device {
namespace {

using testing::DeviceTest;

// "opened rewarded video_speed", "impression interstitial", ...
std::string Describe(const AdEvent& e) {
    std::string text = std::string(AdEventName(e.type)) + " " + AdUnitName(e.unit);
    // Impressions are described without their placement, even when they carry one; the tests check
    // that through the impression record instead.
    if (!e.placement.empty() && e.type != AdEventType::Impression) text += " " + e.placement;
    return text;
}

class AdNetworkTest : public DeviceTest {
  protected:
    // A desktop network in the registry, with its own rewarded loading off unless asked.
    DesktopAdNetwork& MakeNetwork(double fill, bool autoLoad = false) {
        DesktopAdSettings settings;
        settings.fill = fill;
        settings.autoLoadRewarded = autoLoad;
        auto network = std::make_unique<DesktopAdNetwork>(settings);
        // Taken before the move: the registry then owns the network, but the object stays where it
        // is on the heap, so the reference still reaches it.
        DesktopAdNetwork& ref = *network;
        Registry::Set<IAdNetwork>(std::move(network));
        // The listener writes into the fixture's lists, so events from each network a test makes
        // gather in the same place. It also checks that they arrive on the test's own thread.
        ref.AddListener([this](const AdEvent& e) {
            events.push_back(Describe(e));
            if (e.type == AdEventType::Impression) impressions.push_back(e.impression);
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
        });
        return ref;
    }
    // Gives a network that is past its start-up, with the start-up events cleared so that tests
    // compare only what they cause. Only events is cleared here; impressions keeps its contents.
    DesktopAdNetwork& StartNetwork(double fill, bool autoLoad = false) {
        DesktopAdNetwork& network = MakeNetwork(fill, autoLoad);
        network.Init({}, [] {});
        // The extra frame carries the clock past the limit, so rounding in the summed frame times
        // cannot leave the start-up one frame short. The other waits in these tests add a frame
        // for the same reason.
        StepSeconds(network.settings().initSeconds + kFrame);
        EXPECT_TRUE(network.IsInitialized());
        events.clear();
        return network;
    }
    // Puts a ready unit on the screen and lets its ad run to the end.
    void Consume(DesktopAdNetwork& network, AdUnit unit) {
        // A failed ASSERT in a helper leaves only the helper; the calling test runs on with the
        // failure recorded.
        ASSERT_TRUE(network.Show(unit, "drain"));
        // The rewarded length is used for interstitials too, so it has to cover whichever unit was
        // passed in.
        StepSeconds(network.settings().rewardedSeconds + 2 * kFrame);
        ASSERT_FALSE(network.Card().has_value());
    }

    // Set while the fixture is constructed, which happens on the thread that runs the test.
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> events;
    std::vector<AdImpression> impressions;
};

TEST_F(AdNetworkTest, StartUpReportsOnlyDuringALaterFrame) {
    DesktopAdNetwork& network = MakeNetwork(1.0);
    int initialized = 0;
    AdNetworkConfig config;
    config.appKey = "app-key-setting";
    config.consent = true;
    LogCapture log;
    network.Init(config, [&] { ++initialized; });
    // The 100 makes a wrongly accepted second start visible: the count would no longer be 1.
    network.Init({}, [&] { initialized += 100; });  // a second start is ignored
    EXPECT_EQ(initialized, 0);
    EXPECT_FALSE(network.IsInitialized());
    StepSeconds(network.settings().initSeconds / 2);
    EXPECT_EQ(initialized, 0);
    // Half the start-up time plus a whole one passes the limit, and the callback must still have
    // run just once.
    StepSeconds(network.settings().initSeconds);
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(network.IsInitialized());
    EXPECT_EQ(events, (std::vector<std::string>{"initialized rewarded"}));
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Info, HasSubstr("consent given"))));
    // Trace as the lower bound takes in the most detailed messages too, so the key may not turn up
    // at any of these levels.
    EXPECT_THAT(log.lines(), Not(Contains(LoggedAtLeast(LogLevel::Trace, HasSubstr("app-key-setting")))));

    // A load asked before the start-up fails, and says so on the next frame, not in the call.
    DesktopAdNetwork& other = MakeNetwork(1.0);
    // The list is shared with the first network, whose start-up event is still in it.
    events.clear();
    other.Load(AdUnit::Interstitial);
    EXPECT_TRUE(events.empty());
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"load failed interstitial"}));
}

TEST_F(AdNetworkTest, LoadTakesAboutASecondOfRealTimeAndTheFillDecides) {
    struct Case {
        double fill;
        int expectReadyMin, expectReadyMax;  // out of 40 loads
    };
    // With a fill of 0.5 the mean is 20 loads out of 40 and the standard deviation about 3.2. The
    // bounds 5 and 35 lie more than four deviations away, so chance alone will hardly ever fail
    // the test.
    for (Case c : {Case{0.0, 0, 0}, Case{1.0, 40, 40}, Case{0.5, 5, 35}}) {
        SCOPED_TRACE(c.fill);
        DesktopAdNetwork& network = StartNetwork(c.fill);
        int ready = 0;
        for (int i = 0; i < 40; ++i) {
            network.Load(AdUnit::Interstitial);
            StepSeconds(network.settings().loadSeconds / 2);
            // Half way through the load nothing may be ready, whatever the fill is.
            ASSERT_FALSE(network.IsReady(AdUnit::Interstitial));
            StepSeconds(network.settings().loadSeconds / 2 + kFrame);
            if (network.IsReady(AdUnit::Interstitial)) {
                ++ready;
                // Uses up the ad. Otherwise the next round would begin with a ready unit and fail
                // its half-way check.
                Consume(network, AdUnit::Interstitial);
            }
        }
        EXPECT_GE(ready, c.expectReadyMin);
        EXPECT_LE(ready, c.expectReadyMax);
    }
}

TEST_F(AdNetworkTest, WithoutANetworkNothingLoadsUntilItComesBack) {
    // Goes in before the network starts, so that its own first rewarded load already finds no
    // connection.
    Registry::Set<IReachability>(std::make_unique<DesktopReachability>(false));
    DesktopAdNetwork& network = StartNetwork(1.0, /*autoLoad=*/true);
    std::vector<std::string> appOpen;
    // App-open ads answer through their own two callbacks and leave nothing in events.
    network.LoadAppOpen(
        "app-open-1", ScreenOrientation::Landscape, [&] { appOpen.push_back("loaded"); },
        [&](const std::string& reason) { appOpen.push_back("failed: " + reason); });
    network.Load(AdUnit::Interstitial);
    StepSeconds(network.settings().loadSeconds + kFrame);
    EXPECT_FALSE(network.IsReady(AdUnit::Rewarded));
    EXPECT_FALSE(network.IsReady(AdUnit::Interstitial));
    EXPECT_EQ(appOpen, (std::vector<std::string>{"failed: no network"}));
    EXPECT_FALSE(network.Show(AdUnit::Rewarded, "video_speed"));
    // Show has already returned false, but its failure event only comes with this frame.
    Step();
    // The first failure belongs to the load the service began by itself, the second to the
    // interstitial asked for above.
    EXPECT_EQ(events, (std::vector<std::string>{"load failed rewarded", "load failed interstitial",
                                                "show failed rewarded video_speed"}));

    // The service tries its rewarded video again by itself once the network is back.
    dynamic_cast<DesktopReachability&>(Registry::Get<IReachability>()).SetReachable(true);
    // Covers the longest wait: a full retry pause that has just begun, then a whole load.
    StepSeconds(network.settings().retrySeconds + network.settings().loadSeconds + kFrame);
    EXPECT_TRUE(network.IsReady(AdUnit::Rewarded));
    EXPECT_FALSE(network.IsReady(AdUnit::Interstitial));  // asked for by the game only
    network.LoadAppOpen(
        "app-open-1", ScreenOrientation::Portrait, [&] { appOpen.push_back("loaded"); },
        [&](const std::string& reason) { appOpen.push_back("failed: " + reason); });
    StepSeconds(network.settings().loadSeconds + kFrame);
    EXPECT_EQ(appOpen.back(), "loaded");
}

TEST_F(AdNetworkTest, ShownAdsReportInOrderOnRealTimeAndAnEarlyCloseWithholdsTheReward) {
    struct Case {
        AdUnit unit;
        double closeAfter;  // < 0: watched to the end
        std::vector<std::string> afterEnd;
    };
    // The reward comes before the close, and only for a rewarded video watched to the end. An
    // impression follows the close in each case, early or not.
    const std::vector<Case> cases = {
        {AdUnit::Rewarded,
         -1,
         {"rewarded rewarded video_speed", "closed rewarded video_speed", "impression rewarded"}},
        {AdUnit::Rewarded, 1.0, {"closed rewarded video_speed", "impression rewarded"}},
        {AdUnit::Interstitial, -1, {"closed interstitial video_speed", "impression interstitial"}},
        {AdUnit::Interstitial, 0.5, {"closed interstitial video_speed", "impression interstitial"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(AdUnitName(c.unit)) + (c.closeAfter < 0 ? " watched" : " closed early"));
        DesktopAdNetwork& network = StartNetwork(1.0);
        std::vector<std::string> interstitialClosed;
        // The listener holds a reference to this round's local list; the next round makes a new
        // network and a new list.
        AddInterstitialClosedListener(network,
                                      [&](const std::string& p) { interstitialClosed.push_back(p); });
        network.Load(c.unit);
        StepSeconds(network.settings().loadSeconds + kFrame);
        // Drops the load's own event, so the lists below start at Show.
        events.clear();

        // Ads go on while the game is paused by a time scale of 0.
        Time::setTimeScale(0);
        ASSERT_TRUE(network.Show(c.unit, "video_speed"));
        // Showing takes the loaded ad at once, not when it closes.
        EXPECT_FALSE(network.IsReady(c.unit));
        ASSERT_TRUE(network.Card().has_value());
        EXPECT_EQ(network.Card()->placement, "video_speed");
        EXPECT_TRUE(events.empty()) << "nothing is reported inside Show";
        Step();
        EXPECT_EQ(events,
                  (std::vector<std::string>{"opened " + std::string(AdUnitName(c.unit)) + " video_speed",
                                            "started " + std::string(AdUnitName(c.unit)) + " video_speed"}));
        events.clear();

        double duration = network.Card()->durationSeconds;
        // At least 2 s keeps the early closes at 1.0 and 0.5 s inside the ad, and keeps duration -
        // 0.5 positive.
        EXPECT_GE(duration, 2.0);
        if (c.closeAfter >= 0) {
            StepSeconds(c.closeAfter);
            EXPECT_NEAR(network.Card()->elapsedSeconds, c.closeAfter, 2 * kFrame);
            // Close, like Show, reports nothing inside the call; the events follow in the next
            // frame.
            network.Close();
            EXPECT_TRUE(events.empty());
            Step();
        } else {
            // One frame has already passed since Show, so this stops just under half a second
            // before the end, and the step after it crosses the end.
            StepSeconds(duration - 0.5);
            EXPECT_TRUE(events.empty());
            StepSeconds(0.5 + kFrame);
        }
        EXPECT_EQ(events, c.afterEnd);
        EXPECT_FALSE(network.Card().has_value());
        // This listener hears interstitials only and receives the placement, not the unit.
        EXPECT_EQ(interstitialClosed, c.unit == AdUnit::Interstitial ? std::vector<std::string>{"video_speed"}
                                                                     : std::vector<std::string>{});
        ASSERT_EQ(impressions.size(), 1u);
        const AdImpression& i = impressions[0];
        EXPECT_EQ(i.unit, c.unit);
        ASSERT_TRUE(i.revenue.has_value());
        EXPECT_GT(*i.revenue, 0.0);
        EXPECT_EQ(i.networkName, network.settings().networkName);
        EXPECT_EQ(i.adUnit, network.UnitId(c.unit));
        EXPECT_EQ(i.placement, "video_speed");
        EXPECT_FALSE(i.country.empty());
        EXPECT_FALSE(i.instanceName.empty());
        // StartNetwork does not empty this list, so the check for exactly one impression in the
        // next round relies on this.
        impressions.clear();
        Time::setTimeScale(1);
    }
}

TEST_F(AdNetworkTest, ShowFailsWithoutAReadyAdOrOverAnotherAd) {
    DesktopAdNetwork& network = StartNetwork(1.0);
    // Nothing has been loaded yet. These two refusals also leave events behind, which the clear
    // below removes.
    EXPECT_FALSE(network.Show(AdUnit::Interstitial, "a"));
    EXPECT_FALSE(network.Show(AdUnit::Banner, "b"));
    network.Load(AdUnit::Rewarded);
    network.Load(AdUnit::Interstitial);
    StepSeconds(network.settings().loadSeconds + kFrame);
    events.clear();
    EXPECT_TRUE(network.Show(AdUnit::Rewarded, "c"));
    EXPECT_FALSE(network.Show(AdUnit::Interstitial, "d"));  // the screen is taken
    // A refused Show does not use up the loaded ad; it can still be shown later.
    EXPECT_TRUE(network.IsReady(AdUnit::Interstitial));
    Step();
    // The refusal of d is reported ahead of the opening of c, although c was shown first.
    EXPECT_EQ(events, (std::vector<std::string>{"show failed interstitial d", "opened rewarded c",
                                                "started rewarded c"}));
}

TEST_F(AdNetworkTest, ServiceLoadsItsNextRewardedVideoAfterEachShow) {
    DesktopAdNetwork& network = StartNetwork(1.0, /*autoLoad=*/true);
    StepSeconds(network.settings().loadSeconds + kFrame);
    ASSERT_TRUE(network.IsReady(AdUnit::Rewarded));
    Consume(network, AdUnit::Rewarded);
    // Consume stops a frame or two after the ad ends, too soon for the service's next load to be
    // done.
    EXPECT_FALSE(network.IsReady(AdUnit::Rewarded));
    StepSeconds(network.settings().loadSeconds + kFrame);
    EXPECT_TRUE(network.IsReady(AdUnit::Rewarded));
}

TEST_F(AdNetworkTest, BannerNeedsTheStartedService) {
    DesktopAdNetwork& network = MakeNetwork(1.0);
    EXPECT_FALSE(network.ShowBanner(BannerPosition::Bottom));
    // An empty callback is allowed; the start-up must finish without calling it.
    network.Init({}, nullptr);
    StepSeconds(network.settings().initSeconds + kFrame);
    EXPECT_TRUE(network.ShowBanner(BannerPosition::Bottom));
    EXPECT_TRUE(network.BannerShown());
    network.HideBanner();
    EXPECT_FALSE(network.BannerShown());
}

// The test double reports a finished ad in the same order as the desktop network, so tests
// of the game's side built on it hold for the real run.
TEST_F(AdNetworkTest, TestDoubleReportsAFinishedAdLikeTheDesktopNetwork) {
    DesktopAdNetwork& network = StartNetwork(1.0);
    network.Load(AdUnit::Rewarded);
    StepSeconds(network.settings().loadSeconds + kFrame);
    events.clear();
    Consume(network, AdUnit::Rewarded);
    // A copy, taken before the registry gets another network in place of the desktop one.
    std::vector<std::string> desktop = events;

    auto fake = std::make_unique<TestAdNetwork>();
    TestAdNetwork& test = *fake;
    Registry::Set<IAdNetwork>(std::move(fake));
    std::vector<std::string> seen;
    test.AddListener([&](const AdEvent& e) { seen.push_back(Describe(e)); });
    // The double refuses an ad that is not ready. It notes the attempt in shows, hence the count
    // of 2 at the end, but sends no event, or seen would differ from the desktop list.
    EXPECT_FALSE(test.Show(AdUnit::Rewarded, "drain"));
    test.SetReady(AdUnit::Rewarded, true);
    // The placement has to be the one Consume uses, since it is part of the compared text.
    EXPECT_TRUE(test.Show(AdUnit::Rewarded, "drain"));
    AdImpression impression;
    impression.networkName = "test";
    // The double reports within the call, so no frame is stepped here. The flag makes it report
    // the reward, which the desktop list contains as well.
    test.FinishShow(true, impression);
    EXPECT_EQ(seen, desktop);
    EXPECT_EQ(test.shows.size(), 2u);
    EXPECT_FALSE(test.Card().has_value());
}

TEST_F(AdNetworkTest, ProgramFlagsConfigureTheStandInsAcrossRegistryResets) {
    ConfigureDesktopServices({.adsFill = 0.0, .offline = true, .installed = {}});
    // The second round looks at services made anew after the reset; they must pick up the same
    // settings again.
    for (int run = 0; run < 2; ++run) {
        auto& network = dynamic_cast<DesktopAdNetwork&>(Registry::Get<IAdNetwork>());
        EXPECT_EQ(network.fill(), 0.0);
        EXPECT_FALSE(Registry::Get<IReachability>().IsReachable());
        Registry::Reset();
    }
    EXPECT_TRUE(SetDesktopReachable(true));
    EXPECT_TRUE(Registry::Get<IReachability>().IsReachable());
    EXPECT_TRUE(SetDesktopAdsFill(2.0));
    // A fill above the range is brought down to 1 here, whereas the text parser below refuses
    // "1.01".
    EXPECT_EQ(dynamic_cast<DesktopAdNetwork&>(Registry::Get<IAdNetwork>()).fill(), 1.0);
    Registry::Set<IAdNetwork>(std::make_unique<TestAdNetwork>());
    // The registered network is now the double, which has no desktop fill to set, so the call
    // answers false.
    EXPECT_FALSE(SetDesktopAdsFill(0.5));

    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    for (Case c : {Case{"0", true, 0}, Case{"1", true, 1}, Case{"0.35", true, 0.35}, Case{"1.01", false, 0},
                   Case{"-0", true, 0}, Case{"-0.1", false, 0}, Case{"", false, 0}, Case{"0.5x", false, 0},
                   Case{"nan", false, 0}}) {
        SCOPED_TRACE(c.text);
        // Starts outside the valid range, so a parse that reports success without writing a value
        // is noticed.
        double value = -1;
        EXPECT_EQ(ParseAdsFill(c.text, value), c.ok);
        if (c.ok) {
            // "-0" passes because negative zero compares equal to 0. After a refused text the
            // value is left unchecked.
            EXPECT_EQ(value, c.value);
        }
    }
}

}  // namespace
}  // namespace engine::device
