// The game in a real window (under Xvfb when there is no display), Office1 shown as level 3
// with a rifle in the player's hands, after walking straight into the wall ahead. The weapon
// camera draws the rifle over the world with the depth cleared, so against the wall it shows
// whole.
#include <gtest/gtest.h>

#include <algorithm>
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

int Lo(const Pixel& p) {
    return std::min({p.r, p.g, p.b});
}
int Hi(const Pixel& p) {
    return std::max({p.r, p.g, p.b});
}
// The rifle's gun-metal (a dark, colourless grey) and its wooden stock's brown.
bool GunColour(const Pixel& p) {
    bool metal = Hi(p) < 70 && Hi(p) - Lo(p) < 20;
    bool wood = p.r > p.g && p.g > p.b && p.r - p.b > 40 && p.r < 200;
    return metal || wood;
}
// The office's plain light wall.
bool WallColour(const Pixel& p) {
    return Lo(p) > 150 && Hi(p) - Lo(p) < 25;
}

// Runs the program with Play tapped and, when `walk`, the stick held forward for four seconds
// (the wall ahead is nearer than that), then a second standing still; reads the last frame.
void Shoot(const testsupport::TempFolder& dir, const std::string& name, bool walk, Picture& pic) {
    std::filesystem::path script = dir / (name + ".json");
    std::string steps = R"([{"at": 6.0, "tap": "UiController/UiMainLobby/BtnPlay"})";
    if (walk)
        steps += R"(, {"at": 12.6, "touch": "down", "x": 220, "y": 200, "finger": 0},)"
                 R"( {"at": 12.65, "touch": "move", "x": 220, "y": 330, "finger": 0},)"
                 R"( {"at": 16.6, "touch": "up", "x": 220, "y": 330, "finger": 0})";
    steps += R"(, {"at": 17.6, "end": true}])";
    std::ofstream(script) << steps;
    std::filesystem::path shot = dir / (name + ".png");
    // With seed 2 the role draw hands the player a rifle.
    const std::string record =
        R"({"level":1,"levelType":2,"levelCountToBonus":3,"bonusStepInterstitialIndex":0,)"
        R"("bonusLevelIndex":0,"displayLevel":3,"isKeyCollected":false})";
    testsupport::RunResult run = testsupport::RunProgram(
        "--data '" + (dir / (name + "-data")).string() + "' --content '" + BOTCHASE_CONTENT_DIR +
        "' --seed 2 --prefs-set showGDPR=1 --prefs-set 'DataLevel=str:" + record + "' --script '" +
        script.string() + "' --screenshot '" + shot.string() + "' --log off");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    int comp = 0;
    pic.data = stbi_load(shot.string().c_str(), &pic.w, &pic.h, &comp, 4);
    ASSERT_NE(pic.data, nullptr);
    ASSERT_EQ(pic.w, 1280);
    ASSERT_EQ(pic.h, 720);
}

}  // namespace

TEST(FirstPersonScreenshotTest, TheRifleShowsWholeWithThePlayerAgainstAWall) {
    bool skipped = false;
    if (testsupport::RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
        return;
    }
    testsupport::TempFolder dir("first_person_screenshot");
    Picture wall;
    Shoot(dir, "wall", true, wall);
    if (HasFatalFailure()) return;
    std::filesystem::copy_file(dir / "wall.png",
                               testsupport::KeptFolder("botchase-pictures") / "rifle_at_wall.png",
                               std::filesystem::copy_options::overwrite_existing);

    // The wall's plain face fills the view left of the rifle.
    EXPECT_GT(wall.Count(300, 420, 880, 720, WallColour), (880 - 300) * 300 * 8 / 10);
    // The rifle in the lower right, in its pose at rest (nothing to shoot at here): the barrel
    // stands from the middle of the view to the bottom edge unbroken, and the rest of it
    // covers as much as it does in the open (some 43000 pixels), none of it cut off by the
    // wall half a metre ahead.
    EXPECT_GT(wall.Count(950, 420, 962, 680, GunColour), 12 * 260 * 95 / 100);
    EXPECT_GT(wall.Count(940, 380, 1280, 720, GunColour), 38000);
}
