// The app-open load: the three units of the settings tried in turn, each failure logged with its
// reason, the loaded ad kept and never shown.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services/AppOpenAdManager.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using ::testing::HasSubstr;
using testsupport::LogCapture;
using testsupport::Logged;

class AppOpenAdManagerTest : public servicestest::ServicesTest {};

// The double answers by request index, and each failed answer makes the manager ask for the next
// unit within the same call, so no frame is stepped in between.
TEST_F(AppOpenAdManagerTest, FailedUnitsAreTriedInTurnAndTheLoadedAdIsKeptNotShown) {
    LogCapture log;
    AppOpenAdManager manager;
    manager.LoadAd();
    ASSERT_EQ(ads->appOpenRequests.size(), 1u);
    EXPECT_EQ(ads->appOpenRequests[0].unitId, AppOpenAdManager::AdUnitIds[0]);
    EXPECT_EQ(ads->appOpenRequests[0].orientation, engine::device::ScreenOrientation::Landscape);
    ads->AnswerAppOpen(0, false, "no fill");
    ASSERT_EQ(ads->appOpenRequests.size(), 2u);
    EXPECT_EQ(ads->appOpenRequests[1].unitId, AppOpenAdManager::AdUnitIds[1]);
    ads->AnswerAppOpen(1, false, "timeout");
    ASSERT_EQ(ads->appOpenRequests.size(), 3u);
    EXPECT_EQ(ads->appOpenRequests[2].unitId, AppOpenAdManager::AdUnitIds[2]);
    // Two failures leave no ad behind; the optional stays empty until a unit succeeds.
    EXPECT_FALSE(manager.ad.has_value());
    ads->AnswerAppOpen(2, true);
    ASSERT_TRUE(manager.ad.has_value());
    EXPECT_EQ(manager.ad->unitId, AppOpenAdManager::AdUnitIds[2]);
    // The counter is the index of the unit being tried and moves only on failure: 0, then 1 after
    // "no fill", then 2 after "timeout". The success leaves it at 2, which matches the unit id of
    // the kept ad.
    EXPECT_EQ(manager.numberRequest, 2);
    EXPECT_EQ(log.Count("Failed to load the ad."), 2);
    EXPECT_THAT(log, Logged(HasSubstr("Failed to load the ad. (reason: no fill)")));
    EXPECT_THAT(log, Logged(HasSubstr("Failed to load the ad. (reason: timeout)")));
    EXPECT_TRUE(ads->shows.empty()) << "the game never shows an app-open ad";
    EXPECT_FALSE(manager.isShowingAd);
}

TEST_F(AppOpenAdManagerTest, AfterTheThirdUnitFailsNothingMoreIsLoaded) {
    AppOpenAdManager manager;
    manager.LoadAd();
    // Each failure raises the counter, 0 to 3. The third answer finds no fourth unit, so the
    // number of requests stays at 3.
    for (size_t i = 0; i < 3; ++i)
        ads->AnswerAppOpen(i, false);
    EXPECT_EQ(ads->appOpenRequests.size(), 3u);
    EXPECT_EQ(manager.numberRequest, 3);
    EXPECT_FALSE(manager.ad.has_value());
    // A later call does not start over at the first unit, because the counter is still 3.
    manager.LoadAd();
    EXPECT_EQ(ads->appOpenRequests.size(), 3u) << "a value above 2 loads nothing";
}

}  // namespace
