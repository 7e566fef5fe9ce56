// The hole monsters of House1 in a real window (under Xvfb when there is no display): Play is
// tapped in the lobby of level 2 at displayed level 3 and, with seed 11, the player is a gunner
// looking east along the garden in the last frame. The ambusher peeks 15 m ahead from behind
// the low wall round its pit, its protection barrier round its head; the teaser stands out of
// its hole 6 m ahead, a second into its taunt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/Picture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XvfbRun.h"

namespace {

using testsupport::Picture;
using testsupport::Pixel;

int Hi(const Pixel& p) {
    return std::max({p.r, p.g, p.b});
}

}  // namespace

TEST(HoleMonsterScreenshotTest, TheAmbusherPeeksBehindItsWallAndTheTeaserTauntsOutOfItsHole) {
    bool skipped = false;
    if (testsupport::RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
        return;
    }
    testsupport::TempFolder tmp{"botchase-hole-monster"};
    const std::filesystem::path dir = tmp.path();
    std::filesystem::path script = dir / "play.json";
    std::ofstream(script)
        << R"([{"at": 6.0, "tap": "UiController/UiMainLobby/BtnPlay"}, {"at": 13.5, "end": true}])";
    std::filesystem::path shot = dir / "shot.png";
    const std::string record =
        R"({"level":2,"levelType":2,"levelCountToBonus":3,"bonusStepInterstitialIndex":0,)"
        R"("bonusLevelIndex":0,"displayLevel":3,"isKeyCollected":false})";
    std::string cmd = std::string("'") + BOTCHASE_EXE + "' --data '" + (dir / "data").string() +
                      "' --content '" + BOTCHASE_CONTENT_DIR + "' --seed 11 --prefs-set showGDPR=1" +
                      " --prefs-set 'DataLevel=str:" + record + "' --script '" + script.string() +
                      "' --screenshot '" + shot.string() + "' --log off >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    Picture pic;
    int comp = 0;
    pic.data = stbi_load(shot.string().c_str(), &pic.w, &pic.h, &comp, 4);
    ASSERT_NE(pic.data, nullptr);
    ASSERT_EQ(pic.w, 1280);
    ASSERT_EQ(pic.h, 720);

    // The wall round the ambusher's pit: a slate grey band across the garden.
    auto slate = [](const Pixel& p) {
        return std::abs(p.r - 49) < 12 && std::abs(p.g - 52) < 12 && std::abs(p.b - 64) < 12;
    };
    EXPECT_GT(pic.Count(630, 408, 722, 434, slate), 1200);
    // Above it, the peeking ambusher's see-through blue barrier round its head and shoulders.
    auto barrierBlue = [](const Pixel& p) { return p.b > p.r + 35 && p.b > p.g + 10; };
    EXPECT_GT(pic.Count(648, 388, 714, 410, barrierBlue), 150);
    // The teaser standing out of its hole, taunting: its dark legs against the lit grass.
    auto dark = [](const Pixel& p) { return Hi(p) < 32; };
    EXPECT_GT(pic.Count(728, 440, 768, 530, dark), 1500);
}
