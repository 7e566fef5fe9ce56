/*
 * Routes the crash sink into two lists and checks what the logger forwards: messages and errors
 * arrive, warnings do not.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/helpers/CrashSink.h"
#include "core/helpers/Logger.h"

namespace {

class LoggerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The text is copied into a string because a view may not outlive the call. Both callbacks
        // point at this fixture, so TearDown must detach them before it is destroyed.
        CrashSink::Set([this](std::string_view m) { lines.emplace_back(m); },
                       [this](std::string_view e) { errors.emplace_back(e); });
    }
    void TearDown() override { CrashSink::Reset(); }
    std::vector<std::string> lines, errors;
};

TEST_F(LoggerTest, MessagesAndErrorsGoToTheCrashSinkAndWarningsAreDropped) {
    Logger::Log("spawn point not on the mesh");
    Logger::LogWarning("ignored");
    Logger::LogError(std::runtime_error("no weapon spawner left"));
    EXPECT_EQ(lines, std::vector<std::string>{"spawn point not on the mesh"});
    EXPECT_EQ(errors, std::vector<std::string>{"no weapon spawner left"});
}

}  // namespace
