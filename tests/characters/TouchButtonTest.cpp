// The hold buttons: a press lasts the whole frame, a cancel releases, a second finger takes over.
#include <gtest/gtest.h>

#include "tests/characters/ControlsWorld.h"

namespace {

using controlstest::EdgeProbe;
using controlstest::kHeight;
using controlstest::kWidth;
using controlstest::Near;
using engine::Input;
using engine::Vec2;

class TouchButtonTest : public controlstest::ControlsWorld {};

TEST_F(TouchButtonTest, AHoldButtonReportsItsPressForTheWholeFrameAndReleasesOnCancel) {
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<EdgeProbe>();
    Step();
    const Vec2 on{1100, 200};
    Input::InjectTouchDown(0, on);
    Step();
    EXPECT_TRUE(probe->jumpDown);
    EXPECT_TRUE(jump->IsHold());
    EXPECT_EQ(jump->targetImage->color, jump->pressedColor);
    EXPECT_FALSE(InputManager::GetJumpInputDown()) << "after the frame the edge is gone";
    Step();
    EXPECT_FALSE(probe->jumpDown) << "the edge lasts one frame";
    EXPECT_TRUE(jump->IsHold());
    Input::InjectTouchCancel(0);
    Step();
    EXPECT_FALSE(jump->IsHold());
    EXPECT_TRUE(probe->jumpReleased);
    EXPECT_EQ(jump->targetImage->color, jump->normalColor);

    // Pressed and released between two frames: the hold is over before the updates read it.
    int clicks = 0;
    jump->onClick.AddListener([&] { ++clicks; });
    Step();
    jump->OnPointerDown({.pointerId = 4});
    jump->OnPointerUp({.pointerId = 4});
    Step();
    EXPECT_FALSE(probe->jumpDown);
    EXPECT_EQ(clicks, 1);
}

TEST_F(TouchButtonTest, ASecondFingerTakesAHeldButtonOverUntilItLifts) {
    int clicks = 0, releases = 0;
    jump->onClick.AddListener([&] { ++clicks; });
    jump->onReleased.AddListener([&] { ++releases; });
    Input::InjectTouchDown(0, {1050, 150});
    Step();
    Input::InjectTouchDown(1, {1150, 250});
    Step();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(jump->touchID, 1);
    EXPECT_FALSE(jump->IsPressed()) << "no new pressed edge";
    Input::InjectTouchUp(0, {1050, 150});
    Step();
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(jump->targetImage->color, jump->normalColor);
    EXPECT_TRUE(jump->IsHold());
    Input::InjectTouchUp(1, {1150, 250});
    Step();
    EXPECT_FALSE(jump->IsHold());
    EXPECT_EQ(releases, 2);
}

// The reveal button goes away under the finger that pressed it: the up never reaches it, and
// a press left standing would read as pressed on every later frame.
TEST_F(TouchButtonTest, AButtonHiddenUnderItsFingerLetsGoAndShowsUnpressedAgain) {
    Input::InjectTouchDown(0, {1100, 200});
    Step();
    ASSERT_TRUE(jump->IsHold());
    jump->gameObject()->SetActive(false);
    Input::InjectTouchUp(0, {1100, 200});
    Step(2);
    EXPECT_FALSE(InputManager::GetJumpInputDown());
    jump->gameObject()->SetActive(true);
    Step();
    EXPECT_FALSE(jump->IsHold());
    EXPECT_FALSE(jump->IsPressed());
    EXPECT_EQ(jump->touchID, -1);
    EXPECT_EQ(jump->targetImage->color, jump->normalColor);
    Input::InjectTouchDown(1, {1100, 200});
    Step();
    EXPECT_EQ(jump->touchID, 1) << "the next press is a press";
}

}  // namespace
