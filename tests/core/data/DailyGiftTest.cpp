// The daily gift's record: its cycle on a fixed wall clock, its countdown text, and saved
// texts that are not a record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/data/DailyGift.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::PlayerPrefs;
using engine::WallClock;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::Logged;

// Gives each test an opened preference store in its own folder and a wall clock starting at
// 2027-03-01 12:00:00, so the dates written into the record are known in advance.
class DailyGiftTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
        engine::DateTime noon;
        ASSERT_TRUE(engine::DateTime::Parse("2027-03-01T12:00:00", noon));
        WallClock::StartAt(noon);
    }
    // The wall clock and the preferences are reached through static calls and outlive the fixture
    // object, so both are put back here. The store closes while its folder member still exists.
    void TearDown() override {
        WallClock::UseSystem();
        PlayerPrefs::Close();
        WorldTest::TearDown();
    }
    // Moves the wall clock to this many seconds after 12:00:00 on the first day.
    void At(int secondsAfterNoon) {
        // Jump takes a distance, not a target, so the last position is kept in elapsed: At(299)
        // followed by At(300) moves the clock by 1 second.
        WallClock::Jump(static_cast<double>(secondsAfterNoon - elapsed));
        elapsed = secondsAfterNoon;
    }
    // Opens the gift as the button does: only when it is available.
    bool Claim() {
        // The record is read afresh for every claim, so a claim sees earlier ones only through
        // what Open saved. A refused claim returns before Open and changes nothing.
        DailyGift gift = DailyGift::Instance();
        if (!gift.IsAvailable()) return false;
        gift.Open();
        return true;
    }
    testsupport::TempFolder folder;
    int elapsed = 0;
};

TEST_F(DailyGiftTest, ThreeGiftsFiveAndTenMinutesApartThenTheNextCycleADayAfterTheSecond) {
    constexpr int kMin = 60, kDay = 86400;
    struct Step {
        int at;
        bool claims;
        int countdownAfter;  // TimeToNextOpen right after the step
    };
    // The rows run in order on one saved record, so each depends on the claims before it. The
    // third gift comes at 900 s and the next cycle opens a day after the second, at 300 + 86400 =
    // 86700 s, which leaves 85800 s or 23h 50m.
    const Step steps[] = {
        {0, true, 300},                       // 12:00:00 the first
        {5 * kMin - 1, false, 1},             // 12:04:59 not yet
        {5 * kMin, true, 600},                // 12:05:00 the second
        {15 * kMin - 1, false, 1},            // 12:14:59 not yet
        {15 * kMin, true, kDay - 10 * kMin},  // 12:15:00 the third: "23h 50m"
        {kDay + 5 * kMin - 1, false, 1},      // 12:04:59 the next day: the countdown ends
                                              // as the next cycle opens
        {kDay + 5 * kMin, true, 300},         // 12:05:00 the next day: a new cycle
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        At(s.at);
        EXPECT_EQ(Claim(), s.claims);
        // Read again after the claim, so the countdown is checked on the saved record and not on
        // the object that was opened.
        DailyGift gift = DailyGift::Instance();
        EXPECT_EQ(gift.TimeToNextOpen(), s.countdownAfter);
        if (s.at == 15 * kMin) {
            EXPECT_EQ(DailyGift::FormatCountdown(gift.TimeToNextOpen()), "23h 50m");
        }
    }
}

// With no second gift to count from, the day runs from the first one. Reading the record at 86400
// s already answers a count of 0, and Open then writes the new date, day 2, as firstOpen.
TEST_F(DailyGiftTest, AFirstGiftWhoseSecondNeverCameIsBackADayLater) {
    ASSERT_TRUE(Claim());
    At(86400);
    DailyGift gift = DailyGift::Instance();
    EXPECT_TRUE(gift.IsAvailable());
    EXPECT_EQ(gift.OpenTime, 0);
    gift.Open();
    EXPECT_EQ(DailyGift::Instance().OpenTime, 1);
    EXPECT_EQ(DailyGift::Instance().firstOpen.day, 2);
}

TEST_F(DailyGiftTest, TheCountdownText) {
    // At most two units are shown and the rest is dropped, not rounded: 3725 s is 1 h 2 min 5 s
    // and reads "1h 2m". A zero second unit stays, as in "1h 0m".
    const std::pair<int, const char*> cases[] = {{3725, "1h 2m"}, {3600, "1h 0m"}, {125, "2m 5s"},
                                                 {60, "1m 0s"},   {42, "42s"},     {0, "0s"}};
    for (auto [seconds, text] : cases)
        EXPECT_EQ(DailyGift::FormatCountdown(seconds), text) << seconds;
}

TEST_F(DailyGiftTest, TheRecordIsSavedInItsMemberOrder) {
    ASSERT_TRUE(Claim());
    const std::string text = PlayerPrefs::GetString("DailyGift", "");
    const size_t first = text.find("\"firstOpen\""), second = text.find("\"secondOpen\""),
                 third = text.find("\"thirdOpen\""), count = text.find("\"OpenTime\":1");
    // Only the last key needs its own check: find answers npos, the largest size_t, for a missing
    // key, so a missing earlier one fails one of the order comparisons below.
    ASSERT_NE(count, std::string::npos) << text;
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_LT(third, count);
    EXPECT_NE(text.find(R"("firstOpen":{"day":1,"month":3,"year":2027,"second":0,"minute":0,"hour":12})"),
              std::string::npos)
        << text;
}

TEST_F(DailyGiftTest, ASavedTextThatIsNoRecordGivesANewCycle) {
    struct Case {
        const char* text;
        bool logged;
    };
    // The empty text, "{}" and "xy" start a new cycle silently, while the longer unreadable texts
    // must also log a line.
    const Case cases[] = {{"", false},
                          {"{}", false},
                          {"xy", false},
                          {"not a record", true},
                          {R"({"OpenTime":"two"})", true},
                          {R"([1,2,3])", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlayerPrefs::SetString("DailyGift", c.text);
        // Created anew for each case and just before the read, so a line logged by an earlier case
        // cannot satisfy this one.
        testsupport::LogCapture log;
        DailyGift gift = DailyGift::Instance();
        EXPECT_EQ(gift.OpenTime, 0);
        EXPECT_TRUE(gift.IsAvailable());
        if (c.logged)
            EXPECT_THAT(log, Logged(HasSubstr("DailyGift: the saved record is not readable")));
        else
            EXPECT_THAT(log, Not(Logged(HasSubstr("DailyGift"))));
        // Nothing is written until a gift is opened.
        EXPECT_EQ(PlayerPrefs::GetString("DailyGift", ""), c.text);
    }
}

// A count of 7 fits no step of the three-gift cycle, so Open treats this gift as the first: the
// count becomes 1 and firstOpen takes the current clock.
TEST_F(DailyGiftTest, ADamagedCountStartsANewCycleWithThisGift) {
    PlayerPrefs::SetString("DailyGift", R"({"OpenTime":7})");
    DailyGift gift = DailyGift::Instance();
    gift.Open();
    DailyGift saved = DailyGift::Instance();
    EXPECT_EQ(saved.OpenTime, 1);
    EXPECT_EQ(saved.firstOpen.hour, 12);
    EXPECT_EQ(saved.firstOpen.year, 2027);
    EXPECT_FALSE(saved.IsAvailable()) << "the second gift waits its 5 minutes";
}

}  // namespace
