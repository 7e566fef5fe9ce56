/*
 * Checks the mediation layer between the game's ad calls and the ad network, with test doubles on
 * both outer sides. Requests go in through the facade or the mediation object and are read back
 * from the network double; network events are fired the other way and show up as analytics events
 * or flags. Consent is handed over while the fixture starts, so the test for it has to prepare the
 * preference store before SetUp.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/PlayerPrefs.h"
#include "services/AdPlacement.h"
#include "tests/services/AdsTestSupport.h"

namespace {

using engine::device::AdImpression;
using engine::device::AnalyticsParameters;

class MediationControllerTest : public servicestest::AdsTest {
  protected:
    // Each field has its own value, so a mix-up between two analytics parameters would show. Only
    // the network name and the revenue vary, as these decide whether an impression is reported.
    static AdImpression Impression(std::string network, std::optional<double> revenue) {
        AdImpression i;
        i.revenue = revenue;
        i.networkName = std::move(network);
        i.adUnit = "unit-7";
        i.placement = "video_speed";
        i.country = "DE";
        i.instanceName = "rewarded-instance";
        return i;
    }
};

TEST_F(MediationControllerTest, ConsentOnlyWhenThePlayerAgreed) {
    struct Case {
        std::optional<int> agreeGDPR;
        bool consent;
    };
    // Only the stored value 1 counts as consent; 0, 2 and a missing key all give false.
    for (const Case& c : {Case{std::nullopt, false}, Case{1, true}, Case{2, false}, Case{0, false}}) {
        // The framework has already run SetUp once, so each case first undoes that, writes the
        // preference and starts again. The last case leaves the fixture set up for the framework's
        // own TearDown.
        TearDown();
        if (c.agreeGDPR) {
            ASSERT_TRUE(engine::PlayerPrefs::Open(dataFolder()));
            engine::PlayerPrefs::SetInt("agreeGDPR", *c.agreeGDPR);
            // The store is closed again because SetUp opens it itself.
            engine::PlayerPrefs::Close();
        }
        SetUp();
        ASSERT_EQ(ads->inits.size(), 1u);
        EXPECT_EQ(ads->inits[0].consent, c.consent) << c.agreeGDPR.value_or(-1);
        // Clears the answer so it cannot leak into the next case.
        engine::PlayerPrefs::DeleteAll();
    }
}

TEST_F(MediationControllerTest, ImpressionsWithANetworkAreReportedWithTheirEightParameters) {
    // Not held back by the services' start-up.
    ads->SetReady(engine::device::AdUnit::Rewarded, true);
    facade->ShowAdsReward(nullptr, TovaskTeam::Sdk::Services::Ads::AdPlacement::video_speed, false);
    ads->FinishShow(true, Impression("netA", 0.0125));
    ASSERT_EQ(analytics->EventNames(), std::vector<std::string>{"ad_impression_mediation"});
    // The platform and the currency are not part of the impression; the reporting code adds them.
    // The instance name is what arrives as ad_format.
    EXPECT_EQ(analytics->events[0].parameters, (AnalyticsParameters{{"ad_platform", "mediation"},
                                                                    {"ad_source", "netA"},
                                                                    {"ad_unit_name", "unit-7"},
                                                                    {"currency", "USD"},
                                                                    {"value", 0.0125},
                                                                    {"placement", "video_speed"},
                                                                    {"country_code", "DE"},
                                                                    {"ad_format", "rewarded-instance"}}));

    // No network name, or no revenue: nothing.
    analytics->events.clear();
    for (const AdImpression& i : {Impression("", 0.5), Impression("netB", std::nullopt)}) {
        engine::device::AdEvent e;
        e.type = engine::device::AdEventType::Impression;
        e.impression = i;
        ads->Fire(e);
    }
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(MediationControllerTest, ARewardWithNothingPendingOnlyMarksTheAdComplete) {
    EXPECT_FALSE(mediation->isCompeleteAds);
    // Fired without a show before it, so no reward callback is waiting.
    ads->Fire(engine::device::AdEventType::Rewarded, engine::device::AdUnit::Rewarded, "video_speed");
    EXPECT_TRUE(mediation->isCompeleteAds);
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(MediationControllerTest, PauseIsPassedOnAndListenersGoWithTheWrapper) {
    mediation->OnApplicationPause(true);
    mediation->OnApplicationPause(false);
    EXPECT_EQ(ads->pauses, (std::vector<bool>{true, false}));

    // Without this check the count of 0 below would prove nothing.
    EXPECT_GT(ads->ListenerCount(), 0u);
    engine::Object::Destroy(facade->gameObject());
    Step();
    EXPECT_EQ(ads->ListenerCount(), 0u);
}

TEST_F(MediationControllerTest, LoadAndShowRequestsReachTheNetwork) {
    mediation->LoadInterstitial();
    mediation->LoadRewardedAd();  // the network loads rewarded videos by itself
    // One load for two requests: the rewarded request adds no entry.
    EXPECT_EQ(ads->loads, std::vector<AdUnit>{AdUnit::Interstitial});
    EXPECT_FALSE(mediation->IsLoadInterstitial());
    EXPECT_FALSE(mediation->IsLoadRewardedAd());
    ads->SetReady(AdUnit::Interstitial, true);
    EXPECT_TRUE(mediation->IsLoadInterstitial());
    mediation->ShowInterstitial("skip_quest");
    ASSERT_EQ(ads->shows.size(), 1u);
    EXPECT_EQ(ads->shows[0], (std::pair<AdUnit, std::string>{AdUnit::Interstitial, "skip_quest"}));
}

}  // namespace
