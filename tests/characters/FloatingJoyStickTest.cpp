// The floating joystick: linear inside half its base, saturated beyond, and letting go.
#include <gtest/gtest.h>

#include "tests/characters/ControlsWorld.h"

namespace {

using controlstest::kHeight;
using controlstest::kWidth;
using controlstest::Near;
using engine::Input;
using engine::Vec2;

// Drives the joystick with injected touches and reads the outcome from the static InputManager, so
// a press, move or release has to be followed by a Step before its effect is checked. One test
// checks the mapping from drag to input and to the knob's place. The other repeats one drag with a
// new finger number and ends it in a different way each time.
class FloatingJoyStickTest : public controlstest::ControlsWorld {};

TEST_F(FloatingJoyStickTest, JoystickInputIsLinearInsideHalfTheBaseAndSaturatesBeyond) {
    struct Case {
        Vec2 drag;  // from the press point, pixels
        Vec2 input;
    };
    // The base is 300 wide: the reach is 150 pixels.
    const std::vector<Case> cases = {
        {{60, 0}, {0.4f, 0}},
        {{0, -150}, {0, -1}},
        {{-45, 60}, {-0.3f, 0.4f}},
        {{300, 400}, {0.6f, 0.8f}},
    };
    const Vec2 press{200, 200};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "drag " << c.drag.x << ", " << c.drag.y);
        Input::InjectTouchDown(0, press);
        Step();
        EXPECT_TRUE(Near(InputManager::GetMoveInput(), {0, 0}));
        // The base has moved under the finger.
        EXPECT_TRUE(Near(Vec2(base->position()), press));
        EXPECT_EQ(base->gameObject()->GetComponent<engine::ui::Image>()->color, stick->pressedColor);
        // The move is given from the press point, because the base has just centred itself there.
        Input::InjectTouchMove(0, press + c.drag);
        Step();
        EXPECT_TRUE(Near(InputManager::GetMoveInput(), c.input));
        // The knob follows the clamped input, not the finger: a drag of 300, 400 is 500 pixels
        // long, yet the knob rests at 90, 120, which is 150 pixels out.
        EXPECT_TRUE(Near(knob->anchoredPosition(), c.input * 150.f, 1e-3f));
        Input::InjectTouchUp(0, press + c.drag);
        Step();
        EXPECT_TRUE(Near(InputManager::GetMoveInput(), {0, 0}));
        EXPECT_TRUE(Near(knob->anchoredPosition(), {0, 0}));
        EXPECT_EQ(base->gameObject()->GetComponent<engine::ui::Image>()->color, stick->normalColor);
    }
}

TEST_F(FloatingJoyStickTest, TheJoystickLetsGoOnCancelAndOnAClosedInterstitialUnlessNotInteractable) {
    // A failed ASSERT_TRUE in here returns from the lambda only; the test itself goes on.
    auto drag = [&](int finger) {
        Input::InjectTouchDown(finger, {200, 200});
        Step();
        // 90 pixels up out of a reach of 150 gives the 0.6 expected below.
        Input::InjectTouchMove(finger, {200, 290});
        Step();
        ASSERT_TRUE(Near(InputManager::GetMoveInput(), {0, 0.6f}));
    };
    drag(0);
    Input::InjectTouchCancel(0);
    Step();
    EXPECT_TRUE(Near(InputManager::GetMoveInput(), {0, 0})) << "a cancelled finger lets go";

    auto* mediation = engine::GameObject::Create("Mediation")->AddComponent<MediationController>();
    drag(1);
    // No Step comes before the check, so the reset has to happen within this call.
    mediation->InterstitialAdClosedEvent("test");
    EXPECT_TRUE(Near(InputManager::GetMoveInput(), {0, 0})) << "reset by the closed interstitial";
    Input::InjectTouchUp(1, {200, 290});
    Step();

    drag(2);
    // Neither Reset, the event, the move nor the release may change the input from here on, so it
    // stays at the 0.6 of the last drag.
    stick->SetState(FloatingJoyStick::JoystickState::NotInteractable);
    stick->Reset();
    mediation->InterstitialAdClosedEvent("test");
    Input::InjectTouchMove(2, {290, 200});
    Step();
    Input::InjectTouchUp(2, {290, 200});
    Step();
    EXPECT_TRUE(Near(InputManager::GetMoveInput(), {0, 0.6f})) << "keeps what it had";
    Input::InjectTouchDown(3, {500, 500});
    Step();
    EXPECT_TRUE(Near(Vec2(base->position()), {200, 200})) << "a press does not move the base";
}

}  // namespace
