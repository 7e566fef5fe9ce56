/*
 * Checks that the wheel picks its slots evenly under a seeded random source, and that a wheel
 * without slots answers 0.
 */
#include <gtest/gtest.h>

#include "core/data/DataLuckyWheel.h"
#include "tests/support/WorldTest.h"

namespace {

// Draws come from the fixture's seeded random source.
class DataLuckyWheelTest : public testsupport::WorldTest {};

TEST_F(DataLuckyWheelTest, WheelDrawsEverySlotUniformly) {
    DataLuckyWheel wheel;
    wheel.ListDataRewrds.resize(8);
    int counts[8] = {};
    for (int i = 0; i < 8000; ++i) {
        int id = wheel.GetIdLuckyWheel();
        ASSERT_GE(id, 0);
        ASSERT_LT(id, 8);
        ++counts[id];
    }
    // 8000 draws over 8 slots average 1000; 150 is about five standard deviations.
    for (int c : counts)
        EXPECT_NEAR(c, 1000, 150);
    DataLuckyWheel empty;
    EXPECT_EQ(empty.GetIdLuckyWheel(), 0);
}

}  // namespace
