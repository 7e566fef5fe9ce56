// The side quests through the real program, headless on the game's own content: a saved
// record picks the level (and the remembered quest and win counters), an injected script
// plays it, and what happened is read back from the saved keys and the developer log.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Reflect.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"
#include "world/LetterQuest.h"

namespace {

using testsupport::RunProgram;
using testsupport::RunResult;

class QuestRun : public ::testing::Test {
  protected:
    // Runs a fresh data folder on the first normal level shown as `displayLevel`, with the
    // script's steps and extra flags (further saved keys).
    RunResult Run(int displayLevel, const std::string& steps, double seconds, const std::string& flags) {
        return RunWith(steps, seconds,
                       "--prefs-set 'DataLevel=str:{\"level\":1,\"levelType\":2,"
                       "\"levelCountToBonus\":5,\"bonusStepInterstitialIndex\":0,\"bonusLevelIndex\":0,"
                       "\"displayLevel\":" +
                           std::to_string(displayLevel) + ",\"isKeyCollected\":false}' " + flags);
    }
    // Runs the data folder as it is (a fresh one starts the first tutorial level).
    RunResult RunWith(const std::string& steps, double seconds, const std::string& flags) {
        std::ofstream(folder.path() / "script.json") << steps;
        return RunProgram("--headless --seed 3 --log debug --data " + (folder.path() / "data").string() +
                          " --script " + (folder.path() / "script.json").string() + " --seconds " +
                          std::to_string(seconds) + " --prefs-set showGDPR=1 " + flags);
    }
    // A saved key's value, from --prefs-dump (null when absent).
    engine::Json Saved(const std::string& key) {
        RunResult dump = RunProgram("--prefs-dump --data " + (folder.path() / "data").string());
        engine::Json all = engine::Json::parse(dump.out, nullptr, false);
        if (all.is_discarded() || !all.contains(key)) return nullptr;
        return all[key]["value"];
    }
    int DisplayLevel() {
        engine::Json record = engine::Json::parse(Saved("DataLevel").get<std::string>(), nullptr, false);
        return record.is_discarded() ? -1 : record.value("displayLevel", -1);
    }
    // The lines of a run's output that carry `what`, in order.
    static std::vector<std::string> Lines(const std::string& out, const std::string& what) {
        std::vector<std::string> found;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);)
            if (line.find(what) != std::string::npos) found.push_back(line);
        return found;
    }
    testsupport::TempFolder folder;
};

constexpr const char* kPlay = R"({"at": 6.5, "tap": "UiController/UiMainLobby/BtnPlay"})";

// Script steps that turn the first-person view with look drags on the right half of the screen,
// as a finger would: the view turns by the camera settings (content/Data/CameraConfig.json,
// 3.6 degrees of yaw and 1.85 of pitch per hundredth of the 1280 x 720 screen). It keeps the
// view's yaw and pitch from a known start (a fresh player faces north, level).
struct LookScript {
    static constexpr double kYawPerPixel = 3.6 * 100 / 1280;
    static constexpr double kPitchPerPixel = 1.85 * 100 / 720;
    static constexpr double kEye = 1.62;  // the eye's height over the player's feet

    std::string steps;
    double at = 0;
    double yaw = 0, pitch = 0;

    void Step(const std::string& step) { steps += ", " + step; }
    void Drag(double dx, double dy) {
        auto touch = [&](const char* phase, double t, double x, double y) {
            Step(R"({"at": )" + std::to_string(t) + R"(, "touch": ")" + phase + R"(", "x": )" +
                 std::to_string(x) + R"(, "y": )" + std::to_string(y) + R"(, "finger": 1})");
        };
        touch("down", at, 960, 360);
        touch("move", at + 0.05, 960 + dx, 360 + dy);
        touch("up", at + 0.1, 960 + dx, 360 + dy);
        at += 0.4;
    }
    // Levels the view, turns to face `target` (x, z) from `from` (x, z) and then looks down at
    // `height` over the floor, so the turn sweeps over the props; then waits `hold` seconds.
    void AimAt(double fromX, double fromZ, double targetX, double targetZ, double height, double hold) {
        if (pitch != 0) Drag(0, -pitch / kPitchPerPixel);
        pitch = 0;
        const double dx = targetX - fromX, dz = targetZ - fromZ;
        const double want = std::atan2(dx, dz) * 180 / M_PI;
        const double turn = std::remainder(want - yaw, 360.0);
        Drag(turn / kYawPerPixel, 0);
        yaw += turn;
        pitch = std::atan2(height - kEye, std::hypot(dx, dz)) * 180 / M_PI;
        Drag(0, pitch / kPitchPerPixel);
        at += hold;
    }
};

// The remembered letter quest on displayed level 6: the first word of the data ("office")
// lies on the level; the player stands on its letters last first, and the line colours exactly
// the letters taken; the last one pays 100 gold on top of what the player held and wins the level.
TEST_F(QuestRun, LettersTakenInReverseColourTheLineThenPayAHundredGoldAndWin) {
    std::string steps = std::string("[") + kPlay;
    const std::string word = "office";
    for (int i = static_cast<int>(word.size()) - 1; i >= 0; --i)
        steps += R"(, {"at": )" + std::to_string(13.0 + 0.5 * (5 - i)) + R"(, "place": "Letter)" +
                 std::to_string(i) + "\"}";
    steps += "]";
    // The gold the player holds just before the last letter (coins picked up where the letters
    // lie count too), from the same run stopped there.
    ASSERT_EQ(Run(6, steps, 15.4, "--prefs-set OldQuest=int:6").exitCode, 0);
    const engine::Json before = Saved("GOLD");
    const int goldBefore = before.is_number_integer() ? before.get<int>() : 0;
    std::filesystem::remove_all(folder.path() / "data");
    RunResult r = Run(6, steps, 20, "--prefs-set OldQuest=int:6");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(Lines(r.out, "[error]").empty()) << r.out;

    std::vector<std::string> expected = {"letter quest: " + LetterQuest::StartText(word)};
    std::vector<int> taken;
    for (int i = static_cast<int>(word.size()) - 1; i > 0; --i) {
        taken.push_back(i);
        expected.push_back("letter quest: " + LetterQuest::ProgressText(word, taken));
    }
    expected.push_back(std::string("letter quest: ") + LetterQuest::DoneText);
    std::vector<std::string> logged;
    for (const std::string& line : Lines(r.out, "letter quest: "))
        logged.push_back(line.substr(line.find("letter quest: ")));
    EXPECT_EQ(logged, expected) << r.out;
    EXPECT_EQ(Saved("GOLD"), goldBefore + LetterQuest::Gold);
    EXPECT_EQ(Saved("OldQuest"), -1);
    EXPECT_EQ(DisplayLevel(), 7);
}

// The computer quest after four wins on displayed level 3: a 90 s clock; the player hides in a
// closet, the clock runs out, the bomb kills every character, the level is lost and the win
// counter stays.
TEST_F(QuestRun, AfterFourWinsTheComputerClockRunsOutWhileThePlayerHidesAndTheBombKillsAll) {
    const std::string steps = std::string("[") + kPlay +
                              R"(, {"at": 12.0, "place": "Closet 0"},)"
                              R"( {"at": 12.5, "tap": "UiController/CanvasController/Hide"}])";
    RunResult r = Run(3, steps, 110, "--prefs-set DestroyPC=int:4");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(Lines(r.out, "[error]").empty()) << r.out;
    EXPECT_EQ(Lines(r.out, "computer quest: the clock shows 01:30").size(), 1u) << r.out;
    EXPECT_EQ(Lines(r.out, "computer quest: the clock ran out").size(), 1u) << r.out;
    const std::vector<std::string> bomb = Lines(r.out, "computer quest: the bomb killed");
    ASSERT_EQ(bomb.size(), 1u) << r.out;
    EXPECT_NE(bomb[0].find("; 0 still alive"), std::string::npos) << bomb[0];
    EXPECT_EQ(Saved("DestroyPC"), 4);
    EXPECT_EQ(DisplayLevel(), 3);
}

// Without an earlier win the computer quest shows no clock and never times out.
TEST_F(QuestRun, WithoutAWinTheComputerQuestHasNoClockAndNoTimeOut) {
    RunResult r = Run(3, std::string("[") + kPlay + "]", 110, "--prefs-set DestroyPC=int:0");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(Lines(r.out, "computer quest: no clock").size(), 1u) << r.out;
    EXPECT_TRUE(Lines(r.out, "computer quest: the clock ran out").empty()) << r.out;
    EXPECT_EQ(Saved("DestroyPC"), 0);
}

// The remembered kill quest after two wins on displayed level 6: 120 s to defeat five; the
// player hides, loses with about 35 s left and revives through a video: the clock restarts at
// 60 s and the quest line is shown again.
TEST_F(QuestRun, AKillQuestLostWithLittleTimeLeftRevivesWithAMinuteOnTheClock) {
    const std::string steps = std::string("[") + kPlay +
                              R"(, {"at": 12.0, "place": "Closet 0"},)"
                              R"( {"at": 12.5, "tap": "UiController/CanvasController/Hide"},)"
                              R"( {"at": 95.0, "match": "lose"},)"
                              R"( {"at": 96.5, "tap": "UiController/UiLose/BtnRevive"}])";
    RunResult r = Run(6, steps, 110, "--ads-fill 1 --prefs-set OldQuest=int:4 --prefs-set KillQuest=int:2");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(Lines(r.out, "[error]").empty()) << r.out;
    EXPECT_EQ(Lines(r.out, "kill quest: DEFEAT 5 ENEMIES IN 120 SECONDS").size(), 2u) << r.out;
    const std::vector<std::string> revive = Lines(r.out, "kill quest: revived with ");
    ASSERT_EQ(revive.size(), 1u) << r.out;
    EXPECT_NE(revive[0].find("the clock shows 01:00"), std::string::npos) << revive[0];
    EXPECT_TRUE(Lines(r.out, "TIME'S UP").empty()) << r.out;
    EXPECT_EQ(Saved("KillQuest"), 2);
}

// A fresh progression starts on the first tutorial level with the plant quest once a touch
// closes the controls overlay. Stood in the training hall (the walk there is the tutorial's),
// the player aims with look drags and the gun fires at what the crosshair meets: the vase
// counts for nothing, each of the seven plants fills the bar by a seventh, and the exit
// elevator, looked at, then wins the level.
TEST_F(QuestRun, TheShootingTutorialBreaksThePotForNothingThenTheSevenPlantsAndTheExitWins) {
    LookScript look;
    look.steps = std::string("[") + kPlay;
    look.Step(R"({"at": 11.0, "touch": "down", "x": 1000, "y": 400, "finger": 1})");
    look.Step(R"({"at": 11.1, "touch": "up", "x": 1000, "y": 400, "finger": 1})");
    look.Step(R"({"at": 12.0, "place": "Spawn 1 room"})");  // (14, 20)
    look.at = 12.5;
    look.AimAt(14, 20, 12, 17, 0.35, 1.5);  // the vase
    for (auto [x, z] : {std::pair{14, 14}, {18, 16}, {22, 14}, {10, 16}})
        look.AimAt(14, 20, x, z, 0.6, 1.5);
    look.Step(R"({"at": )" + std::to_string(look.at) + R"(, "place": "Spawn 0 room"})");  // (2, 21)
    look.at += 0.5;
    for (auto [x, z] : {std::pair{4, 19}, {0, 16}, {-4, 19}})
        look.AimAt(2, 21, x, z, 0.6, 1.5);
    // Just south of the exit elevator's doors, facing them.
    look.Step(R"({"at": )" + std::to_string(look.at) + R"(, "place": "Collectibles/Spawner 0 line/End"})");
    look.at += 0.5;
    look.AimAt(23, 20, 22, 21.5, LookScript::kEye, 3);
    look.steps += "]";
    RunResult r = RunWith(look.steps, look.at + 2, "");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(Lines(r.out, "[error]").empty()) << r.out;

    std::vector<std::string> expected = {"plant quest: BREAK ALL PLANTS IN THE OFFICE",
                                         "plant quest: 'Vase 8' is no plant of the quest; 0 of 7 broken"};
    for (int i = 1; i <= 7; ++i)
        expected.push_back("plant quest: " + std::to_string(i) + " of 7 plants broken");
    expected.push_back("plant quest: ALL PLANT DESTROYED");
    std::vector<std::string> logged;
    for (const std::string& line : Lines(r.out, "plant quest: "))
        logged.push_back(line.substr(line.find("plant quest: ")));
    EXPECT_EQ(logged, expected) << r.out;
    EXPECT_EQ(DisplayLevel(), 2) << r.out;
}

}  // namespace
