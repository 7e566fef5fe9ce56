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
        << "[{\"at\": 4.0, \"tap\": \"" << chests << "Chest1/BtnChest\"},"
        << " {\"at\": 4.5, \"tap\": \"" << chests << "Chest2/BtnChest\"},"
        << " {\"at\": 5.0, \"tap\": \"" << chests << "Chest3/BtnChest\"},"
        << " {\"at\": 5.5, \"tap\": \"UiController/PopupChestKey/Panel/BtnDone\"},"
        << " {\"at\": 6.0, \"end\": true}]";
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

}  // namespace
