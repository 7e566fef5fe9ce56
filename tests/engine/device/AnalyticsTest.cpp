/*
 * Checks the desktop analytics service through the file it writes, one JSON object per line, and
 * through its start-up check. Events and user properties go in by plain calls and are read back
 * from the data folder. Timestamps follow the wall clock, which the test moves by hand, while the
 * check counts frame time.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Reflect.h"
#include "engine/device/DesktopAnalytics.h"
#include "engine/device/Registry.h"
#include "engine/time/WallClock.h"
#include "tests/engine/device/DeviceTest.h"
#include "tests/support/LogCapture.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using testsupport::LogCapture;
using testsupport::LoggedText;

namespace engine::device {
namespace {

using testing::DeviceTest;
namespace fs = std::filesystem;

std::vector<Json> ReadLines(const fs::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off a bad line gives a discarded value instead of a throw. It is
        // still added, so line counts and indexes stay true.
        Json j = Json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << line;
        lines.push_back(j);
    }
    return lines;
}

class AnalyticsTest : public DeviceTest {};

TEST_F(AnalyticsTest, EventsAndPropertiesAreJsonLinesWithTypedParametersInOrder) {
    IAnalytics& analytics = Registry::Get<IAnalytics>();
    analytics.LogEvent("tap_to_play");
    analytics.LogEvent("ad_impression_mediation", {{"ad_platform", "mediation"},
                                                   {"ad_source", "desktop"},
                                                   {"value", 0.0125},
                                                   {"coin", 40},
                                                   {"big", int64_t{1} << 40},
                                                   {"quoted", "say \"hi\"\nbye"}});
    analytics.SetUserProperty("current_level", "7");
    // 90 seconds on from 12:00:00 gives the 12:01:30 expected in the last line.
    WallClock::Jump(90);
    // While collection is off, events and properties are thrown away, not kept for later: turning
    // it on again brings neither back, so the file has four lines.
    analytics.SetCollectionEnabled(false);
    analytics.LogEvent("dropped");
    analytics.SetUserProperty("dropped", "x");
    analytics.SetCollectionEnabled(true);
    analytics.LogEvent("level_win_007");

    std::vector<Json> lines = ReadLines(dataFolder() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(
        lines[0],
        Json::parse(R"({"time":"2026-03-01T12:00:00","kind":"event","name":"tap_to_play","params":{}})"));
    const Json& params = lines[1]["params"];
    // Comparing the text is stricter than comparing values: 40 and 40.0 are equal as JSON numbers
    // but are written differently. The big value, 2 to the 40th, shows that integers past 32 bits
    // survive.
    EXPECT_EQ(params.dump(), Json::parse(R"({"ad_platform":"mediation","ad_source":"desktop","value":0.0125,
        "coin":40,"big":1099511627776,"quoted":"say \"hi\"\nbye"})")
                                 .dump());
    EXPECT_TRUE(params["coin"].is_number_integer());
    EXPECT_TRUE(params["value"].is_number_float());
    EXPECT_EQ(lines[2], Json::parse(R"({"time":"2026-03-01T12:00:00","kind":"user_property",
        "name":"current_level","value":"7"})"));
    EXPECT_EQ(lines[3]["name"], "level_win_007");
    EXPECT_EQ(lines[3]["time"], "2026-03-01T12:01:30");
}

TEST_F(AnalyticsTest, StartUpCheckEndsInTheFirstFrameAfterItsTimeOnTheFrameClock) {
    struct Case {
        bool available;
        ServiceStatus expected;
    };
    for (Case c : {Case{true, ServiceStatus::Available}, Case{false, ServiceStatus::Unavailable}}) {
        DesktopAnalyticsSettings settings;
        settings.checkSeconds = 0.5;
        settings.available = c.available;
        DesktopAnalytics analytics(dataFolder() / "a.jsonl", settings);
        // A full second passes here, twice the check time, and must not count towards it.
        Step(60);
        EXPECT_EQ(analytics.Status(), ServiceStatus::Checking);  // nothing runs before StartCheck
        analytics.StartCheck();
        analytics.StartCheck();  // a second call does not start the wait again
        // The wait of 0.5 s is 30 frames: after 29 the check is still open, and the next one ends
        // it.
        Step(29);
        EXPECT_EQ(analytics.Status(), ServiceStatus::Checking);
        Step();
        EXPECT_EQ(analytics.Status(), c.expected);
    }
    // A service dropped while its check still waits lets go of its frame hook.
    DesktopAnalyticsSettings slow;
    // Ten minutes, so the check is certain to be pending when the service is destroyed.
    slow.checkSeconds = 600;
    auto analytics = std::make_unique<DesktopAnalytics>(dataFolder() / "b.jsonl", slow);
    analytics->StartCheck();
    Step();
    EXPECT_EQ(analytics->Status(), ServiceStatus::Checking);
    analytics.reset();
    // If the hook were still registered, this frame would call into the destroyed object.
    Step();
}

TEST_F(AnalyticsTest, UnwritableLogWarnsOnceAndLosesNothingElse) {
    LogCapture log;
    // The parent folder does not exist, so the file cannot be opened.
    DesktopAnalytics analytics(dataFolder() / "missing" / "analytics.jsonl");
    analytics.LogEvent("one");
    analytics.LogEvent("two");
    EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr("cannot write"))).Times(1));
}

}  // namespace
}  // namespace engine::device
