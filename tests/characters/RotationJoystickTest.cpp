// The look area on the right half of the screen: the look delta in percent of the screen, and
// which finger it takes.
#include <gtest/gtest.h>

#include "tests/characters/ControlsWorld.h"

namespace {

using controlstest::kHeight;
using controlstest::kWidth;
using controlstest::Near;
using engine::Input;
using engine::Vec2;

class RotationJoystickTest : public controlstest::ControlsWorld {};

TEST_F(RotationJoystickTest, ADragOnTheRightHalfGivesTheLookDeltaInPercentOfTheScreen) {
    Input::InjectTouchDown(0, {900, 360});
    EXPECT_TRUE(Near(LookAfterStep(), {0, 0})) << "the first reading after the finger goes down";
    EXPECT_TRUE(RotationJoystick::isPointerDown);
    Input::InjectTouchMove(0, {964, 396});
    Vec2 delta = LookAfterStep();
    EXPECT_TRUE(Near(delta, {64 * 100.f / kWidth, 36 * 100.f / kHeight}));
    EXPECT_TRUE(Near(InputManager::GetLookInput(), {0, 0})) << "a second reading in one frame";
    EXPECT_TRUE(Near(LookAfterStep(), {0, 0})) << "a stationary finger";

    // What that turns with the shipped look settings, plain and scoped.
    CameraConfig config;
    EXPECT_FLOAT_EQ(delta.x * config.SensitivityX(), 250.f);
    EXPECT_FLOAT_EQ(delta.y * config.SensitivityY(), 18.f);
    config.isScope = true;
    EXPECT_FLOAT_EQ(config.SensitivityX(), 20.f);
    EXPECT_FLOAT_EQ(config.SensitivityY(), 1.44f);

    Input::InjectTouchUp(0, {964, 396});
    LookAfterStep();
    EXPECT_FALSE(RotationJoystick::isPointerDown);
}

TEST_F(RotationJoystickTest, TheLookAreaTakesOnlyAFingerThatBeginsOnTheRightWhileItIsFree) {
    // Exactly half the width is still the left half; sliding right later does not count.
    Input::InjectTouchDown(0, {640, 360});
    LookAfterStep();
    EXPECT_FALSE(RotationJoystick::isPointerDown);
    Input::InjectTouchMove(0, {900, 360});
    EXPECT_TRUE(Near(LookAfterStep(), {0, 0}));

    Input::InjectTouchDown(1, {800, 300});
    LookAfterStep();
    EXPECT_EQ(look->fingerId, 1);
    // A second finger on the right is ignored while the first owns the area.
    Input::InjectTouchDown(2, {1000, 300});
    LookAfterStep();
    Input::InjectTouchMove(2, {1100, 300});
    EXPECT_TRUE(Near(LookAfterStep(), {0, 0}));
    EXPECT_EQ(look->fingerId, 1);
}

TEST_F(RotationJoystickTest, ACancelledLookTouchFreesTheAreaForTheNextFinger) {
    Input::InjectTouchDown(0, {900, 360});
    LookAfterStep();
    ASSERT_EQ(look->fingerId, 0);
    Input::InjectTouchCancel(0);
    LookAfterStep();
    EXPECT_FALSE(RotationJoystick::isPointerDown);
    EXPECT_EQ(look->fingerId, -1);

    Input::InjectTouchDown(1, {1000, 400});
    LookAfterStep();
    EXPECT_EQ(look->fingerId, 1);
    Input::InjectTouchMove(1, {1012.8f, 400});
    EXPECT_TRUE(Near(LookAfterStep(), {1, 0}));
}

}  // namespace
