// The game program headless on its tutorial levels, played by an injected script of taps and
// touches: the hints and the controls overlay come and go in the order the tutorial plays
// them, read back from the run's log.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Empty when the lines come in this order (others may come between); else the first missing.
std::string MissingInOrder(const std::string& out, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const std::string& line : lines) {
        at = out.find(line, at);
        if (at == std::string::npos) return line;
        at += line.size();
    }
    return "";
}

class TutorialsRun : public ::testing::Test {
  protected:
    testsupport::RunResult Run(const std::string& script, double seconds) {
        std::ofstream(folder / "script.json") << script;
        return testsupport::RunProgram("--headless --log info --seconds " + std::to_string(seconds) +
                                       " --data '" + (folder / "data").string() +
                                       "' --content '" BOTCHASE_CONTENT_DIR "' --script '" +
                                       (folder / "script.json").string() + "'");
    }
    testsupport::TempFolder folder;
};

constexpr const char* kOverlayShows = "UITutorials: the controls overlay shows";
constexpr const char* kOverlayCloses = "UITutorials: a touch closes the controls overlay";
constexpr const char* kQuestStarts = "side quests: quest 9 starts";
constexpr const char* kStartHint = "StartTuts: the start hint shows";
constexpr const char* kHowToKill = "Tutorial_HowToKill: the hand shows how to kill";
constexpr const char* kHowToKillGone = "Tutorial_HowToKill: the text hides";

TEST_F(TutorialsRun, TheFirstTutorialThenTheSecondPlayedByTouches) {
    // A fresh player starts on the first tutorial at displayed level 1. A look-side touch
    // closes the overlay, a drag on the joystick side moves; lose and revive (free at level
    // 1), go home from the pause screen and play the level again: the overlay is back and
    // its touch starts the quest again. The win leads to the second tutorial.
    testsupport::RunResult first = Run(R"([
        {"at": 0.5, "tap": "PopupGDPR/BtnAgree"},
        {"at": 6.0, "tap": "UiController/UiMainLobby/BtnPlay"},
        {"at": 14.0, "touch": "down", "x": 1000, "y": 360, "finger": 0},
        {"at": 14.1, "touch": "up", "x": 1000, "y": 360, "finger": 0},
        {"at": 15.0, "touch": "down", "x": 200, "y": 200, "finger": 1},
        {"at": 15.2, "touch": "move", "x": 260, "y": 260, "finger": 1},
        {"at": 15.4, "touch": "up", "x": 260, "y": 260, "finger": 1},
        {"at": 17.0, "match": "lose"},
        {"at": 18.0, "tap": "UiController/UiLose/BtnRevive"},
        {"at": 21.0, "tap": "UiController/PauseButton"},
        {"at": 22.0, "tap": "UiController/UIPauseGame/Panel/HomeBtn"},
        {"at": 26.0, "tap": "UiController/UiMainLobby/BtnPlay"},
        {"at": 34.0, "touch": "down", "x": 1000, "y": 360, "finger": 0},
        {"at": 34.1, "touch": "up", "x": 1000, "y": 360, "finger": 0},
        {"at": 37.0, "match": "win"}])",
                                       40);
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_EQ(first.out.find("script: "), std::string::npos) << first.out;
    EXPECT_EQ(MissingInOrder(first.out, {"navigation: baked 'Tutorial1'", kStartHint, kOverlayShows,
                                         kHowToKill, kOverlayCloses, kQuestStarts,
                                         "TutHand: the first move hides the pointing hand", kHowToKillGone,
                                         // revived: back in play
                                         kHowToKill,
                                         // home, and the same level again
                                         "navigation: baked 'Tutorial1'", kStartHint, kOverlayShows,
                                         kOverlayCloses, kQuestStarts, kHowToKillGone, "displayLevel: 2"}),
              "")
        << first.out;
    EXPECT_EQ(Count(first.out, kOverlayShows), 2) << first.out;
    EXPECT_EQ(Count(first.out, kQuestStarts), 2) << "one quest per touch that closed the overlay";
    EXPECT_EQ(Count(first.out, "TutHand: the first move"), 1);
    EXPECT_EQ(Count(first.out, "BabyTuts:"), 0) << "the first tutorial has no baby";

    // Displayed level 2, the second tutorial: the quest starts without the overlay, and the
    // baby hints show.
    testsupport::RunResult second = Run(R"([
        {"at": 6.0, "tap": "UiController/UiMainLobby/BtnPlay"},
        {"at": 14.0, "touch": "down", "x": 1000, "y": 360, "finger": 0},
        {"at": 14.1, "touch": "up", "x": 1000, "y": 360, "finger": 0},
        {"at": 18.0, "match": "lose"}])",
                                        20);
    ASSERT_EQ(second.exitCode, 0) << second.out;
    EXPECT_EQ(second.out.find("script: "), std::string::npos) << second.out;
    EXPECT_EQ(MissingInOrder(second.out, {"navigation: baked 'Tutorial2'", "BabyTuts: the baby hints show",
                                          kStartHint, "side quests: quest"}),
              "")
        << second.out;
    EXPECT_EQ(Count(second.out, kOverlayShows), 0) << second.out;
    EXPECT_EQ(Count(second.out, kOverlayCloses), 0) << second.out;
    EXPECT_EQ(Count(second.out, kHowToKill), 0) << "the second tutorial has no how-to-kill hand";
}

}  // namespace
