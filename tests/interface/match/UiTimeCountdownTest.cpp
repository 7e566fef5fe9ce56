/*
 * Runs the countdown label once from Setup to zero and then starts it again. Its object is
 * inactive until Setup, and inactive again once the label reaches 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "interface/match/UiTimeCountdown.h"
#include "tests/interface/match/HudTestSupport.h"

namespace {

class UiTimeCountdownTest : public hudtest::HudTest {};

TEST_F(UiTimeCountdownTest, TheCountdownLabelCountsWholeSecondsDownAndHidesAtZero) {
    StartAt(3);
    std::vector<UiTimeCountdown*> found = engine::FindObjectsOfType<UiTimeCountdown>(true);
    ASSERT_EQ(found.size(), 1u) << "the master scene holds one";
    UiTimeCountdown* countdown = found[0];
    EXPECT_FALSE(countdown->gameObject()->activeSelf()) << "nothing starts it by itself";
    countdown->Setup();
    EXPECT_TRUE(countdown->gameObject()->activeInHierarchy());
    EXPECT_EQ(countdown->txtTitle->text(), "STARTING IN");
    EXPECT_EQ(countdown->txtTime->text(), "3");
    // The four steps bring the elapsed time to 0.95, 1.05, 2.05 and 3.15 seconds. The label rounds
    // what is left up, so 2.05 left reads 3 and 1.95 left reads 2.
    StepSeconds(0.95);
    EXPECT_EQ(countdown->txtTime->text(), "3");
    StepSeconds(0.1);
    EXPECT_EQ(countdown->txtTime->text(), "2");
    StepSeconds(1);
    EXPECT_EQ(countdown->txtTime->text(), "1");
    EXPECT_TRUE(countdown->gameObject()->activeSelf());
    StepSeconds(1.1);
    EXPECT_EQ(countdown->txtTime->text(), "0");
    EXPECT_FALSE(countdown->gameObject()->activeSelf());
    // A second start begins again from the top.
    countdown->Setup();
    EXPECT_EQ(countdown->txtTime->text(), "3");
    EXPECT_TRUE(countdown->gameObject()->activeSelf());
}

}  // namespace
