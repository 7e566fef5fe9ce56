// Runs the real program headless, as CI and players' bug reports do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::RunProgram;
using testsupport::RunResult;

class HeadlessRun : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "content");
        std::ofstream(dir / "content" / "build.json") << R"({"scenes": []})";
    }
    std::string Flags() const {
        return "--headless --content " + (dir / "content").string() + " --data " + (dir / "data").string();
    }
    testsupport::TempFolder dir{"botchase-run"};
};

TEST_F(HeadlessRun, EmptyBuildListRunsAndPrintsItsSummary) {
    RunResult r = RunProgram(Flags() + " --frames 600");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("botchase: 600 frames, 10.00 game seconds, loaded scenes: none"), std::string::npos)
        << r.out;
}

TEST_F(HeadlessRun, PrefsSetThenDumpShowsTypedValues) {
    RunResult set = RunProgram(Flags() +
                               " --frames 1 --prefs-set Gold=int:5 --prefs-set Volume=float:0.5 "
                               "--prefs-set Name=str:Ann --prefs-set Level=3");
    ASSERT_EQ(set.exitCode, 0) << set.out;
    RunResult dump = RunProgram("--prefs-dump --data " + (dir / "data").string());
    ASSERT_EQ(dump.exitCode, 0) << dump.out;
    for (const char* expected :
         {R"("Gold":{"type":"int","value":5})", R"("Name":{"type":"string","value":"Ann"})",
          R"("Level":{"type":"int","value":3})"})
        EXPECT_NE(dump.out.find(expected), std::string::npos) << expected << "\n" << dump.out;
    EXPECT_NE(dump.out.find(R"("Volume":{"type":"float","value":0.5)"), std::string::npos) << dump.out;
}

TEST_F(HeadlessRun, BadFlagsAndBadScriptsFailWithAMessage) {
    RunResult r = RunProgram(Flags() + " --frames x");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("--frames"), std::string::npos);
    std::ofstream(dir / "bad.json") << R"([{"at": 1, "dance": true}])";
    r = RunProgram(Flags() + " --script " + (dir / "bad.json").string());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("unknown step"), std::string::npos) << r.out;
}

}  // namespace
