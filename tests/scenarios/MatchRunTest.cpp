// Whole matches of the real program headless on the game's own content: every level's match
// runs without an error of its own, and a run without a network freezes behind the notice
// until a script step brings the network back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::RunProgram;
using testsupport::RunResult;

// Types (and the fields that point at them) that content already names but the game does not
// have yet; their load errors are expected until they are built.
const char* const kPending[] = {"BreakableObject",
                                "CribController",
                                "CollectibleSpawnerManager",
                                "DirectSpawner",
                                "WeaponPickerManager",
                                "WeaponPickerDirectSpawner",
                                "StartTuts",
                                "MoveTuts",
                                "JumpTuts",
                                "BabyTuts",
                                "collectibleSpawnerManager",
                                "weaponPickerManager",
                                "not built yet"};

bool IsPending(const std::string& line) {
    for (const char* name : kPending)
        if (line.find(name) != std::string::npos) return true;
    return false;
}

// The game seconds of a run's summary line ("botchase: N frames, S game seconds, ...").
double GameSeconds(const std::string& out) {
    size_t at = out.find(" frames, ");
    if (at == std::string::npos) return -1;
    return std::stod(out.substr(at + 9));
}

class MatchRun : public ::testing::Test {
  protected:
    // A run on a fresh data folder with consent given and the record on that level.
    RunResult Run(const std::string& steps, double seconds, int levelType, int level,
                  const std::string& flags) {
        std::filesystem::remove_all(dir / "data");
        std::ofstream(dir / "script.json") << steps;
        return RunProgram("--headless --seed 3 --data " + (dir / "data").string() + " --script " +
                          (dir / "script.json").string() + " --seconds " + std::to_string(seconds) +
                          " --prefs-set showGDPR=1 --prefs-set 'DataLevel=str:{\"level\":" +
                          std::to_string(level) + ",\"levelType\":" + std::to_string(levelType) +
                          ",\"levelCountToBonus\":5,\"bonusStepInterstitialIndex\":0,\"bonusLevelIndex\":0,"
                          "\"displayLevel\":6,\"isKeyCollected\":false}' " +
                          flags);
    }
    testsupport::TempFolder dir{"botchase-match"};
};

constexpr const char* kPlay = R"([{"at": 6.5, "tap": "UiController/UiMainLobby/BtnPlay"}])";

TEST_F(MatchRun, EveryNormalLevelAndTheBonusLevelPlayWithoutErrorsOrWarnings) {
    struct Level {
        int type, level;
        const char* scene;
    };
    const Level levels[] = {{2, 1, "Office1"}, {2, 2, "House1"},  {2, 3, "Office2"}, {2, 4, "House3"},
                            {2, 5, "Tower3"},  {2, 6, "Office3"}, {2, 7, "House2"},  {2, 8, "Tower1"},
                            {2, 9, "Tower2"},  {0, 1, "Bonus1"}};
    for (const Level& l : levels) {
        SCOPED_TRACE(l.scene);
        RunResult r = Run(kPlay, 60, l.type, l.level, "--log warning");
        ASSERT_EQ(r.exitCode, 0) << r.out;
        EXPECT_NE(r.out.find(std::string("loaded scenes: Master, ") + l.scene), std::string::npos) << r.out;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            const bool logged = line.rfind("[error]", 0) == 0 || line.rfind("[warning]", 0) == 0;
            EXPECT_FALSE(logged && !IsPending(line)) << line;
        }
    }
}

TEST_F(MatchRun, WithoutANetworkTheGameWaitsBehindTheNoticeUntilTheNetworkIsBack) {
    // Checks every 10 s of real time from the master scene's start: the one at 10 s finds no
    // network (play began at about 10.5 s), the one at 20 s finds it back.
    RunResult r = Run(R"([{"at": 6.5, "tap": "UiController/UiMainLobby/BtnPlay"},
                          {"at": 15.0, "network": true}])",
                      26, 2, 1, "--offline --log info");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const size_t frozen = r.out.find("PopupNoInternet: no network");
    const size_t back = r.out.find("PopupNoInternet: the network is back");
    ASSERT_NE(frozen, std::string::npos) << r.out;
    ASSERT_NE(back, std::string::npos) << r.out;
    EXPECT_LT(frozen, back);
    // Game time stood still for the ten seconds between the two checks and ran otherwise.
    const double played = GameSeconds(r.out);
    EXPECT_GT(played, 14.5) << r.out;
    EXPECT_LT(played, 17.0) << r.out;

    // Never back: frozen from the first check to the end of the run.
    RunResult never = Run(kPlay, 26, 2, 1, "--offline --log info");
    ASSERT_EQ(never.exitCode, 0) << never.out;
    EXPECT_EQ(never.out.find("the network is back"), std::string::npos) << never.out;
    EXPECT_LT(GameSeconds(never.out), 11.0) << never.out;
}

// Every file under root, by its path inside root, with its bytes.
std::map<std::string, std::string> ReadTree(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[std::filesystem::relative(entry.path(), root).string()] =
            std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

TEST_F(MatchRun, TwoRunsWithTheSameInputsWriteTheSameFilesAndLog) {
    // The analytics check, the remote configuration's fetch and the navigation bake once
    // depended on real time; a whole match at the most detailed log level shows any of it.
    struct Run {
        RunResult result;
        std::map<std::string, std::string> files;
    };
    std::vector<Run> runs;
    for (int i = 0; i < 2; ++i) {
        RunResult r = this->Run(kPlay, 60, 2, 1, "--now 2026-06-01T12:00:00 --log trace");
        ASSERT_EQ(r.exitCode, 0) << r.out;
        runs.push_back({r, ReadTree(dir / "data")});
    }
    EXPECT_EQ(runs[0].result.out, runs[1].result.out);
    ASSERT_TRUE(runs[0].files.count("analytics.jsonl")) << "the match wrote no analytics";
    ASSERT_TRUE(runs[0].files.count("prefs.db"));
    ASSERT_EQ(runs[0].files.size(), runs[1].files.size());
    for (const auto& [name, bytes] : runs[0].files) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(runs[1].files.count(name));
        EXPECT_TRUE(bytes == runs[1].files.at(name))
            << bytes.size() << " bytes against " << runs[1].files.at(name).size();
    }
}

}  // namespace
