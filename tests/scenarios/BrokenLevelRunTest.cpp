// A level file that does not load (damaged, or dropped by a content update) never leaves the
// player without a lobby: the normal track's first level stands in for it, and the saved record
// stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::RunProgram;
using testsupport::RunResult;

TEST(BrokenLevelRun, ALevelThatDoesNotLoadIsReplacedByTheFirstNormalLevel) {
    testsupport::TempFolder dir{"botchase-broken-level"};
    std::filesystem::copy(BOTCHASE_CONTENT_DIR, dir / "content", std::filesystem::copy_options::recursive);
    std::ofstream(dir / "script.json") << R"([{"at": 0.5, "tap": "PopupGDPR/BtnAgree"}])";
    auto run = [&] {
        return RunProgram("--headless --seconds 12 --log info --content " + (dir / "content").string() +
                          " --data " + (dir / "data").string() + " --script " +
                          (dir / "script.json").string());
    };
    // A new player starts on the first tutorial level.
    std::ofstream(dir / "content" / "Scenes" / "Levels" / "Tutorial1.json") << "{ damaged";
    RunResult r = run();
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(
        r.out.find(
            "the level Scenes/Levels/Tutorial1 did not load; playing Scenes/Levels/Office1 in its place"),
        std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Finish loading!!!"), std::string::npos) << "the lobby comes";
    EXPECT_NE(r.out.find("loaded scenes: Master, Office1"), std::string::npos) << r.out;
    RunResult dump = RunProgram("--prefs-dump --data " + (dir / "data").string());
    EXPECT_NE(dump.out.find(R"(\"levelType\":1)"), std::string::npos) << "still the tutorial's record\n"
                                                                      << dump.out;

    // With the stand-in damaged too there is nothing to play: said, not a crash.
    std::ofstream(dir / "content" / "Scenes" / "Levels" / "Office1.json") << "[";
    r = run();
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("the level Scenes/Levels/Office1 did not load, and no other level stands in"),
              std::string::npos)
        << r.out;
}

}  // namespace
