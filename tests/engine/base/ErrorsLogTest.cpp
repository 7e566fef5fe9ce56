// Error reports and the logger: where a failure happened, strict mode, and the log switch
// that silences the engine's chatter but never its errors.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"

namespace {

using engine::Errors;
using engine::Log;
using engine::LogLevel;

// Strict mode, the error count and the log's settings are shared by the whole process, so they are
// put back both before and after a test. The sink collects the messages that get through the log's
// filters, in order, for the tests to compare.
class ErrorsAndLog : public ::testing::Test {
  protected:
    void SetUp() override {
        Errors::SetStrict(false);
        Errors::Reset();
        // The text is copied into a string, so the list does not depend on the message once the
        // call is over. The sink captures this fixture and has to be removed before the fixture
        // goes away, which TearDown does first.
        sink_ = Log::AddSink(
            [this](const engine::LogMessage& m) { lines.emplace_back(m.level, std::string(m.text)); });
    }
    void TearDown() override {
        Log::RemoveSink(sink_);
        Log::SetEnabled(true);
        Log::SetLevel(LogLevel::Info);
        Errors::SetStrict(false);
        Errors::Reset();
    }
    std::vector<std::pair<LogLevel, std::string>> lines;

  private:
    int sink_ = 0;
};

TEST_F(ErrorsAndLog, GuardReportsWhereItThrewAndAnswersFalse) {
    EXPECT_TRUE(Errors::Guard("quiet", [] {}));
    EXPECT_FALSE(Errors::Guard("Spawner on 'Level'", [] { throw std::runtime_error("no spawner"); }));
    // An exception that is not a std::exception has no what() to quote, so it is caught separately
    // and reported as unknown.
    EXPECT_FALSE(Errors::Guard("odd", [] { throw 5; }));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, LogLevel::Error);
    EXPECT_EQ(lines[0].second, "Spawner on 'Level' threw: no spawner");
    EXPECT_EQ(lines[1].second, "odd threw: unknown exception");
    EXPECT_EQ(Errors::Count(), 2);
    // Reports are counted in either mode, but they make the run fail only in strict mode.
    EXPECT_FALSE(Errors::Failed()) << "not strict";
}

TEST_F(ErrorsAndLog, StrictModeKeepsTheFirstFailureOnly) {
    Errors::SetStrict(true);
    Errors::Report("first", "one");
    Errors::Report("second", "two");
    EXPECT_TRUE(Errors::Failed());
    // The second report does not replace the first, so the text points at the failure that came
    // before any that may have followed from it.
    EXPECT_EQ(Errors::FirstFailure(), "first threw: one");
    Errors::Reset();
    EXPECT_FALSE(Errors::Failed());
    EXPECT_EQ(Errors::Count(), 0);
}

TEST_F(ErrorsAndLog, SwitchingTheLogOffKeepsErrors) {
    Log::Info("hello");
    Log::SetEnabled(false);
    Log::Info("chatter");
    Log::Warning("careful");
    Log::Error("broken");
    // A report goes out through the same log at Error level, so it passes the switch just as
    // Log::Error does.
    Errors::Report("callback", "failed");
    Log::SetEnabled(true);
    Log::Info("back");
    std::vector<std::string> texts;
    for (auto& [level, text] : lines)
        texts.push_back(text);
    EXPECT_EQ(texts, (std::vector<std::string>{"hello", "broken", "callback threw: failed", "back"}));
}

TEST_F(ErrorsAndLog, AnExplicitLevelStillPassesWhenTheLogIsOff) {
    // The second argument marks the level as asked for. That choice outlives SetEnabled(false):
    // Debug still passes, while Trace lies below the chosen level and is dropped.
    Log::SetLevel(LogLevel::Debug, true);
    Log::SetEnabled(false);
    Log::Debug("asked for");
    Log::Trace("below the level");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].second, "asked for");
}

TEST_F(ErrorsAndLog, LevelsParseByName) {
    LogLevel l = LogLevel::Info;
    EXPECT_TRUE(Log::ParseLevel("warning", l));
    EXPECT_EQ(l, LogLevel::Warning);
    EXPECT_FALSE(Log::ParseLevel("loud", l));
    // A name that does not parse leaves the output alone, so the value from the earlier call is
    // still there.
    EXPECT_EQ(l, LogLevel::Warning);
    EXPECT_STREQ(Log::LevelName(LogLevel::Error), "error");
}

TEST_F(ErrorsAndLog, ASinkThatLogsDoesNotDeadlock) {
    // A sink that reports its own trouble through the log (a crash-log file that cannot be
    // written) must not hang the program.
    bool inner = false;
    // The nested warning comes back to this same sink. The flag is set before logging, and the
    // text is compared too, so the recursion ends after one round. A log that held a plain mutex
    // while calling its sinks would lock up here.
    int id = Log::AddSink([&](const engine::LogMessage& m) {
        if (!inner && m.text == "outer") {
            inner = true;
            Log::Warning("sink trouble");
        }
    });
    Log::Warning("outer");
    Log::RemoveSink(id);
    EXPECT_TRUE(inner);
    bool sawInner = false;
    // The nested message has to reach the fixture's sink as well, not just avoid the hang.
    for (auto& [level, text] : lines)
        sawInner = sawInner || text == "sink trouble";
    EXPECT_TRUE(sawInner);
}

}  // namespace

namespace {

TEST_F(ErrorsAndLog, AThrowingMainThreadTaskIsReportedAndTheOthersRun) {
    Errors::SetStrict(true);
    int ran = 0;
    engine::MainThread::Post([&] { ++ran; });
    engine::MainThread::Post([] { throw std::runtime_error("bad answer"); });
    engine::MainThread::Post([] { throw 3; });
    engine::MainThread::Post([&] { ++ran; });
    // Starting at -1 keeps a Drain that threw from looking like one that returned a count.
    int drained = -1;
    EXPECT_NO_THROW(drained = engine::MainThread::Drain());
    // Tasks that throw count as drained too: 4 were taken from the queue, 2 of them ran to their
    // end and 2 were reported.
    EXPECT_EQ(drained, 4);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(Errors::Count(), 2);
    EXPECT_NE(Errors::FirstFailure().find("bad answer"), std::string::npos) << "strict runs see it";
    EXPECT_EQ(engine::MainThread::Pending(), 0);
}

}  // namespace

namespace {

TEST(MainThreadQueue, TasksPostedFromOtherThreadsAllRunOnTheDrainingThreadInOrder) {
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::vector<int>> seen(kThreads);
    const auto drainer = std::this_thread::get_id();
    bool allOnDrainer = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                engine::MainThread::Post([&, t, i] {
                    // These variables need no lock, because the posted tasks run on the draining
                    // thread. The worker threads do no more than post.
                    allOnDrainer = allOnDrainer && std::this_thread::get_id() == drainer;
                    seen[t].push_back(i);
                });
        });
    int ran = 0;
    // Joining first means that all 800 tasks are queued before the drain, so a single call has to
    // run them all. The order between threads is left open; the order within one thread is checked
    // below.
    for (auto& th : threads)
        th.join();
    ran += engine::MainThread::Drain();
    EXPECT_EQ(ran, kThreads * kEach);
    EXPECT_TRUE(allOnDrainer);
    for (int t = 0; t < kThreads; ++t) {
        // Asserted rather than expected, because the loop below would read past the end of a
        // shorter list.
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i)
            EXPECT_EQ(seen[t][i], i) << "each thread's tasks keep their order";
    }
}

}  // namespace
