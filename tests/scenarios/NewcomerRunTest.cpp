// A newcomer's first minutes on the first tutorial, played by the real program headless with
// fingers only: the consent popup and Play tapped where they are drawn, the controls overlay
// closed by a touch, then joystick drags, look drags and taps on Jump. No step puts the player
// anywhere; where the player got to is read back from what the level said on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
    std::string Script() const { return "[" + steps_.str() + "]"; }

  private:
    // A look unit is a hundredth of the 1280-pixel screen width, 3.6 degrees.
    static constexpr double kPixelsPerDegree = 1280 * 0.01 / 3.6;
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

// From the lobby into the first tutorial: the player starts facing into the start room, walks
// to the doorway to the south (whose door opens as the player looks at it), goes through into
// the hurdle run, crosses its first jump zone with a tap on Jump over the hurdle and reaches the
// door to the hiding hall. All through the pointer path: a tap that something covers fails the
// run.
TEST(NewcomerRun, FromPlayThroughTheStartRoomDoorAndOverTheFirstHurdle) {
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
    play.WalkToward(-9.3, 0);          // at the door to the hiding hall
    play.Wait(1);
    std::ofstream(folder.path() / "script.json") << play.Script();

    testsupport::RunResult r = testsupport::RunProgram(
        "--headless --seed 3 --log info --seconds 22 --data '" + (folder.path() / "data").string() +
        "' --content '" BOTCHASE_CONTENT_DIR "' --script '" + (folder.path() / "script.json").string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out.find("script: "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("[error]"), std::string::npos) << r.out;
    EXPECT_EQ(MissingInOrder(
                  r.out, {"navigation: baked 'Tutorial1'", "UITutorials: a touch closes the controls overlay",
                          "side quests: quest 9 starts", "TutHand: the first move hides the pointing hand",
                          "JumpTuts: the player is in a jump zone; the jump hint shows"}),
              "")
        << r.out;
}

}  // namespace
