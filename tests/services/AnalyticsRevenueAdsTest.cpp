/*
 * Adds up advertisement revenue per format in the saved preferences and reports the sum once it is
 * large enough or a day has passed since the last report. Each test feeds impressions in and reads
 * back both the event and the stored sum and date, which are kept apart by a key ending in the
 * format's name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "services/AnalyticsRevenueAds.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

class AnalyticsRevenueAdsTest : public servicestest::ServicesTest {
  protected:
    static ImpressionData Impression(double revenue) {
        ImpressionData i;
        i.NetworkName = "netA";
        i.AdUnitIdentifier = "unit-1";
        i.Placement = "video_speed";
        i.CountryCode = "DE";
        i.AdFormat = "rewarded";
        i.Revenue = revenue;
        return i;
    }
};

TEST_F(AnalyticsRevenueAdsTest, SumsPerFormatUntilTheThresholdThenReportsAndStartsAgain) {
    AnalyticsRevenueAds::SendEventThreshold(Impression(0.4), AdFormat::video_rewarded);
    AnalyticsRevenueAds::SendEventThreshold(Impression(0.3), AdFormat::interstitial);
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("revenueAdvideo_rewarded", 0), 0.4f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("revenueAdinterstitial", 0), 0.3f);

    // 0.4 + 0.7 = 1.1 passes the threshold, while 0.4 alone did not. With no date stored yet, the
    // day rule does not fire either.
    AnalyticsRevenueAds::SendEventThreshold(Impression(0.7), AdFormat::video_rewarded);
    ASSERT_EQ(analytics->EventNames(), std::vector<std::string>{"ad_impression_threshold"});
    const auto& p = analytics->events[0].parameters;
    ASSERT_EQ(p.size(), 8u);
    EXPECT_EQ(p[4].name, "value");
    EXPECT_NEAR(std::get<double>(p[4].value), 1.1, 1e-6);
    // The default of 9 tells a stored 0 from a missing key.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("revenueAdvideo_rewarded", 9), 0.f);
    EXPECT_EQ(engine::PlayerPrefs::GetString("time_login_check_revvideo_rewarded", ""),
              "2026-03-01 12:00:00");
    // A report for one format leaves the other's sum running.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("revenueAdinterstitial", 0), 0.3f);
}

TEST_F(AnalyticsRevenueAdsTest, ADayAfterTheLastReportAnySumIsReported) {
    // This is 25 hours before the test clock's 2026-03-01 12:00:00, so even 0.01 is reported.
    engine::PlayerPrefs::SetString("time_login_check_revbanner", "2026-02-28 11:00:00");
    AnalyticsRevenueAds::SendEventThreshold(Impression(0.01), AdFormat::banner);
    EXPECT_EQ(analytics->EventNames(), std::vector<std::string>{"ad_impression_threshold"});

    // A stored date that does not read counts as today: no report yet.
    analytics->events.clear();
    engine::PlayerPrefs::SetString("time_login_check_revinterstitial", "yesterday");
    AnalyticsRevenueAds::SendEventThreshold(Impression(0.01), AdFormat::interstitial);
    EXPECT_TRUE(analytics->events.empty());
}

}  // namespace
