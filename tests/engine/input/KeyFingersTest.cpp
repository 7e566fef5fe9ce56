/*
 * Presses keys and checks the virtual fingers that KeyFingers makes of them, read back as ordinary
 * touches. A binding in a "hold" group shares one finger with the rest of its group, pressed at a
 * fixed point and dragged by the offsets of the held keys; a "tap" binding presses and lifts by
 * itself. A binding can also name UI elements, whose place on the screen comes from a resolver.
 * The bindings and the resolver are static, so a test that sets a resolver must clear it again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "InputFixture.h"
#include "engine/scene/Content.h"

using engine::Input;
using engine::KeyCode;
using engine::KeyFingers;
using engine::TouchPhase;
using engine::Vec2;

namespace {

class KeyFingersTest : public InputFixture {
  protected:
    // The base SetUp fixes the screen size and empties the bindings first. Points are fractions of
    // width and height, so {0.2, 0.2} is (200, 100). Offsets are scaled by the height on both
    // axes, so 0.1 is 50 pixels sideways as well as upwards.
    void SetUp() override {
        InputFixture::SetUp();
        // Screen 1000x500: the joystick sits at (200, 100), one key reaches 50 px.
        KeyFingers::SetBindings({
            {"W", "joystick", "hold", {0.2f, 0.2f}, {0, 0.1f}, "", {}},
            {"A", "joystick", "hold", {0.2f, 0.2f}, {-0.1f, 0}, "", {}},
            {"S", "joystick", "hold", {0.2f, 0.2f}, {0, -0.1f}, "", {}},
            {"D", "joystick", "hold", {0.2f, 0.2f}, {0.1f, 0}, "", {}},
            {"Space", "", "tap", {0.9f, 0.3f}, {0, 0}, "", {}},
        });
    }
};

TEST_F(KeyFingersTest, AKeyMappedToTheJoystickPressesAtItsPointThenDragsOnTheNextFrame) {
    // A floating joystick puts its base where the finger goes down: the press comes at the
    // group's point alone, the drag to the key's offset a frame later.
    Input::InjectKeyDown(KeyCode::W);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(200, 100));
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(200, 150));

    // Several frames with the key held must not press again or drift away from the point.
    for (int i = 0; i < 5; ++i)
        Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(200, 150));

    // A second key of the group moves the same finger.
    Input::InjectKeyDown(KeyCode::D);
    // The offsets of the held keys add up: W gives (0, 50) and D gives (50, 0), so the finger goes
    // from (200, 100) to (250, 150).
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(250, 150));

    // The shared finger lifts once no key of its group is held.
    Input::InjectKeyUp(KeyCode::W);
    Input::InjectKeyUp(KeyCode::D);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

// The real finger already has id 0, so the key's finger must take id 1 and leave the real touch
// alone.
TEST_F(KeyFingersTest, VirtualFingerTakesAFreeIdBesideARealOne) {
    Input::InjectTouchDown(Input::AcquireFingerId(), {700, 300});
    Step();
    Input::InjectKeyDown(KeyCode::S);
    Step();
    // The second frame is needed for the drag: pressed at (200, 100), then pulled down by 50 to
    // (200, 50).
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(200, 50));
}

TEST_F(KeyFingersTest, SpaceTapsItsPoint) {
    Input::InjectKeyDown(KeyCode::Space);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // 0.9 of the width 1000 and 0.3 of the height 500 give (900, 150).
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(900, 150));
    Step();  // still held, but a tap lifts at once
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(KeyFingersTest, PathResolverPlacesTheFingerOnAUiElement) {
    // The point {0, 0} is not used here, since the named element decides where the finger lands.
    KeyFingers::SetBindings({{"R", "", "tap", {0, 0}, {0, 0}, "Canvas/Reload", {}}});
    KeyFingers::SetPathResolver([](const std::string& path) -> std::optional<Vec2> {
        if (path == "Canvas/Reload") return Vec2(640, 360);
        return std::nullopt;
    });
    Input::InjectKeyDown(KeyCode::R);
    Step();
    // The resolver is cleared before the ASSERT, because a failing ASSERT leaves the test at once
    // and would leave the resolver set.
    KeyFingers::SetPathResolver(nullptr);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(640, 360));
}

// The order of the list is the priority: with both elements shown, the popup's button wins over
// the one behind it.
TEST_F(KeyFingersTest, PathListPressesTheFirstShownElementAndNothingWhenNoneIs) {
    KeyFingers::SetBindings({{"Escape", "", "tap", {0.5f, 0.5f}, {0, 0}, "", {"Popup/Close", "Hud/Pause"}}});
    // The resolver reads this list by reference, so each case changes what is shown without a new
    // resolver.
    std::vector<std::string> shown;
    KeyFingers::SetPathResolver([&](const std::string& path) -> std::optional<Vec2> {
        // An empty result means the element is not on the screen, and the next path is tried.
        if (std::find(shown.begin(), shown.end(), path) == shown.end()) return std::nullopt;
        return path == "Popup/Close" ? Vec2(500, 400) : Vec2(950, 480);
    });
    struct Case {
        std::vector<std::string> shown;
        std::optional<Vec2> pressedAt;
    };
    const Case cases[] = {
        {{"Hud/Pause"}, Vec2(950, 480)},
        {{"Popup/Close", "Hud/Pause"}, Vec2(500, 400)},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        shown = c.shown;
        Input::InjectKeyDown(KeyCode::Escape);
        Step();
        if (c.pressedAt) {
            ASSERT_EQ(Input::touchCount(), 1);
            EXPECT_EQ(Input::GetTouch(0).position, *c.pressedAt);
        } else {
            // With nothing shown there is no press at all; the binding's own point (500, 250) is
            // not used instead.
            EXPECT_EQ(Input::touchCount(), 0);
        }
        Input::InjectKeyUp(KeyCode::Escape);
        // One frame ends the tap and the next removes it, so the following case starts with no
        // touches.
        Step();
        Step();
    }
    KeyFingers::SetPathResolver(nullptr);
}

TEST_F(KeyFingersTest, TableLoadsFromContentAndBadKeysAreSkipped) {
    engine::Content::SetRoot(BOTCHASE_TEST_DATA_DIR "/content");
    engine::Assets::Clear();
    KeyFingers::LoadFromContent("Input/KeyFingers");
    Input::InjectKeyDown(KeyCode::UpArrow);
    // Two frames leave room for a press and a drag, so the position checked is the final one.
    Step();
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(500, 250));

    // A missing table falls back to the default keys.
    KeyFingers::LoadFromContent("Input/Missing");
    engine::Assets::Clear();
    Input::InjectKeyUp(KeyCode::UpArrow);
    Input::InjectKeyDown(KeyCode::W);
    Step();  // the old finger lifts; the new one waits for its id
    Step();  // down at the joystick's point
    Step();  // dragged to the key's offset
    Step();
    // The fourth frame brings no change, so the finger rests. That W moves one at all shows the
    // default keys are in place.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

}  // namespace
