// The game in a real window (under Xvfb when there is no display): Play is tapped in the
// lobby and the last frame, a few seconds into play, is read back. The view is the player's
// own (first person) with the control canvas over it: the crosshair ring in the middle and
// the joystick's base and knob at the lower left.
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

using testsupport::Picture;

TEST(ControlsScreenshotTest, FirstPersonPlayShowsTheCrosshairAndTheJoystick) {
    bool skipped = false;
    if (testsupport::RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
        return;
    }
    testsupport::TempFolder dir("controls_screenshot");
    std::filesystem::path script = dir / "play.json";
    std::ofstream(script)
        << R"([{"at": 6.0, "tap": "UiController/UiMainLobby/BtnPlay"},)"
        // A touch on the look half closes the first level's controls overlay.
        << R"( {"at": 11.0, "touch": "down", "x": 1000, "y": 600, "finger": 1},)"
        << R"( {"at": 11.1, "touch": "up", "x": 1000, "y": 600, "finger": 1}, {"at": 12.5, "end": true}])";
    std::filesystem::path shot = dir / "shot.png";
    testsupport::RunResult run =
        testsupport::RunProgram("--data '" + (dir / "data").string() + "' --content '" +
                                BOTCHASE_CONTENT_DIR + "' --prefs-set showGDPR=1 --script '" +
                                script.string() + "' --screenshot '" + shot.string() + "' --log off");
    ASSERT_EQ(run.exitCode, 0) << run.out;

    Picture pic;
    int comp = 0;
    pic.data = stbi_load(shot.string().c_str(), &pic.w, &pic.h, &comp, 4);
    ASSERT_NE(pic.data, nullptr);
    ASSERT_EQ(pic.w, 1280);
    ASSERT_EQ(pic.h, 720);
    auto white = [](const testsupport::Pixel& p) { return p.r > 215 && p.g > 215 && p.b > 215; };
    // The knob and its base are see-through white over the world: a light, nearly colourless
    // grey whose brightness (and a trace of tint) follows what lies behind it.
    auto lightGrey = [](const testsupport::Pixel& p) {
        int lo = std::min({p.r, p.g, p.b}), hi = std::max({p.r, p.g, p.b});
        return lo > 135 && hi - lo < 22;
    };
    // The crosshair ring around the centre, its hole darker than the ring.
    EXPECT_GT(pic.Count(615, 335, 665, 385, white), 60);
    // The knob (and the base around it) at 15 % across and 25 % up.
    const int jx = 192, jy = 720 - 180;
    EXPECT_GT(pic.Count(jx - 30, jy - 30, jx + 30, jy + 30, lightGrey), 1500);
    // Away from the controls the world is drawn, not the knob's grey.
    EXPECT_LT(pic.Count(jx + 200, jy - 30, jx + 260, jy + 30, lightGrey), 100);
}
