// The game in a real window (under Xvfb when there is no display) at displayed level 3 with a
// NextBot player: Play, the vision booster (a watched video) and the see-through bonus are
// tapped, and the last frame is read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/Picture.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XvfbRun.h"

namespace {

using testsupport::Picture;
using testsupport::Pixel;

TEST(GuidanceScreenshotTest, TheRadarCompassButtonsAndAnEnemyThroughTheWallShowInPlay) {
    bool skipped = false;
    if (testsupport::RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
        return;
    }
    testsupport::TempFolder dir("guidance_screenshot");
    std::filesystem::path script = dir / "play.json";
    std::ofstream(script) << R"([{"at": 6.0, "tap": "UiController/UiMainLobby/BtnPlay"},
        {"at": 11.5, "tap": "UiController/CanvasController/Vision"},
        {"at": 17.5, "tap": "UiController/BonusButtons/EyeBonus"},
        {"at": 19.5, "end": true}])";
    std::filesystem::path shot = dir / "shot.png";
    // Seed 3 hands the player a NextBot on Office1 shown as level 3.
    const std::string record =
        R"({"level":1,"levelType":2,"levelCountToBonus":5,"bonusStepInterstitialIndex":0,)"
        R"("bonusLevelIndex":0,"displayLevel":3,"isKeyCollected":false})";
    testsupport::RunResult run = testsupport::RunProgram(
        "--data '" + (dir / "data").string() + "' --content '" + BOTCHASE_CONTENT_DIR +
        "' --seed 3 --prefs-set showGDPR=1 --prefs-set 'DataLevel=str:" + record + "' --script '" +
        script.string() + "' --screenshot '" + shot.string() + "' --log off");
    ASSERT_EQ(run.exitCode, 0) << run.out;

    // The free see-through use and the first vision boost are saved.
    testsupport::RunResult dump =
        testsupport::RunProgram("--data '" + (dir / "data").string() + "' --prefs-dump");
    ASSERT_EQ(dump.exitCode, 0) << dump.out;
    const std::string& prefs = dump.out;
    EXPECT_NE(prefs.find(R"("bonus_Eye":{"type":"int","value":1})"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find(R"("VisionSuggestion":{"type":"int","value":1})"), std::string::npos) << prefs;

    Picture pic;
    int comp = 0;
    pic.data = stbi_load(shot.string().c_str(), &pic.w, &pic.h, &comp, 4);
    ASSERT_NE(pic.data, nullptr);
    ASSERT_EQ(pic.w, 1280);
    ASSERT_EQ(pic.h, 720);
    auto dark = [](const Pixel& p) { return std::max({p.r, p.g, p.b}) < 60; };
    auto white = [](const Pixel& p) { return std::min({p.r, p.g, p.b}) > 215; };
    auto red = [](const Pixel& p) { return p.r > 200 && p.g < 70 && p.b < 70; };
    auto yellow = [](const Pixel& p) { return p.r > 200 && p.g > 180 && p.b < 80; };
    auto grey = [](const Pixel& p) { return p.r > 110 && p.r < 160 && std::abs(p.r - p.b) < 12; };

    // The radar at the top left: its dark ground, the walls in grey, the player's yellow dot
    // and arrow and the item markers' yellow arrows. (The enemies' red dots come and go as
    // they walk in and out of its 40 m.)
    const int rx0 = 20, ry0 = 127, rx1 = 167, ry1 = 273;
    EXPECT_GT(pic.Count(rx0, ry0, rx1, ry1, dark), 8000);
    EXPECT_GT(pic.Count(rx0, ry0, rx1, ry1, grey), 300) << "walls";
    EXPECT_GT(pic.Count(rx0, ry0, rx1, ry1, yellow), 100) << "the player";
    // The compass strip under the clock with its white south mark.
    EXPECT_GT(pic.Count(480, 133, 800, 153, dark), 3000);
    EXPECT_GT(pic.Count(480, 133, 800, 153, white), 25);
    // The see-through bonus at the top right, counting down in white on its darkened icon.
    EXPECT_GT(pic.Count(1118, 18, 1176, 76, white), 40);
    // The vision booster, used, has left its place above the invisibility booster.
    auto blue = [](const Pixel& p) { return p.b > 150 && p.r < 140; };
    EXPECT_GT(pic.Count(1195, 189, 1257, 251, blue), 1500) << "the invisibility booster";
    EXPECT_LT(pic.Count(1195, 102, 1257, 164, blue), 300) << "the vision booster";
    // Enemies drawn in red through the walls somewhere in the view.
    EXPECT_GT(pic.Count(200, 160, 1100, 720, red), 150);
}

// A NextBot player on the same level without the vision (whose see-through red would blur the
// count): the humans within 40 m that the camera does not see each get a marker, the tracker's
// light red ring, pinned inside the screen's edge toward them. The first frames of play show
// at least one, and no marker stands inside the screen, where a human in view would be.
TEST(GuidanceScreenshotTest, ANextBotPlayerSeesAMarkerAtTheScreenEdgeTowardAHumanOutOfView) {
    bool skipped = false;
    if (testsupport::RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
        return;
    }
    testsupport::TempFolder dir("tracker_screenshot");
    std::filesystem::path script = dir / "play.json";
    std::ofstream(script) << R"([{"at": 6.0, "tap": "UiController/UiMainLobby/BtnPlay"},
        {"at": 13.0, "end": true}])";
    std::filesystem::path shot = dir / "shot.png";
    const std::string record =
        R"({"level":1,"levelType":2,"levelCountToBonus":5,"bonusStepInterstitialIndex":0,)"
        R"("bonusLevelIndex":0,"displayLevel":3,"isKeyCollected":false})";
    testsupport::RunResult run = testsupport::RunProgram(
        "--data '" + (dir / "data").string() + "' --content '" + BOTCHASE_CONTENT_DIR +
        "' --seed 3 --prefs-set showGDPR=1 --prefs-set 'DataLevel=str:" + record + "' --script '" +
        script.string() + "' --screenshot '" + shot.string() + "' --log info");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    ASSERT_NE(run.out.find("the player is NextBot"), std::string::npos) << run.out;

    Picture pic;
    int comp = 0;
    pic.data = stbi_load(shot.string().c_str(), &pic.w, &pic.h, &comp, 4);
    ASSERT_NE(pic.data, nullptr);
    ASSERT_EQ(pic.w, 1280);
    ASSERT_EQ(pic.h, 720);
    // The marker's colour (#FF5252), a light red unlike the HUD's deeper reds.
    auto marker = [](const Pixel& p) {
        return p.r > 225 && p.g > 60 && p.g < 110 && p.b > 60 && p.b < 110 && std::abs(p.g - p.b) < 20;
    };
    // A marker keeps half its 90 px size inside the edges: its ring lies in the 90 px band round
    // the screen.
    const int band = 90;
    const int inside = pic.Count(band, band, pic.w - band, pic.h - band, marker);
    const int all = pic.Count(0, 0, pic.w, pic.h, marker);
    EXPECT_GT(all - inside, 150) << "a marker at the edge";
    EXPECT_LT(inside, 30) << "no marker inside the screen";
}

}  // namespace
