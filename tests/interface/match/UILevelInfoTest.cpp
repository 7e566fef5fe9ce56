/*
 * Checks that FormatClock turns seconds into padded minutes and seconds, rounding down and showing
 * negatives as zero: 754.2 gives 12:34.
 */
#include <gtest/gtest.h>

#include "interface/match/UILevelInfo.h"

namespace {

TEST(UILevelInfoTest, MinutesAndSecondsWithTheFractionDropped) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {{0, "00:00"},      {-3, "00:00"}, {4.9f, "00:04"},
                 {59.99f, "00:59"}, {60, "01:00"}, {754.2f, "12:34"}};
    for (const Case& c : cases)
        EXPECT_EQ(UILevelInfo::FormatClock(c.seconds), c.text) << c.seconds;
}

}  // namespace
