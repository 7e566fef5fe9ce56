// The real program, headless over the game's content: started with three saved keys, the
// lobby opens the chest popup; a script taps three chests and Done. Every key is spent and
// the gold is three chests' worth (100 to 249 each).
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Reflect.h"
#include "tests/support/RunProgram.h"

namespace {

std::string RunProgram(const std::string& args, int& exitCode) {
    testsupport::RunResult r = testsupport::RunProgram(args);
    exitCode = r.exitCode;
    return r.out;
}

TEST(ChestHeadlessRun, ThreeSavedKeysOpenThreeChestsInTheLobbyAndEndAtZero) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("botchase-chests-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string chests = "UiController/PopupChestKey/Panel/Chests/";
    std::ofstream(dir / "script.json")
        << "[{\"at\": 7.0, \"tap\": \"" << chests << "Chest1/BtnChest\"},"
        << " {\"at\": 7.5, \"tap\": \"" << chests << "Chest2/BtnChest\"},"
        << " {\"at\": 8.0, \"tap\": \"" << chests << "Chest3/BtnChest\"},"
        << " {\"at\": 8.5, \"tap\": \"UiController/PopupChestKey/Panel/BtnDone\"},"
        << " {\"at\": 9.0, \"end\": true}]";
    const std::string data = " --data " + (dir / "data").string();
    int rc = -1;
    std::string out = RunProgram(
        "--headless --log off --prefs-set KEY=int:3 --prefs-set GOLD=int:0 --prefs-set showGDPR=int:1"
        " --script " +
            (dir / "script.json").string() + data,
        rc);
    ASSERT_EQ(rc, 0) << out;
    std::string dump = RunProgram("--prefs-dump" + data, rc);
    ASSERT_EQ(rc, 0) << dump;
    engine::Json prefs = engine::Json::parse(dump, nullptr, false);
    ASSERT_TRUE(prefs.is_object()) << dump;
    EXPECT_EQ(prefs["KEY"]["value"], 0) << dump;
    int gold = prefs["GOLD"]["value"].get<int>();
    EXPECT_GE(gold, 300) << dump;
    EXPECT_LE(gold, 3 * 249) << dump;
    std::filesystem::remove_all(dir);
}

// The popup lies over the lobby: a finger on Play lands on the popup, and the script says so.
TEST(ChestHeadlessRun, PlayCannotBeTappedThroughTheChestPopup) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("botchase-chests-play-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "script.json") << R"([{"at": 7.0, "tap": "UiController/UiMainLobby/BtnPlay"},
                                               {"at": 9.0, "end": true}])";
    int rc = -1;
    std::string out =
        RunProgram("--headless --log off --prefs-set KEY=int:3 --prefs-set showGDPR=int:1 --script " +
                       (dir / "script.json").string() + " --data " + (dir / "data").string(),
                   rc);
    EXPECT_EQ(rc, 1) << out;
    EXPECT_NE(out.find("script failed: tap at 7.000000 s: 'UiController/UiMainLobby/BtnPlay' is covered by "
                       "'UiController/PopupChestKey/"),
              std::string::npos)
        << out;
    std::filesystem::remove_all(dir);
}

}  // namespace
