// Two starts of the game program on one data folder, an hour apart: the desktop notifications
// hold both channels and one open-app reminder, a day after the latest start.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/time/WallClock.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using Json = nlohmann::json;

// Runs the game program twice against one temporary data folder and reads back what it saved. Each
// pass makes a headless run with a fixed clock, then starts the program again to dump the
// preferences, and checks the notification state found there. The second pass works on the first
// one's data, so a reminder left over from the first start would make the item count two.
int64_t At(const char* when) {
    engine::DateTime t;
    EXPECT_TRUE(engine::DateTime::Parse(when, t));
    return t.ToLocalSeconds();
}

TEST(NotificationsRun, EachStartLeavesOneOpenAppReminderADayAhead) {
    const testsupport::TempFolder tmp{"botchase-notifications-run"};
    const std::filesystem::path dir = tmp.path();
    const std::string data = "--data '" + dir.string() + "' --content '" BOTCHASE_CONTENT_DIR "'";
    auto state = [&] {
        testsupport::RunResult dump = testsupport::RunProgram(data + " --prefs-dump --log off");
        EXPECT_EQ(dump.exitCode, 0) << dump.out;
        Json prefs = Json::parse(dump.out, nullptr, false);
        EXPECT_TRUE(prefs.contains("device.notifications")) << dump.out;
        // The preference value is a string that itself holds JSON, so it takes a second parse.
        return Json::parse(prefs["device.notifications"]["value"].get<std::string>());
    };
    for (const char* now : {"2027-01-03T09:00:00", "2027-01-03T10:00:00"}) {
        SCOPED_TRACE(now);
        testsupport::RunResult run =
            testsupport::RunProgram(data + " --headless --seconds 1 --log off --now " + now);
        ASSERT_EQ(run.exitCode, 0) << run.out;
        Json s = state();
        EXPECT_TRUE(s["channels"].contains("channel_lucky"));
        EXPECT_TRUE(s["channels"].contains("channel_open_app"));
        ASSERT_EQ(s["items"].size(), 1u) << s.dump();
        EXPECT_EQ(s["items"][0]["channel"], "channel_open_app");
        // The first pass expects 2027-01-04 at 09:00 and the second expects 10:00 that day, both
        // in local seconds as At gives them.
        EXPECT_EQ(s["items"][0]["fireTime"].get<int64_t>(), At(now) + 24 * 60 * 60);
        EXPECT_EQ(s["items"][0]["delivered"], false);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
