// The real program, headless over the game's content: started with three saved keys, the
// lobby opens the chest popup; a script taps three chests and Done. Every key is spent and
// the gold is three chests' worth (100 to 249 each).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/base/Reflect.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::RunProgram;
using testsupport::RunResult;

TEST(ChestHeadlessRun, ThreeSavedKeysOpenThreeChestsInTheLobbyAndEndAtZero) {
    testsupport::TempFolder dir("botchase-chests");
    const std::string chests = "UiController/PopupChestKey/Panel/Chests/";
    std::ofstream(dir / "script.json")
        << "[{\"at\": 7.0, \"tap\": \"" << chests << "Chest1/BtnChest\"},"
        << " {\"at\": 7.5, \"tap\": \"" << chests << "Chest2/BtnChest\"},"
        << " {\"at\": 8.0, \"tap\": \"" << chests << "Chest3/BtnChest\"},"
        << " {\"at\": 8.5, \"tap\": \"UiController/PopupChestKey/Panel/BtnDone\"},"
        << " {\"at\": 9.0, \"end\": true}]";
    const std::string data = " --data " + (dir / "data").string();
    RunResult run = RunProgram(
        "--headless --log off --prefs-set KEY=int:3 --prefs-set GOLD=int:0 --prefs-set showGDPR=int:1"
        " --script " +
        (dir / "script.json").string() + data);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    RunResult prefsDump = RunProgram("--prefs-dump" + data);
    ASSERT_EQ(prefsDump.exitCode, 0) << prefsDump.out;
    const std::string& dump = prefsDump.out;
    engine::Json prefs = engine::Json::parse(dump, nullptr, false);
    ASSERT_TRUE(prefs.is_object()) << dump;
    EXPECT_EQ(prefs["KEY"]["value"], 0) << dump;
    int gold = prefs["GOLD"]["value"].get<int>();
    EXPECT_GE(gold, 300) << dump;
    EXPECT_LE(gold, 3 * 249) << dump;
}

// The popup lies over the lobby: a finger on Play lands on the popup, and the script says so.
TEST(ChestHeadlessRun, PlayCannotBeTappedThroughTheChestPopup) {
    testsupport::TempFolder dir{"botchase-chests-play"};
    std::ofstream(dir / "script.json") << R"([{"at": 7.0, "tap": "UiController/UiMainLobby/BtnPlay"},
                                               {"at": 9.0, "end": true}])";
    RunResult run =
        RunProgram("--headless --log off --prefs-set KEY=int:3 --prefs-set showGDPR=int:1 --script " +
                   (dir / "script.json").string() + " --data " + (dir / "data").string());
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(
        run.out.find("script failed: tap at 7.000000 s: 'UiController/UiMainLobby/BtnPlay' is covered by "
                     "'UiController/PopupChestKey/"),
        std::string::npos)
        << run.out;
}

}  // namespace
