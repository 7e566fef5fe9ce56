// The game in a real window (under Xvfb when there is no display) on Office1, with keys sent
// by the X test extension (xdotool) as a player's keyboard would: W held walks the player, so
// the view changes strongly; Escape opens the pause screen, and Escape again resumes play.
// Skipped where xdotool is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/Picture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XvfbRun.h"

namespace {

using testsupport::Picture;

// Key steps at seconds after the program starts: "down KEY", "up KEY".
struct KeyStep {
    double at;
    const char* action;
    const char* key;
};

class KeysWindowTest : public ::testing::Test {
  protected:
    // Runs Office1 (Play pressed at 6 s) to `seconds`, sends the keys, and reads the last frame.
    void Shoot(const std::string& name, std::initializer_list<KeyStep> keys, double seconds, Picture& pic) {
        testsupport::TempFolder tmp{"botchase-keys-" + name};
        const std::filesystem::path dir = tmp.path();
        std::ofstream(dir / "play.json") << R"([{"at": 6.0, "tap": "UiController/UiMainLobby/BtnPlay"}])";
        const std::filesystem::path shot = dir / "shot.png";
        const std::string record =
            R"({"level":1,"levelType":2,"levelCountToBonus":5,"bonusStepInterstitialIndex":0,)"
            R"("bonusLevelIndex":0,"displayLevel":2,"isKeyCollected":false})";
        std::string cmd = std::string("'") + BOTCHASE_EXE + "' --data '" + (dir / "data").string() +
                          "' --content '" + BOTCHASE_CONTENT_DIR + "' --seed 1 --prefs-set showGDPR=1" +
                          " --prefs-set 'DataLevel=str:" + record + "' --script '" +
                          (dir / "play.json").string() + "' --seconds " + std::to_string(seconds) +
                          " --screenshot '" + shot.string() + "' --log off >/dev/null 2>&1 & echo $! > '" +
                          (dir / "pid").string() + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        const auto start = std::chrono::steady_clock::now();
        // The window takes the keyboard focus; keys then go through the X test extension.
        std::system("xdotool search --sync --name '^Botchase$' windowfocus --sync >/dev/null 2>&1");
        for (const KeyStep& k : keys) {
            std::this_thread::sleep_until(start + std::chrono::milliseconds(static_cast<int>(k.at * 1000)));
            std::system((std::string("xdotool key") + k.action + " " + k.key).c_str());
        }
        std::ifstream pidFile(dir / "pid");
        std::string pid;
        pidFile >> pid;
        // Waits for the program (it ends by itself at `seconds`).
        for (int i = 0; i < 600 && std::system(("kill -0 " + pid + " 2>/dev/null").c_str()) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        int comp = 0;
        pic.data = stbi_load(shot.string().c_str(), &pic.w, &pic.h, &comp, 4);
        ASSERT_NE(pic.data, nullptr) << "no frame from " << name;
    }
    // The share of the world view (buttons and HUD left out) where two frames differ clearly.
    static double Differs(const Picture& a, const Picture& b) {
        int differ = 0, all = 0;
        for (int y = 140; y < 560; y += 2)
            for (int x = 300; x < 880; x += 2) {
                testsupport::Pixel p = a.At(x, y), q = b.At(x, y);
                ++all;
                if (std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 40) ++differ;
            }
        return static_cast<double>(differ) / all;
    }
    // How bright the view is beside the middle of the screen (where the pause panel lies).
    static double Brightness(const Picture& a) {
        double sum = 0;
        int n = 0;
        for (int y = 140; y < 560; y += 4)
            for (int x : {20, 60, 100, 140, 180, 220, 260, 300, 980, 1020, 1060, 1100}) {
                testsupport::Pixel p = a.At(x, y);
                sum += (p.r + p.g + p.b) / 3.0;
                ++n;
            }
        return sum / n;
    }
};

TEST_F(KeysWindowTest, WWalksEscapePausesAndEscapeAgainResumes) {
    bool skipped = false;
    if (testsupport::RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
        return;
    }
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";

    // Play starts at 6 s; the start swoop is over by about 10.5 s.
    Picture still, walked, paused, resumed;
    Shoot("still", {}, 13, still);
    Shoot("walked", {{11.0, "down", "w"}, {12.5, "up", "w"}}, 13, walked);
    EXPECT_GT(Differs(still, walked), 0.3) << "holding W moved the view";

    Shoot("paused", {{11.0, "down", "Escape"}, {11.1, "up", "Escape"}}, 12.5, paused);
    EXPECT_LT(Brightness(paused), 0.6 * Brightness(still)) << "the pause screen dims the view";
    Shoot(
        "resumed",
        {{11.0, "down", "Escape"}, {11.1, "up", "Escape"}, {11.8, "down", "Escape"}, {11.9, "up", "Escape"}},
        13, resumed);
    EXPECT_GT(Brightness(resumed), 0.85 * Brightness(still)) << "play goes on, not dimmed";
}

}  // namespace
