#include <gtest/gtest.h>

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
    void SetUp() override {
        InputFixture::SetUp();
        // Screen 1000x500: the joystick sits at (200, 100), one key reaches 50 px.
        KeyFingers::SetBindings({
            {"W", "joystick", "hold", {0.2f, 0.2f}, {0, 0.1f}, ""},
            {"A", "joystick", "hold", {0.2f, 0.2f}, {-0.1f, 0}, ""},
            {"S", "joystick", "hold", {0.2f, 0.2f}, {0, -0.1f}, ""},
            {"D", "joystick", "hold", {0.2f, 0.2f}, {0.1f, 0}, ""},
            {"Space", "", "tap", {0.9f, 0.3f}, {0, 0}, ""},
        });
    }
};

TEST_F(KeyFingersTest, AKeyMappedToTheJoystickHoldsAFingerThere) {
    Input::InjectKeyDown(KeyCode::W);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    const engine::Touch& t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, Vec2(200, 150));

    for (int i = 0; i < 5; ++i)
        Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(200, 150));

    // A second key of the group moves the same finger.
    Input::InjectKeyDown(KeyCode::D);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(250, 150));

    Input::InjectKeyUp(KeyCode::W);
    Input::InjectKeyUp(KeyCode::D);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(KeyFingersTest, VirtualFingerTakesAFreeIdBesideARealOne) {
    Input::InjectTouchDown(Input::AcquireFingerId(), {700, 300});
    Step();
    Input::InjectKeyDown(KeyCode::S);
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
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(900, 150));
    Step();  // still held, but a tap lifts at once
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(KeyFingersTest, PathResolverPlacesTheFingerOnAUiElement) {
    KeyFingers::SetBindings({{"R", "", "tap", {0, 0}, {0, 0}, "Canvas/Reload"}});
    KeyFingers::SetPathResolver([](const std::string& path) -> std::optional<Vec2> {
        if (path == "Canvas/Reload") return Vec2(640, 360);
        return std::nullopt;
    });
    Input::InjectKeyDown(KeyCode::R);
    Step();
    KeyFingers::SetPathResolver(nullptr);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(640, 360));
}

TEST_F(KeyFingersTest, TableLoadsFromContentAndBadKeysAreSkipped) {
    engine::Content::SetRoot(BOTCHASE_TEST_DATA_DIR "/content");
    engine::Assets::Clear();
    KeyFingers::LoadFromContent("Input/KeyFingers");
    Input::InjectKeyDown(KeyCode::UpArrow);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(500, 250));

    // A missing table falls back to the default keys.
    KeyFingers::LoadFromContent("Input/Missing");
    engine::Assets::Clear();
    Input::InjectKeyUp(KeyCode::UpArrow);
    Input::InjectKeyDown(KeyCode::W);
    Step();  // the old finger lifts; the new one waits for its id
    Step();
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

}  // namespace
