// A newcomer's first tutorial, played by the real program headless with fingers only: the
// consent popup and Play tapped where they are drawn, the controls overlay closed by a touch,
// then joystick drags, look drags and taps on Jump, from the start room to the exit elevator and
// the win screen. No step puts the player anywhere; what happened is read back from what the
// level said on the way and from the saved keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/base/Reflect.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

// Writes a script of finger steps while keeping track of where the player should be: a turn
// is a look drag on the right half, a walk a joystick drag held on the left half. Headings are
// degrees clockwise from north (+z); positions are metres on the level's floor.
class Fingers {
  public:
    Fingers(double x, double z, double heading) : x_(x), z_(z), heading_(heading) {}

    void At(double seconds) { t_ = seconds; }
    void Wait(double seconds) { t_ += seconds; }
    void Tap(const std::string& path) {
        Step(R"("tap": ")" + path + "\"");
        t_ += 0.5;
    }
    // A finger pressed and lifted on the look half.
    void Touch() {
        Finger("down", 1000, 360, kLook);
        t_ += 0.1;
        Finger("up", 1000, 360, kLook);
        t_ += 0.5;
    }
    // Turns the view by `degrees` (clockwise) in drags of at most 400 pixels, 20 pixels a frame.
    void TurnBy(double degrees) {
        heading_ = std::fmod(heading_ + degrees + 360.0, 360.0);
        double pixels = degrees * kPixelsPerDegree;
        while (std::abs(pixels) > 0.5) {
            const double drag = std::clamp(pixels, -400.0, 400.0);
            pixels -= drag;
            const double from = drag > 0 ? 760 : 1200;
            Finger("down", from, 360, kLook);
            t_ += 1.0 / 30;
            const int frames = std::max(1, static_cast<int>(std::abs(drag) / 20));
            for (int i = 1; i <= frames; ++i) {
                Finger("move", from + drag * i / frames, 360, kLook);
                t_ += 1.0 / 60;
            }
            t_ += 1.0 / 30;
            Finger("up", from + drag, 360, kLook);
            t_ += 0.1;
        }
    }
    void Face(double heading) {
        const double turn = std::fmod(heading - heading_ + 540.0, 360.0) - 180.0;
        if (std::abs(turn) > 0.05) TurnBy(turn);
    }
    // Turns toward a point and holds the joystick forward for as long as the walk there takes;
    // `jumpAfter` metres on, another finger taps Jump.
    void WalkToward(double x, double z, double jumpAfter = -1) {
        const double dx = x - x_, dz = z - z_;
        Face(std::atan2(dx, dz) * 180.0 / M_PI);
        const double seconds = std::hypot(dx, dz) / kSpeed;
        Finger("down", 220, 200, kStick);
        t_ += 1.0 / 30;
        Finger("move", 220, 330, kStick);
        if (jumpAfter >= 0) {
            const double held = t_;
            t_ += jumpAfter / kSpeed;
            Step(R"("tap": "UiController/CanvasController/Jump")");
            t_ = held;
        }
        t_ += seconds;
        Finger("up", 220, 330, kStick);
        t_ += 0.15;
        x_ = x;
        z_ = z;
    }
    // Looks up or down to `degrees` above the horizon, in one drag on the look half.
    void PitchTo(double degrees) {
        const double pixels = (degrees - pitch_) * kPixelsPerDegreeUp;
        pitch_ = degrees;
        if (std::abs(pixels) < 0.5) return;
        Finger("down", 1000, 360, kLook);
        t_ += 1.0 / 30;
        const int frames = std::max(1, static_cast<int>(std::abs(pixels) / 20));
        for (int i = 1; i <= frames; ++i) {
            Finger("move", 1000, 360 + pixels * i / frames, kLook);
            t_ += 1.0 / 60;
        }
        t_ += 1.0 / 30;
        Finger("up", 1000, 360 + pixels, kLook);
        t_ += 0.1;
    }
    // Puts the crosshair on the middle of a prop `height` metres tall at (x, z) and holds it
    // there: the gun fires by itself while something breakable is under the crosshair.
    void AimAt(double x, double z, double hold, double height = 1.2) {
        const double dx = x - x_, dz = z - z_;
        Face(std::atan2(dx, dz) * 180.0 / M_PI);
        PitchTo(-std::atan2(kEyeHeight - height / 2, std::hypot(dx, dz)) * 180.0 / M_PI);
        t_ += hold;
    }
    // Where a walk into a wall left the player (the wall, not the clock, decides it).
    void StoppedAt(double x, double z) {
        x_ = x;
        z_ = z;
    }
    double Now() const { return t_; }
    std::string Script() const { return "[" + steps_.str() + "]"; }

  private:
    // A look unit is a hundredth of the 1280-pixel screen width, 3.6 degrees.
    static constexpr double kPixelsPerDegree = 1280 * 0.01 / 3.6;
    // Up and down a unit is a hundredth of the 720-pixel height, 1.85 degrees.
    static constexpr double kPixelsPerDegreeUp = 720 * 0.01 / 1.85;
    static constexpr double kEyeHeight = 1.62;
    // The tutorial role's walking speed, metres a second.
    static constexpr double kSpeed = 5.5;
    static constexpr int kStick = 0;
    static constexpr int kLook = 1;

    void Step(const std::string& what) {
        if (any_) steps_ << ",\n";
        any_ = true;
        steps_ << R"({"at": )" << t_ << ", " << what << "}";
    }
    void Finger(const char* phase, double x, double y, int finger) {
        std::ostringstream s;
        s << R"("touch": ")" << phase << R"(", "x": )" << x << R"(, "y": )" << y << R"(, "finger": )"
          << finger;
        Step(s.str());
    }

    std::ostringstream steps_;
    bool any_ = false;
    double t_ = 0;
    double x_, z_, heading_;
    double pitch_ = 0;
};

// Empty when the lines come in this order (others may come between); else the first missing.
std::string MissingInOrder(const std::string& out, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const std::string& line : lines) {
        at = out.find(line, at);
        if (at == std::string::npos) return line;
        at += line.size();
    }
    return "";
}

// The whole first tutorial. The player starts facing into the start room, walks through its
// door (which opens as the player looks at it) into the hurdle run, jumps the first hurdle, goes
// through the hiding hall and the room east of it into the training hall, breaks the seven
// plants of the side quest with the gun (aiming by look drags; the gun fires by itself), walks
// into the exit elevator that the finished quest opens, wins, and takes the gold on the win
// screen. Every tap goes through the pointer path: one that something covers fails the run.
TEST(NewcomerRun, PlaysTheFirstTutorialFromPlayToTheExitElevatorAndTheWinScreen) {
    testsupport::TempFolder folder;
    Fingers play(-16, 13.1, 0);
    play.At(0.5);
    play.Tap("PopupGDPR/BtnAgree");
    play.At(6.0);
    play.Tap("UiController/UiMainLobby/BtnPlay");
    play.At(14.0);
    play.Touch();  // closes the controls overlay
    play.WalkToward(-17.5, 13.1);
    play.WalkToward(-17.5, 10);        // through the double door
    play.WalkToward(-10.6, 1.6, 5.0);  // the jump as the first hurdle comes
    play.WalkToward(-10.6, 0);
    play.WalkToward(31, 0);  // through the hiding hall to the east wall of the room beyond
    play.StoppedAt(23.1, 0);
    play.Wait(5.2);  // the speed pick-up by the hall's door wears off
    play.WalkToward(16.5, 0);
    play.WalkToward(16.5, 26);  // through the double door up to the training hall's north wall
    play.StoppedAt(16.66, 23.1);
    // The plants, from the north wall, from the lane between the barriers, and once more any
    // that something stood in front of.
    for (const auto& [x, z] : {std::pair{18, 16}, {22, 14}, {14, 14}, {10, 16}})
        play.AimAt(x, z, 3.5);
    play.PitchTo(0);
    play.WalkToward(12, 20.5);
    play.WalkToward(0, 20.5);
    for (const auto& [x, z, hold] :
         {std::tuple{0, 16, 4.0}, {-4, 19, 4.0}, {4, 19, 4.0}, {-4, 19, 3.0}, {4, 19, 3.0}})
        play.AimAt(x, z, hold);
    play.PitchTo(0);
    play.WalkToward(12, 20.5);
    play.AimAt(10, 16, 3.5);
    play.PitchTo(0);
    play.WalkToward(20, 20.5);
    play.AimAt(22, 14, 4.0);
    play.AimAt(14, 14, 3.0);
    play.PitchTo(0);
    // The exit elevator opens as the player looks at it.
    play.WalkToward(22, 20.5);
    play.Face(0);
    play.Wait(1);
    play.WalkToward(22, 22.8);
    play.Wait(6);
    play.Tap("UiController/UiWin/BtnCollectGold");
    play.Wait(3);
    const double seconds = play.Now();
    std::ofstream(folder.path() / "script.json") << play.Script();

    const std::string data = (folder.path() / "data").string();
    testsupport::RunResult r = testsupport::RunProgram(
        "--headless --seed 3 --log info --seconds " + std::to_string(seconds) + " --data '" + data +
        "' --content '" BOTCHASE_CONTENT_DIR "' --script '" + (folder.path() / "script.json").string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out.find("script: "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("[error]"), std::string::npos) << r.out;
    std::vector<std::string> path = {
        "navigation: baked 'Tutorial1'", "UITutorials: a touch closes the controls overlay",
        "side quests: quest 9 starts", "TutHand: the first move hides the pointing hand",
        "JumpTuts: the player is in a jump zone; the jump hint shows"};
    for (int i = 1; i <= 7; ++i)
        path.push_back("plant quest: " + std::to_string(i) + " of 7 plants broken");
    path.push_back("displayLevel: 2");
    EXPECT_EQ(MissingInOrder(r.out, path), "") << r.out;
    EXPECT_EQ(r.out.find("plant quest: 8"), std::string::npos) << r.out;

    // The win's hundred gold was taken on the win screen and kept, besides the coins picked up
    // on the way.
    testsupport::RunResult dump = testsupport::RunProgram("--prefs-dump --data '" + data + "'");
    const engine::Json saved = engine::Json::parse(dump.out, nullptr, false);
    ASSERT_FALSE(saved.is_discarded()) << dump.out;
    EXPECT_GE(saved["GOLD"].value("value", 0), 100) << dump.out;
}

}  // namespace
