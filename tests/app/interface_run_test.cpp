// The real program headless on the game's own content, driven by --script taps on UI paths:
// the lobby's buttons, the settings across a restart, pause, the win and lose screens and the
// rating prompt. What a run did is read back from its saved keys and its log.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "tests/support/RunProgram.h"

#include "engine/base/Reflect.h"

namespace {

using testsupport::RunProgram;
using testsupport::RunResult;

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class InterfaceRun : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("botchase-ui-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Runs the game on its own content with the script's steps (a JSON list) and these flags.
    RunResult Run(const std::string& steps, double seconds, const std::string& flags = "") {
        std::ofstream(dir / "script.json") << steps;
        return RunProgram("--headless --log info --data " + (dir / "data").string() + " --script " +
                          (dir / "script.json").string() + " --seconds " + std::to_string(seconds) + " " +
                          flags);
    }
    // A saved key's value, from --prefs-dump (null when absent).
    engine::Json Saved(const std::string& key) {
        RunResult dump = RunProgram("--prefs-dump --data " + (dir / "data").string());
        engine::Json all = engine::Json::parse(dump.out, nullptr, false);
        if (all.is_discarded() || !all.contains(key)) return nullptr;
        return all[key]["value"];
    }
    // Starts the next run on this displayed level of the normal track.
    static std::string RecordAt(int displayLevel) {
        return "--prefs-set 'DataLevel=str:{\"level\":1,\"levelType\":2,\"levelCountToBonus\":5,"
               "\"bonusStepInterstitialIndex\":0,\"bonusLevelIndex\":0,\"displayLevel\":" +
               std::to_string(displayLevel) + ",\"isKeyCollected\":false}'";
    }
    static constexpr const char* kNothingToTap = "script: nothing to tap";
    std::filesystem::path dir;
};

// Consent at 0.5 s; the loading screen has faded and the first level's lobby is up by 6 s.
constexpr const char* kAgree = R"({"at": 0.5, "tap": "PopupGDPR/BtnAgree"})";

TEST_F(InterfaceRun, LobbyButtonsOpenTheirScreensAndSettingsSurviveARestart) {
    RunResult first = Run(std::string("[") + kAgree + R"(,
        {"at": 6.0, "tap": "UiController/UiMainLobby/BtnLuckySpin"},
        {"at": 6.2, "tap": "UiController/UiMainLobby/BtnSkin"},
        {"at": 6.4, "tap": "UiController/UiMainLobby/BtnShop"},
        {"at": 6.6, "tap": "UiController/UICoin/BtnSetting"},
        {"at": 6.8, "tap": "UISetting/Panel/BtnMusic"},
        {"at": 7.0, "tap": "UISetting/Panel/BtnSound"},
        {"at": 7.2, "tap": "UISetting/Panel/BtnVibrate"},
        {"at": 7.4, "tap": "UISetting/Panel/BtnRateUs"},
        {"at": 7.6, "tap": "UISetting/Panel/BtnClose"},
        {"at": 7.8, "tap": "UiController/UiMainLobby/BtnSetting"},
        {"at": 8.0, "tap": "UISetting/Panel/BtnClose"}])",
                          9);
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_EQ(Count(first.out, kNothingToTap), 0) << first.out;
    EXPECT_NE(first.out.find("DesktopUrlOpener: open market://details?id=com.botchase.game"),
              std::string::npos);
    for (const char* key : {"MusicSetting", "SoundSetting", "VibrateSetting"})
        EXPECT_EQ(Saved(key), 0) << key;

    // After a restart: still off; the music switch turns back on from the saved state.
    RunResult second = Run(R"([{"at": 6.0, "tap": "UiController/UICoin/BtnSetting"},
                               {"at": 6.5, "tap": "UISetting/Panel/BtnMusic"}])",
                           7);
    ASSERT_EQ(second.exitCode, 0) << second.out;
    EXPECT_EQ(Count(second.out, kNothingToTap), 0) << second.out;
    EXPECT_EQ(Saved("MusicSetting"), 1);
    EXPECT_EQ(Saved("SoundSetting"), 0);
    EXPECT_EQ(Saved("VibrateSetting"), 0);
}

TEST_F(InterfaceRun, PauseResumesAndHomeGoesBackToTheLobby) {
    RunResult r = Run(std::string("[") + kAgree + R"(,
        {"at": 6.0, "tap": "UiController/UiMainLobby/BtnPlay"},
        {"at": 11.0, "tap": "UiController/PauseButton"},
        {"at": 12.0, "tap": "UiController/UIPauseGame/Panel/ResumeBtn"},
        {"at": 12.5, "tap": "UiController/PauseButton"},
        {"at": 13.0, "tap": "UiController/UIPauseGame/Panel/HomeBtn"},
        {"at": 16.0, "tap": "UiController/UiMainLobby/BtnPlay"}])",
                      17);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(Count(r.out, kNothingToTap), 0) << r.out;
    EXPECT_EQ(Count(r.out, "Finish loading!!!"), 2) << "home reloads the level";
    EXPECT_EQ(Saved("DataLevel").get<std::string>().find("\"displayLevel\":1") != std::string::npos, true);
}

TEST_F(InterfaceRun, ASwipeDownOnThePauseScreenResumes) {
    // The finger goes down on the title and comes up between the two buttons, 310 pixels lower.
    // Were the game still paused, the pause screen would cover the pause button and its tap
    // would fail the script.
    RunResult r = Run(std::string("[") + kAgree + R"(,
        {"at": 6.0, "tap": "UiController/UiMainLobby/BtnPlay"},
        {"at": 11.0, "tap": "UiController/PauseButton"},
        {"at": 12.0, "touch": "down", "x": 640, "y": 560, "finger": 0},
        {"at": 12.1, "touch": "move", "x": 640, "y": 400, "finger": 0},
        {"at": 12.2, "touch": "up", "x": 640, "y": 250, "finger": 0},
        {"at": 12.5, "tap": "UiController/PauseButton"},
        {"at": 13.0, "tap": "UiController/UIPauseGame/Panel/HomeBtn"}])",
                      15);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(Count(r.out, kNothingToTap), 0) << r.out;
    EXPECT_EQ(Count(r.out, "Finish loading!!!"), 2) << "home after the second pause reloads the level";
}

TEST_F(InterfaceRun, WinCollectsTheGoldAndTheRatingPromptComesOnLevelFourNotFive) {
    RunResult r = Run(std::string("[") + kAgree + R"(,
        {"at": 6.0, "tap": "UiController/UiMainLobby/BtnPlay"},
        {"at": 12.0, "match": "win"},
        {"at": 13.2, "tap": "PopupRateGame/Panel/BtnNoThanks"},
        {"at": 13.5, "tap": "UiController/UiWin/BtnCollectGold"},
        {"at": 17.0, "tap": "UiController/UiMainLobby/BtnPlay"},
        {"at": 23.0, "match": "win"},
        {"at": 24.2, "tap": "PopupRateGame/Panel/BtnNoThanks"},
        {"at": 24.5, "tap": "UiController/UiWin/BtnCollectGold"}])",
                      27, RecordAt(3));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // The second "No thanks" finds no prompt on displayed level 5.
    EXPECT_EQ(Count(r.out, kNothingToTap), 1) << r.out;
    EXPECT_NE(r.out.find("nothing to tap at 'PopupRateGame/Panel/BtnNoThanks'"), std::string::npos);
    EXPECT_EQ(Saved("GOLD"), 200);
    EXPECT_EQ(Saved("showRate"), nullptr) << "no thanks leaves the prompt for level 7";
    EXPECT_EQ(Count(r.out, "Finish loading!!!"), 3);
}

TEST_F(InterfaceRun, FiveStarsAndConfirmRunTheDesktopReview) {
    RunResult r = Run(std::string("[") + kAgree + R"(,
        {"at": 6.0, "tap": "UiController/UiMainLobby/BtnPlay"},
        {"at": 12.0, "match": "win"},
        {"at": 13.2, "tap": "PopupRateGame/Panel/Star5"},
        {"at": 13.4, "tap": "PopupRateGame/Panel/BtnConfirm"},
        {"at": 14.0, "tap": "DesktopReviewDialog/Panel/BtnSubmit"},
        {"at": 14.5, "tap": "UiController/UiWin/BtnCollectGold"}])",
                      16, RecordAt(3));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(Count(r.out, kNothingToTap), 0) << r.out;
    EXPECT_NE(r.out.find("review flow ended: the player submitted a rating"), std::string::npos) << r.out;
    EXPECT_EQ(Saved("showRate"), 1);
    EXPECT_EQ(Saved("GOLD"), 100);
}

TEST_F(InterfaceRun, WithoutAVideoTheMessageShowsAndCollectPaysTheGold) {
    RunResult r = Run(std::string("[") + kAgree + R"(,
        {"at": 6.0, "tap": "UiController/UiMainLobby/BtnPlay"},
        {"at": 12.0, "match": "win"},
        {"at": 13.0, "tap": "UiController/UiWin/BtnX3Coin"},
        {"at": 13.3, "tap": "PopupDialogCanvas/Panel/BtnClose"},
        {"at": 13.6, "tap": "UiController/UiWin/BtnCollectGold"}])",
                      15, "--ads-fill 0");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(Count(r.out, kNothingToTap), 0) << r.out;
    EXPECT_EQ(Saved("GOLD"), 100);
}

TEST_F(InterfaceRun, TheFirstLoseRevivesFreeAndPlayGoesOnThenALaterLoseRetries) {
    // Displayed level 1: revive without a video; the match runs again 2 s later (only a
    // running match can be ended by the script's second step).
    RunResult r = Run(std::string("[") + kAgree + R"(,
        {"at": 6.0, "tap": "UiController/UiMainLobby/BtnPlay"},
        {"at": 12.0, "match": "lose"},
        {"at": 13.0, "tap": "UiController/UiLose/BtnRevive"},
        {"at": 15.5, "match": "win"},
        {"at": 16.5, "tap": "UiController/UiWin/BtnCollectGold"}])",
                      18);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(Count(r.out, kNothingToTap), 0) << r.out;
    EXPECT_EQ(Count(r.out, "no match to end"), 0) << r.out;
    EXPECT_EQ(Saved("GOLD"), 100);

    // Displayed level 2 (after that win): lose, retry, and the same level is back in the lobby.
    RunResult retry = Run(R"([{"at": 6.0, "tap": "UiController/UiMainLobby/BtnPlay"},
        {"at": 12.0, "match": "lose"},
        {"at": 13.0, "tap": "UiController/UiLose/BtnRetry"},
        {"at": 16.0, "tap": "UiController/UiMainLobby/BtnPlay"}])",
                          17);
    ASSERT_EQ(retry.exitCode, 0) << retry.out;
    EXPECT_EQ(Count(retry.out, kNothingToTap), 0) << retry.out;
    EXPECT_NE(Saved("DataLevel").get<std::string>().find("\"displayLevel\":2"), std::string::npos);
    EXPECT_EQ(Count(retry.out, "navigation: baked 'Tutorial2'"), 2) << retry.out;
}

}  // namespace
