// The game in a real window (under Xvfb when there is no display), started at displayed level 3
// on the normal track with a gun in the player's hands: Play is tapped in the lobby and the
// last frame, after the countdown, is read back. From level 3 on the player's HUD shows the
// clock at the top centre, the health bar at the top left beside the pause button and, for a
// gunner, the magazine panel at the right above the buttons; the weapon model is drawn over the world by the
// weapon camera in the lower right, and the joystick sits at the lower left.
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

int Lo(const testsupport::Pixel& p) {
    return std::min({p.r, p.g, p.b});
}
int Hi(const testsupport::Pixel& p) {
    return std::max({p.r, p.g, p.b});
}

}  // namespace

TEST(PlayScreenshotTest, GunnerAtLevelThreeShowsTheHudTheWeaponModelAndTheJoystick) {
    bool skipped = false;
    if (testsupport::RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
        return;
    }
    testsupport::TempFolder dir("play_screenshot");
    std::filesystem::path script = dir / "play.json";
    std::ofstream(script)
        << R"([{"at": 6.0, "tap": "UiController/UiMainLobby/BtnPlay"}, {"at": 12.5, "end": true}])";
    std::filesystem::path shot = dir / "shot.png";
    // Level 1 of the normal track shown as level 3; with seed 2 the role draw hands the
    // player a rifle (a magazine of 30).
    const std::string record =
        R"({"level":1,"levelType":2,"levelCountToBonus":3,"bonusStepInterstitialIndex":0,)"
        R"("bonusLevelIndex":0,"displayLevel":3,"isKeyCollected":false})";
    testsupport::RunResult run = testsupport::RunProgram(
        "--data '" + (dir / "data").string() + "' --content '" + BOTCHASE_CONTENT_DIR +
        "' --seed 2 --prefs-set showGDPR=1 --prefs-set 'DataLevel=str:" + record + "' --script '" +
        script.string() + "' --screenshot '" + shot.string() + "' --log off");
    ASSERT_EQ(run.exitCode, 0) << run.out;

    Picture pic;
    int comp = 0;
    pic.data = stbi_load(shot.string().c_str(), &pic.w, &pic.h, &comp, 4);
    ASSERT_NE(pic.data, nullptr);
    ASSERT_EQ(pic.w, 1280);
    ASSERT_EQ(pic.h, 720);
    auto white = [](const testsupport::Pixel& p) { return Lo(p) > 215; };
    // The HUD's panels are near-black, far darker than the lit office around them.
    auto panel = [](const testsupport::Pixel& p) { return Hi(p) < 75; };
    auto world = [&](int x0, int y0, int x1, int y1) { return pic.Count(x0, y0, x1, y1, panel); };

    // The clock: a dark box at the top centre with white digits in it, and no such box just
    // beside it.
    EXPECT_GT(pic.Count(555, 25, 725, 80, panel), 4000);
    EXPECT_GT(pic.Count(555, 25, 725, 80, white), 300);
    EXPECT_LT(world(760, 25, 930, 80), 500);
    // The health bar right of the pause button: a dark bar with the white "100" in it and the
    // red heart at its left end.
    EXPECT_GT(pic.Count(210, 40, 390, 80, panel), 5000);
    EXPECT_GT(pic.Count(210, 40, 390, 80, white), 150);
    EXPECT_GT(pic.Count(135, 30, 200, 90,
                        [](const testsupport::Pixel& p) { return p.r > 180 && p.g < 110 && p.b < 130; }),
              800);
    // The magazine panel of a gunner, above the right-hand buttons: dark, with the white count.
    EXPECT_GT(pic.Count(920, 255, 1130, 330, panel), 8000);
    EXPECT_GT(pic.Count(920, 255, 1130, 330, white), 150);

    // The weapon model on the right, on the weapon camera's layer: gun-metal (a dark,
    // colourless grey) and the wooden stock's brown. The same colours are missing from the
    // floor at the lower left of the view.
    auto gunColour = [](const testsupport::Pixel& p) {
        bool metal = Hi(p) < 70 && Hi(p) - Lo(p) < 20;
        bool wood = p.r > p.g && p.g > p.b && p.r - p.b > 40 && p.r < 200;
        return metal || wood;
    };
    // (The weapon camera hangs at the role model's own height, so the gun stands from mid-height down.)
    EXPECT_GT(pic.Count(940, 380, 1280, 720, gunColour), 8000);
    EXPECT_LT(pic.Count(300, 560, 660, 720, gunColour), 500);

    // The joystick's see-through white knob and base at the lower left.
    auto lightGrey = [](const testsupport::Pixel& p) { return Lo(p) > 135 && Hi(p) - Lo(p) < 15; };
    const int jx = 192, jy = 720 - 180;
    EXPECT_GT(pic.Count(jx - 30, jy - 30, jx + 30, jy + 30, lightGrey), 1500);
}
