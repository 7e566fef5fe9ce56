// The game in a real window (under Xvfb when there is no display): the player jumps right
// after the match starts on a single-storey level, and the frame at the top of the jump shows
// the room's ceiling above, not the sky over the walls and the floor plan below.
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

struct Level {
    const char* name;
    const char* record;  // the saved level record that opens it (empty: a fresh start)
};

TEST(CeilingScreenshotTest, AtTheTopOfAJumpTheCeilingShowsAndNoSky) {
    bool skipped = false;
    if (testsupport::RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
        return;
    }
    const Level levels[] = {
        {"Tutorial1", ""},
        {"Office2", R"({"level":3,"levelType":2,"levelCountToBonus":5,"bonusStepInterstitialIndex":0,)"
                    R"("bonusLevelIndex":0,"displayLevel":5,"isKeyCollected":false})"},
    };
    for (const Level& level : levels) {
        SCOPED_TRACE(level.name);
        testsupport::TempFolder tmp{std::string("botchase-ceiling-") + level.name};
        const std::filesystem::path dir = tmp.path();
        // Play is pressed once the lobby is up; the jump comes well after the start swoop, and
        // the frame is taken 0.45 s later, near the top of the jump.
        std::ofstream(dir / "jump.json") << R"([{"at": 6.0, "tap": "UiController/UiMainLobby/BtnPlay"},
            {"at": 11.0, "tap": "UiController/CanvasController/Jump"}, {"at": 11.45, "end": true}])";
        std::filesystem::path shot = dir / "shot.png";
        std::string cmd =
            std::string("'") + BOTCHASE_EXE + "' --data '" + (dir / "data").string() + "' --content '" +
            BOTCHASE_CONTENT_DIR + "' --seed 1 --prefs-set showGDPR=1" +
            (*level.record ? std::string(" --prefs-set 'DataLevel=str:") + level.record + "'" : "") +
            " --script '" + (dir / "jump.json").string() + "' --screenshot '" + shot.string() +
            "' --log off >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        Picture pic;
        int comp = 0;
        pic.data = stbi_load(shot.string().c_str(), &pic.w, &pic.h, &comp, 4);
        ASSERT_NE(pic.data, nullptr);
        // The sky is a clear blue, far bluer than any wall paint; the ceiling is a grey.
        auto sky = [](const testsupport::Pixel& p) { return p.b > 190 && p.b - p.r > 60; };
        const int x0 = 150, x1 = 1100, y0 = 110, y1 = 300;
        const int area = (x1 - x0) * (y1 - y0);
        EXPECT_LT(pic.Count(x0, y0, x1, y1, sky), area / 50) << "sky in the upper view of " << shot;
        // Above is a surface: lit, and no sky (ceilings take the tint of their room's light, so
        // the colour is not fixed).
        auto solid = [&](const testsupport::Pixel& p) { return !sky(p) && std::max({p.r, p.g, p.b}) > 40; };
        EXPECT_GT(pic.Count(x0, y0, x1, y1, solid), area / 2) << "a ceiling above in " << shot;
    }
}

}  // namespace
