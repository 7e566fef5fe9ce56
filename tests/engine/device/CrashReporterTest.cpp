/*
 * Checks the way from a log message or exception to the crash report. A sink installed in the
 * engine log forwards errors to whichever reporter the registry holds, and helper functions send
 * messages and exceptions directly. The desktop reporter writes JSON lines to a file that the
 * tests read back; a test double keeps its messages in lists. Sinks are known by a number, and the
 * fixture removes one that a test leaves installed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/base/Reflect.h"
#include "engine/device/CrashLogSink.h"
#include "engine/device/DesktopCrashReporter.h"
#include "engine/device/Registry.h"
#include "engine/device/TestCrashReporter.h"
#include "engine/store/DataFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldTest.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::LogCapture;
using testsupport::LoggedAtLeast;
using testsupport::LoggedText;
#include "engine/time/WallClock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace engine::device {
namespace {

namespace fs = std::filesystem;

std::vector<Json> ReadJsonLines(const fs::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // A line that does not parse fails the test but still takes its place in the result, so
        // indexes keep matching the file.
        Json j = Json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << line;
        lines.push_back(j);
    }
    return lines;
}

class CrashReporterTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        UseDevices();
        UseDataFolder();
        // Reads sink when the test ends, not now, so it sees the number a test stores later.
        AtTearDown([this] {
            if (sink != 0) RemoveCrashLogSink(sink);
        });
    }
    TestCrashReporter& UseTestReporter() {
        auto reporter = std::make_unique<TestCrashReporter>();
        TestCrashReporter& ref = *reporter;
        // The registry takes ownership; the reference returned points to the same heap object and
        // serves for reading what arrived.
        Registry::Set<ICrashReporter>(std::move(reporter));
        return ref;
    }
    // 0 stands for no sink installed.
    int sink = 0;
};

TEST_F(CrashReporterTest, DesktopReporterWritesOneJsonLinePerCall) {
    WallClock::StartAt(DateTime::FromLocalSeconds(1772366400));  // 2026-03-01 12:00:00
    ICrashReporter& reporter = Registry::Get<ICrashReporter>();
    reporter.Log("started");
    reporter.Log("two\nlines with \"quotes\"");
    // The length is given by hand: 4 + 1 + 5 = 10 bytes, the fifth of which is not valid UTF-8. It
    // must come back as the replacement character, with the line still valid JSON.
    reporter.Log(std::string("bad \xff utf8", 10));
    reporter.SetUserId("player-7");
    reporter.SetCustomKey("level", "3");
    reporter.SetCustomKey("role", "NextBot");
    reporter.RecordException("null reference in SpawnCharacter");
    reporter.Log("after");

    std::vector<Json> lines = ReadJsonLines(dataFolder() / "crash.log");
    // Eight calls give five lines: the user id and the two keys write nothing themselves and only
    // show up on the exception.
    ASSERT_EQ(lines.size(), 5u);
    for (const Json& line : lines) {
        // The fixture's fixed wall clock, as a headless run has it: no system time gets in.
        EXPECT_EQ(line["time"], "2026-03-01T12:00:00.000Z");
    }
    EXPECT_EQ(lines[0]["kind"], "log");
    EXPECT_EQ(lines[0]["message"], "started");
    EXPECT_EQ(lines[1]["message"], "two\nlines with \"quotes\"");
    EXPECT_EQ(lines[2]["message"], "bad \ufffd utf8");
    EXPECT_EQ(lines[3]["kind"], "exception");
    EXPECT_EQ(lines[3]["message"], "null reference in SpawnCharacter");
    EXPECT_EQ(lines[3]["user"], "player-7");
    EXPECT_EQ(lines[3]["keys"], Json::parse(R"({"level":"3","role":"NextBot"})"));
    // Keys go with the exception and not with the plain log line after it, even though they are
    // still set.
    EXPECT_FALSE(lines[4].contains("keys"));
    EXPECT_FALSE(lines[0].contains("user"));

    // Out of a headless run the time is the system's, to the millisecond.
    WallClock::UseSystem();
    reporter.Log("in play");
    lines = ReadJsonLines(dataFolder() / "crash.log");
    ASSERT_EQ(lines.size(), 6u);
    // Ten characters of date, the T, twelve of time with milliseconds and the Z make 24.
    EXPECT_EQ(lines[5]["time"].get<std::string>().size(), 24u);  // 2027-01-01T12:00:00.123Z
    EXPECT_NE(lines[5]["time"], "2026-03-01T12:00:00.000Z");
}

TEST_F(CrashReporterTest, DesktopReporterStartsANewFileWhenTheOldOneIsFull) {
    DesktopCrashReporter reporter(dataFolder() / "crash.log");
    std::string message(64 * 1024, 'm');
    // The division rounds down, so two more messages take the text alone past the limit by over
    // one message, whatever the limit is. A second file is therefore certain.
    size_t lines = DesktopCrashReporter::kMaxBytes / message.size() + 2;
    for (size_t i = 0; i < lines; ++i)
        reporter.Log(message);
    // Neither file may pass the limit, so the change of file has to come before the line that
    // would not fit.
    EXPECT_LE(fs::file_size(dataFolder() / "crash.log"), DesktopCrashReporter::kMaxBytes);
    EXPECT_LE(fs::file_size(dataFolder() / "crash.log.1"), DesktopCrashReporter::kMaxBytes);
    // The two files together hold every message, so none is lost at the change.
    EXPECT_EQ(
        ReadJsonLines(dataFolder() / "crash.log").size() + ReadJsonLines(dataFolder() / "crash.log.1").size(),
        lines);
}

TEST_F(CrashReporterTest, SinkForwardsErrorsButNotWarningsOrInfo) {
    TestCrashReporter& reporter = UseTestReporter();
    sink = InstallCrashLogSink();
    Log::Info("loading level 3");
    Log::Warning("texture missing");
    Log::Error("no weapon spawner left");
    Errors::Report("BotController.Update", "index out of range");
    // A reported error arrives as one text, with the place in front of the message.
    EXPECT_EQ(reporter.logs, (std::vector<std::string>{"no weapon spawner left",
                                                       "BotController.Update threw: index out of range"}));
    // Errors that come by way of the log count as messages, never as exceptions.
    EXPECT_TRUE(reporter.exceptions.empty());

    RemoveCrashLogSink(sink);
    // Keeps the teardown from removing the same sink a second time.
    sink = 0;
    Log::Error("after removal");
    EXPECT_EQ(reporter.logs.size(), 2u);
}

TEST_F(CrashReporterTest, MessagesSentToTheReporterArriveOnceEvenWithTheEngineLogOff) {
    TestCrashReporter& reporter = UseTestReporter();
    // Installed on purpose: the exception helpers also log at error level, which the sink would
    // normally forward, so each text could arrive twice.
    sink = InstallCrashLogSink();
    LogCapture log;
    SendToCrashReporter("position (1, 0, 2) far from the mesh");
    SendExceptionToCrashReporter("bad role data");
    SendExceptionToCrashReporter(std::make_exception_ptr(std::runtime_error("missing template")));
    // Only the plain message is here. The two exceptions were logged as errors too, yet the sink
    // did not add them to this list.
    EXPECT_EQ(reporter.logs, (std::vector<std::string>{"position (1, 0, 2) far from the mesh"}));
    // The second text is the what() of the exception held by the pointer.
    EXPECT_EQ(reporter.exceptions, (std::vector<std::string>{"bad role data", "missing template"}));
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Info, HasSubstr("far from the mesh"))));
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Error, HasSubstr("bad role data"))));

    // The game switches the engine log off at start; its own messages still reach the report.
    Log::SetEnabled(false);
    SendToCrashReporter("while off");
    EXPECT_EQ(reporter.logs.back(), "while off");
}

TEST_F(CrashReporterTest, SinkWithTheDesktopReporterWritesTheCrashLog) {
    sink = InstallCrashLogSink();
    Log::Error("first failure");
    Log::Warning("dropped");
    std::vector<Json> lines = ReadJsonLines(dataFolder() / "crash.log");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["message"], "first failure");

    // The sink finds nothing after a reset and drops the message; it never makes a reporter.
    Registry::Reset();
    // The sink looks for the reporter when a message comes, so a reset after its installation
    // takes effect at once.
    Log::Error("nowhere to go");
    // Find only looks and returns null when there is none, so the check itself does not create a
    // reporter.
    EXPECT_EQ(Registry::Find<ICrashReporter>(), nullptr);
}

TEST_F(CrashReporterTest, UnwritableCrashLogWarnsOnceOutsideTheSink) {
    // The folder is missing, so each write by this reporter fails.
    Registry::Set<ICrashReporter>(
        std::make_unique<DesktopCrashReporter>(dataFolder() / "no-such" / "crash.log"));
    sink = InstallCrashLogSink();
    LogCapture log;
    Log::Error("inside the sink");  // must neither hang nor warn from inside the log
    EXPECT_THAT(log.lines(), Not(Contains(LoggedAtLeast(LogLevel::Warning, HasSubstr("cannot write")))));
    Registry::Get<ICrashReporter>().Log("direct");
    Registry::Get<ICrashReporter>().Log("direct again");
    // The silent failure inside the sink did not use up the warning: the first direct call gives
    // it, and the second adds none.
    EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr("cannot write"))).Times(1));
}

}  // namespace
}  // namespace engine::device
