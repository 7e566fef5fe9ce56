// The real program in a window under Xvfb: screenshots of the lobby, the character shop, the
// lucky wheel mid-turn, the win screen, the lose screen, the pause screen, the upgrade panel and
// the event shop, each checked for its buttons and the texts on them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XvfbRun.h"

namespace {

using testsupport::Pixel;

// A box on the screenshot, in pixels from the top-left of the 1280x720 window.
struct Box {
    // The right and bottom edges are exclusive: Share stops before x1 and y1, so {0, 0, 1280, 720}
    // covers the whole window without reading past it.
    int x0, y0, x1, y1;
};

// Each test calls Shoot first, because it fills `shot` and `lastOut`; At, Share and ExpectButton
// read `shot` without a null check, which is why callers wrap Shoot in ASSERT_TRUE.
class ScreenshotRun : public ::testing::Test {
  protected:
    void TearDown() override {
        // Kept for a look when the test failed.
        dir.Keep(HasFailure());
    }
    // Runs the game in a window with the script and loads its last frame.
    bool Shoot(const std::string& steps, const std::string& flags = "") {
        // The temporary stream closes at the end of this statement, so the script is fully written
        // before the program starts and reads it.
        std::ofstream(dir / "script.json") << steps;
        std::string png = (dir / "shot.png").string();
        // No run length is passed, so each script carries its own "end" step. The data folder is
        // not cleared here: a second Shoot in one test runs on what the first one saved, and
        // replaces its script and picture.
        testsupport::RunResult run =
            testsupport::RunProgram("--data " + (dir / "data").string() + " --script " +
                                    (dir / "script.json").string() + " --screenshot " + png + " " + flags);
        // A bad exit code is recorded as a failure but does not stop the function; the return
        // value depends only on whether the picture loaded. The ASSERT macros cannot be used here,
        // since they need a function returning void.
        EXPECT_EQ(run.exitCode, 0) << run.out;
        lastOut = run.out;
        std::string error;
        // The boxes are in window pixels, so the picture has to keep its full size; 1280x720 lies
        // well within the 4096 limit.
        shot = engine::Texture2D::FromFile(png, {.maxSize = 4096, .mipmaps = false, .sRGB = false}, error);
        EXPECT_NE(shot, nullptr) << error;
        return shot != nullptr;
    }
    Pixel At(int x, int y) {
        // Texture rows count from the bottom while boxes count from the top, so y is flipped: in a
        // 720 high shot, y = 0 reads row 719. Adding 0.5 rounds to the nearest step, so a channel
        // of 0.5 (127.5) becomes 128.
        engine::Color c = shot->GetPixel(x, shot->height() - 1 - y);
        return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                static_cast<int>(c.b * 255 + 0.5f)};
    }
    // The share of the box's pixels that pass the test.
    double Share(const Box& b, const std::function<bool(const Pixel&)>& test) {
        // Every second pixel is sampled both ways, about a quarter of the box: Play's 800x140 box
        // gives 400 x 70 = 28000 samples.
        int n = 0, all = 0;
        for (int y = b.y0; y < b.y1; y += 2)
            for (int x = b.x0; x < b.x1; x += 2, ++all)
                n += test(At(x, y)) ? 1 : 0;
        // An empty box gives 0 instead of dividing by zero. That fails a "greater than" check but
        // passes a "less than" one, so keep x0 < x1 and y0 < y1.
        return all ? static_cast<double>(n) / all : 0;
    }
    // A button: mostly its colour, with a white label on it.
    void ExpectButton(const char* what, const Box& b, const std::function<bool(const Pixel&)>& colour,
                      double minLabel = 0.03) {
        // The label and the surroundings inside the box take their part of the pixels, so 40% of
        // the button's colour is enough.
        EXPECT_GT(Share(b, colour), 0.4) << what;
        EXPECT_GT(Share(b, white), minLabel) << what << ": no label";
    }
    // The colour tests are ranges rather than exact values, so shading and smoothed edges still
    // count. All three channels must be high here, which keeps gold and the other button colours
    // from passing as a label.
    std::function<bool(const Pixel&)> white = [](const Pixel& p) {
        return p.r > 215 && p.g > 215 && p.b > 215;
    };
    std::function<bool(const Pixel&)> green = [](const Pixel& p) {
        return p.g > 140 && p.r < 110 && p.b < 120;
    };
    std::function<bool(const Pixel&)> grey = [](const Pixel& p) {
        return p.r > 70 && p.r < 115 && p.g > 78 && p.g < 120 && p.b > 92 && p.b < 135;
    };
    // Orange and gold are told apart by green: orange needs less than 170 and gold more than 170,
    // so no pixel counts as both.
    std::function<bool(const Pixel&)> orange = [](const Pixel& p) {
        return p.r > 200 && p.g > 110 && p.g < 170 && p.b < 80;
    };
    std::function<bool(const Pixel&)> gold = [](const Pixel& p) {
        return p.r > 200 && p.g > 170 && p.b < 110;
    };

    testsupport::TempFolder dir{"botchase-shot"};
    std::unique_ptr<engine::Texture2D> shot;
    // What the last run printed.
    std::string lastOut;
};

// An unfinished JSON array that ends in a comma: whoever uses it has to append at least one more
// step and the closing bracket.
constexpr const char* kToPlay = R"([{"at": 0.5, "tap": "PopupGDPR/BtnAgree"},
    {"at": 12, "tap": "UiController/UiMainLobby/BtnPlay"},)";

TEST_F(ScreenshotRun, LobbyShowsPlayTheLevelTheSideButtonsAndTheGold) {
    // A true result ends the body here, as a skip when `skipped` is set and with a plain return
    // otherwise. The block stands in each test body because GTEST_SKIP returns only from the
    // function it is written in.
    bool skipped = false;
    if (testsupport::RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no display and no xvfb-run";
        return;
    }
    ASSERT_TRUE(Shoot(R"([{"at": 0.5, "tap": "PopupGDPR/BtnAgree"}, {"at": 12, "end": true}])"));
    ExpectButton("Play", {240, 420, 1040, 560}, green);
    EXPECT_GT(Share({460, 100, 820, 180}, gold), 0.05) << "the level label";
    EXPECT_GT(Share({870, 15, 1130, 85}, gold), 0.05) << "the gold counter";
    // The side buttons carry small labels, hence the lower share: this 140x130 box gives 4550
    // samples, and 0.008 asks for at least 37 white ones.
    ExpectButton(
        "Spin", {30, 175, 170, 305}, [](const Pixel& p) { return p.r > 130 && p.b > 190 && p.g < 120; },
        0.008);
    ExpectButton(
        "Skins", {30, 330, 170, 455}, [](const Pixel& p) { return p.b > 200 && p.r < 80; }, 0.008);
}

TEST_F(ScreenshotRun, TheShopShowsItsTabsItemsAndThePreview) {
    bool skipped = false;
    if (testsupport::RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no display and no xvfb-run";
        return;
    }
    ASSERT_TRUE(Shoot(R"([{"at": 0.5, "tap": "PopupGDPR/BtnAgree"},
        {"at": 8, "tap": "UiController/UiMainLobby/BtnSkin"},
        {"at": 8.5, "tap": "UiController/ShopCharacter/Panel/TabSkins"}, {"at": 10, "end": true}])"));
    auto red = [](const Pixel& p) { return p.r > 180 && p.g < 100 && p.b < 100; };
    ExpectButton("the worn skin's REMOVE", {672, 360, 808, 394}, red);
    EXPECT_GT(Share({850, 360, 920, 394}, gold), 0.4) << "the next skin's price";
    EXPECT_GT(Share({640, 100, 1210, 160}, white), 0.01) << "the tab labels";
    // The preview figure stands left of the panel, where the lobby's Play button was.
    EXPECT_LT(Share({240, 420, 560, 560}, green), 0.1) << "the lobby steps aside";
    // The sum of the three channels stands for darkness: (50, 50, 50) gives 150 and counts, (60,
    // 60, 60) gives 180 and does not.
    EXPECT_GT(Share({250, 280, 370, 360}, [](const Pixel& p) { return p.r + p.g + p.b < 170; }), 0.3)
        << "the preview's dark body over the light floor";
}

TEST_F(ScreenshotRun, TheWheelTurnsWithBothSpinButtonsOff) {
    bool skipped = false;
    if (testsupport::RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no display and no xvfb-run";
        return;
    }
    ASSERT_TRUE(Shoot(R"([{"at": 0.5, "tap": "PopupGDPR/BtnAgree"},
        {"at": 8, "tap": "UiController/UiMainLobby/BtnLuckySpin"},
        {"at": 8.5, "tap": "UiController/LuckyWheel/Panel/BtnFreeSpin"}, {"at": 10, "end": true}])"));
    EXPECT_GT(Share({200, 100, 660, 560}, white), 0.15) << "the wheel";
    auto brightGreen = [](const Pixel& p) { return p.g > 150 && p.r < 90 && p.b < 130; };
    EXPECT_LT(Share({790, 230, 1050, 315}, brightGreen), 0.1) << "FREE SPIN is off while the wheel turns";
    // Little green alone would also fit a button that is not drawn, so the white label has to be
    // found in the same box.
    EXPECT_GT(Share({790, 230, 1050, 315}, white), 0.01) << "FREE SPIN";
    EXPECT_GT(Share({790, 360, 1050, 440}, white), 0.01) << "SPIN";
}

// Each case is shot twice, first with the default renderer and then with --gles, and the two
// pictures are compared point by point.
TEST_F(ScreenshotRun, TheLobbyAndAMatchLookTheSameThroughOpenGlEs) {
    bool skipped = false;
    if (testsupport::RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no display and no xvfb-run";
        return;
    }
    struct Case {
        const char* what;
        std::string steps;
    };
    const Case cases[] = {
        {"lobby", R"([{"at": 0.5, "tap": "PopupGDPR/BtnAgree"}, {"at": 12, "end": true}])"},
        {"match", std::string(kToPlay) + R"({"at": 18, "end": true}])"},
    };
    auto nearBlack = [](const Pixel& p) { return p.r < 16 && p.g < 16 && p.b < 16; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Shoot(c.steps));
        // The first picture is moved out because the next Shoot overwrites `shot`.
        std::unique_ptr<engine::Texture2D> desktop = std::move(shot);
        ASSERT_TRUE(Shoot(c.steps, "--gles"));
        const std::string& out = lastOut;
        // Proves that the second run really drew through OpenGL ES; otherwise the comparison would
        // pass by setting the default renderer against itself.
        EXPECT_NE(out.find("render: OpenGL OpenGL ES 3"), std::string::npos) << out;
        // Moving bots and turning spinners differ between any two runs; the layout does not.
        int same = 0, all = 0;
        // Every fourth pixel each way gives 320 x 180 = 57600 points. A point matches when each
        // channel differs by less than 0.2, about 51 steps of 255, and more than 48960 points must
        // match.
        for (int y = 0; y < shot->height(); y += 4)
            for (int x = 0; x < shot->width(); x += 4, ++all) {
                engine::Color a = desktop->GetPixel(x, y), b = shot->GetPixel(x, y);
                same +=
                    std::abs(a.r - b.r) < 0.2f && std::abs(a.g - b.g) < 0.2f && std::abs(a.b - b.b) < 0.2f;
            }
        EXPECT_GT(static_cast<double>(same) / all, 0.85);
        // Two black frames would match perfectly, so the picture also has to show something.
        EXPECT_LT(Share({0, 0, 1280, 720}, nearBlack), 0.5) << "a black frame";
    }
}

TEST_F(ScreenshotRun, WinScreenShowsTheBarTheVideoButtonAndCollect) {
    bool skipped = false;
    if (testsupport::RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no display and no xvfb-run";
        return;
    }
    ASSERT_TRUE(Shoot(std::string(kToPlay) + R"({"at": 19, "match": "win"}, {"at": 21, "end": true}])"));
    EXPECT_GT(Share({380, 70, 890, 150}, gold), 0.2) << "VICTORY!";
    ExpectButton("video", {400, 420, 880, 515}, green);
    ExpectButton("Collect", {460, 570, 820, 645}, grey);
    // This yellow has its own test because it spans the border between the shared ones: (210, 160,
    // 40) passes here but is too low in green for `gold`.
    EXPECT_GT(Share({580, 295, 700, 370}, [](const Pixel& p) { return p.r > 200 && p.g > 150 && p.b < 60; }),
              0.3)
        << "the x6 cell";
}

TEST_F(ScreenshotRun, LoseScreenShowsReviveWithItsBarAndRetry) {
    bool skipped = false;
    if (testsupport::RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no display and no xvfb-run";
        return;
    }
    ASSERT_TRUE(Shoot(std::string(kToPlay) + R"({"at": 19, "match": "lose"}, {"at": 23, "end": true}])",
                      "--prefs-set 'DataLevel=str:{\"level\":2,\"levelType\":1,\"levelCountToBonus\":5,"
                      "\"bonusStepInterstitialIndex\":0,\"bonusLevelIndex\":0,\"displayLevel\":2}'"));
    EXPECT_GT(Share({340, 80, 940, 180}, [](const Pixel& p) { return p.r > 220 && p.g < 120 && p.b < 120; }),
              0.15)
        << "YOU DIED!";
    // The bar fills the revive button from the left: bright on the left, dark on the right.
    EXPECT_GT(Share({375, 330, 440, 445}, green), 0.5) << "the filled part";
    // Only the label is checked over the rest of the button: ExpectButton would want 40% bright
    // green, which the dark, unfilled part cannot give.
    EXPECT_GT(Share({480, 330, 900, 445}, white), 0.03) << "REVIVE";
    ExpectButton("Retry", {470, 515, 810, 605}, grey);
}

TEST_F(ScreenshotRun, PauseScreenShowsResumeAndHome) {
    bool skipped = false;
    if (testsupport::RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no display and no xvfb-run";
        return;
    }
    ASSERT_TRUE(Shoot(std::string(kToPlay) +
                      R"({"at": 19, "tap": "UiController/PauseButton"}, {"at": 20.5, "end": true}])"));
    EXPECT_GT(Share({480, 160, 800, 225}, gold), 0.15) << "PAUSED";
    ExpectButton("Resume", {430, 292, 850, 400}, green);
    ExpectButton("Home", {430, 445, 850, 540}, orange);
}

// Green below 110 keeps white labels out, and blue above 110 keeps out orange, which needs blue
// below 80.
std::function<bool(const Pixel&)> pink = [](const Pixel& p) { return p.r > 200 && p.g < 110 && p.b > 110; };

TEST_F(ScreenshotRun, UpgradePanelShowsEveryRowWithItsGoldOrVideoButtonFromLevelSeven) {
    bool skipped = false;
    if (testsupport::RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no display and no xvfb-run";
        return;
    }
    // 120 gold: every row's 50 buys, HP at level 3 (200) asks for a video.
    ASSERT_TRUE(
        Shoot(R"([{"at": 0.5, "tap": "PopupGDPR/BtnAgree"}, {"at": 9, "end": true}])",
              "--prefs-set GOLD=120 --prefs-set "
              "'Stats=str:{\"speed\":0,\"atkSpeed\":0,\"damage\":0,\"hp\":3,\"armor\":0}' --prefs-set "
              "'DataLevel=str:{\"level\":5,\"levelType\":2,\"levelCountToBonus\":5,"
              "\"bonusStepInterstitialIndex\":0,\"bonusLevelIndex\":0,\"displayLevel\":7}'"));
    // The left edges of the five upgrade entries, which stand side by side, each 113 pixels wide
    // and 133 or 134 apart.
    const int rowLeft[] = {317, 450, 583, 717, 850};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // The button is inset by 10 pixels on the left and 8 on the right, so the third one spans
        // x 593 to 688.
        const Box button{rowLeft[i] + 10, 360, rowLeft[i] + 105, 400};
        // HP is the third entry on the panel although it is the fourth field of the saved Stats,
        // so the index follows the screen and not the record.
        if (i == 2)
            ExpectButton("HP's video", button, pink, 0.01);
        else
            ExpectButton("gold", button, green, 0.01);
        EXPECT_GT(Share({rowLeft[i], 325, rowLeft[i] + 113, 350}, gold), 0.03) << "the level label";
    }
}

TEST_F(ScreenshotRun, EventShopShowsItsTabsThreeFacesAndTheCustomFacePanel) {
    bool skipped = false;
    if (testsupport::RunUnderXvfbIfNeeded(skipped)) {
        if (skipped) GTEST_SKIP() << "no display and no xvfb-run";
        return;
    }
    ASSERT_TRUE(Shoot(R"([{"at": 0.5, "tap": "PopupGDPR/BtnAgree"},
                          {"at": 8, "tap": "UiController/UiMainLobby/BtnShop"},
                          {"at": 8.5, "tap": "UiController/UiShopEvent/BtnTabNextbot"},
                          {"at": 9.5, "end": true}])",
                      "--prefs-set GOLD=500"));
    EXPECT_GT(Share({500, 25, 780, 70}, gold), 0.1) << "EVENT SHOP";
    ExpectButton("faces tab", {200, 100, 465, 155}, orange, 0.01);
    // The faces: a coin price, a video count, a coin price; the right arrow, not the left.
    ExpectButton("face 0", {215, 492, 358, 542}, green, 0.004);
    // The three price boxes are 143x50 and stand 200 pixels apart. Each gives 72 x 25 = 1800
    // samples, so 0.01 asks for more than 18 white ones and face 0's 0.004 for more than 7.
    ExpectButton("face 1", {415, 492, 558, 542}, pink, 0.01);
    ExpectButton("face 2", {615, 492, 758, 542}, green, 0.01);
    EXPECT_GT(Share({805, 352, 862, 462}, white), 0.03) << "the right arrow";
    ExpectButton("upload", {1018, 535, 1208, 585}, pink, 0.01);
}

}  // namespace
