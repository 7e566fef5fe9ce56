/*
 * Checks the general helpers: the new-day test with its date texts, the time texts, the gold
 * reward range and some fixed key names. The new-day cases set the wall clock and then ask about a
 * stored text, since the answer depends on both. One test switches the global locale between
 * writing and reading, because a saved date must mean the same under any device setting. The
 * fixture puts the locale back afterwards.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <sstream>
#include <string>

#include "core/helpers/Helper.h"
#include "engine/base/Random.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "tests/support/WorldTest.h"

namespace {

// The value is rebuilt from its count of seconds, so the tests compare with a DateTime made by the
// engine's own conversion and not with one that has just six fields filled in by hand.
engine::DateTime At(int year, int month, int day, int hour, int minute, int second) {
    engine::DateTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return engine::DateTime::FromLocalSeconds(t.ToLocalSeconds());
}

class CheckNewDay : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        saved_ = std::locale();
    }
    void TearDown() override {
        WorldTest::TearDown();
        // Making a named C++ locale global also sets the C locale, so the explicit reset to "C"
        // has to come after it.
        std::locale::global(saved_);
        std::setlocale(LC_ALL, "C");
    }
    static void Now(const engine::DateTime& t) { engine::WallClock::StartAt(t); }

  private:
    std::locale saved_;
};

TEST_F(CheckNewDay, CountsWholeDaysFromTheMidnightThatBeginsTheStoredDate) {
    struct Case {
        const char* stored;
        engine::DateTime now;
        bool newDay;
    };
    // The time of day in the stored text is dropped before counting. From 2026-03-08 23:59 the
    // count starts at midnight on the 8th: at 23:59:59 that day 86399 seconds have passed, which
    // is no whole day, and one second later it is exactly one. February 30 has the right layout
    // but is no real date, so it counts as unreadable.
    const Case cases[] = {
        // 23:59 yesterday: a whole day has passed at midnight.
        {"2026-03-08 23:59:00", At(2026, 3, 9, 0, 0, 0), true},
        {"2026-03-08 23:59:00", At(2026, 3, 8, 23, 59, 59), false},
        // 00:01 today: not until tomorrow's midnight.
        {"2026-03-09 00:01:00", At(2026, 3, 9, 23, 59, 59), false},
        {"2026-03-09 00:01:00", At(2026, 3, 10, 0, 0, 0), true},
        // Across a month and a year end.
        {"2026-02-28 12:00:00", At(2026, 3, 1, 0, 0, 0), true},
        {"2026-12-31 08:00:00", At(2027, 1, 1, 0, 0, 0), true},
        // A date ahead of the clock (clock set back) is not a new day.
        {"2026-03-12 10:00:00", At(2026, 3, 9, 10, 0, 0), false},
        // Empty or unreadable texts count as a new day.
        {"", At(2026, 3, 9, 0, 0, 0), true},
        {"not a date", At(2026, 3, 9, 0, 0, 0), true},
        {"09/03/2026 07:05:00", At(2026, 3, 9, 8, 0, 0), true},
        {"2026-02-30 07:05:00", At(2026, 3, 1, 8, 0, 0), true},
        {"2026-03-09T07:05:00", At(2026, 3, 9, 8, 0, 0), true},
    };
    for (const Case& c : cases) {
        Now(c.now);
        EXPECT_EQ(Helper::CheckNewDay(c.stored, false), c.newDay) << c.stored << " at " << c.now.ToString();
        EXPECT_EQ(Helper::CheckNewDay(c.stored, true), c.newDay) << "isUnbiasedTime changes nothing";
    }
}

// Groups digits in thousands and writes commas for points, as many device locales do.
struct GroupingPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The single byte of value 3 asks for groups of three digits, so a stream that uses this
    // locale writes the year 2026 as "2.026". Date code that relied on the global locale would
    // break on that.
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(CheckNewDay, ADateWrittenUnderOneLocaleGivesTheSameAnswerUnderAnother) {
    engine::DateTime written = At(2026, 3, 8, 21, 30, 15);
    // The locale takes ownership of the facet and deletes it with its last copy, so there is no
    // matching delete.
    std::locale grouping(std::locale::classic(), new GroupingPunct);

    std::locale::global(grouping);
    std::string text = Helper::FormatDateTime(written);
    EXPECT_EQ(text, "2026-03-08 21:30:15");

    // The two moments lie on either side of midnight, so the locales are compared for a "no" and
    // for a "yes".
    for (const engine::DateTime& now : {At(2026, 3, 8, 23, 0, 0), At(2026, 3, 9, 0, 0, 0)}) {
        Now(now);
        // Set again on each pass because the second half of the previous pass left the classic
        // locale in place.
        std::locale::global(grouping);
        bool underGrouping = Helper::CheckNewDay(text);
        std::locale::global(std::locale::classic());
        // This follows the C++ call because making the classic locale global resets the C locale
        // to "C".
        std::setlocale(LC_ALL, "C.UTF-8");
        bool underPlain = Helper::CheckNewDay(text);
        EXPECT_EQ(underGrouping, underPlain);
    }
    Now(At(2026, 3, 9, 0, 0, 0));
    // Equal answers above could both be wrong, so the expected one is also checked on its own.
    EXPECT_TRUE(Helper::CheckNewDay(text));

    engine::DateTime back;
    ASSERT_TRUE(Helper::ParseDateTime(text, back));
    EXPECT_EQ(back, written);
}

TEST(HelperTexts, TimeTextsPadAndSeparate) {
    struct Case {
        // The same pair is read as minutes and seconds by one function and as hours and minutes by
        // the other: 5 and 7 give "05M 07S" and "05H 07M". Two digits is a minimum width, so 123
        // stays whole.
        int a, b;
        bool special;
        const char* time;
        const char* ignoringSeconds;
    };
    const Case cases[] = {
        {5, 7, false, "05:07", "05:07"},      {5, 7, true, "05M 07S", "05H 07M"},
        {12, 9, false, "12:09", "12:09"},     {0, 10, false, "00:10", "00:10"},
        {10, 59, true, "10M 59S", "10H 59M"}, {2, 5, false, "02:05", "02:05"},
        {123, 0, false, "123:00", "123:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Helper::FormatTime(c.a, c.b, c.special), c.time);
        EXPECT_EQ(Helper::FormatTimeIgnorSecond(c.a, c.b, c.special), c.ignoringSeconds);
    }
}

TEST(HelperTexts, GoldRewardRunsFrom100To249) {
    // A fixed seed makes the run repeatable. With 150 possible rewards, 5000 draws are ample to
    // hit both ends.
    engine::Random::Seed(7);
    int lo = 1000, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        int g = Helper::GetRandomGoldReward();
        lo = std::min(lo, g);
        hi = std::max(hi, g);
    }
    EXPECT_EQ(lo, 100);
    EXPECT_EQ(hi, 249);
}

TEST(HelperTexts, KeyAndPlacementNames) {
    EXPECT_EQ(Helper::DataLevel, "DataLevel");
    // The text has no "reward" in it although the constant's name does, so the name cannot stand
    // in for the value.
    EXPECT_EQ(Helper::video_reward_x3_gold_end_game, "video_x3_gold_end_game");
    EXPECT_EQ(Helper::video_reward_upgrade, "video_reward_upgrade_{0}");
    EXPECT_EQ(Helper::Path_Shop_Skin, "UI/ShopCharacter");
}

}  // namespace
