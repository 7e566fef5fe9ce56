/*
 * Injects touches and keys into Input and checks what a game would read on each frame. Injected
 * events wait until the next Step, which turns them into phases and into down, held and up flags.
 * A finger moves from Began through Moved or Stationary to Ended or Canceled, stays readable for
 * that last frame and is then removed, which frees its id. Key names, vibration and the cursor are
 * checked without stepping, as they act inside the call.
 */
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/input/Vibration.h"

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;

namespace {

class TouchTest : public InputFixture {};

// Follows one finger frame by frame. The single touch also drives mouse button 0, so the mouse
// calls are checked along with it.
TEST_F(TouchTest, OneFingerGoesThroughEveryPhaseWithItsPosition) {
    Input::InjectTouchDown(0, {100, 50});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(100, 50));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(Input::GetMouseButton(0));

    Input::InjectTouchMove(0, {110, 40});
    // Both moves fall into one frame, so only the last position counts. The delta is measured from
    // the previous frame: (130, 45) - (100, 50) = (30, -5).
    Input::InjectTouchMove(0, {130, 45});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(130, 45));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(30, -5));

    Input::InjectTouchUp(0, {131, 46});
    Step();
    // A lifted finger is still listed for one frame so that game code can see Ended, although the
    // mouse button already reads as not held.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(TouchTest, TwoFingersAtOnceKeepTheirIdsAndPositions) {
    Input::InjectTouchDown(0, {10, 10});
    Step();
    Input::InjectTouchDown(1, {900, 400});
    Input::InjectTouchMove(0, {20, 10});
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(900, 400));

    // The first finger lifts; the second keeps its id and becomes the only touch.
    Input::InjectTouchUp(0, {20, 10});
    Step();
    // FindTouch looks up by finger id, while GetTouch takes a position in the list. The two differ
    // once finger 0 is gone.
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Stationary);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    // Finger 0 is free again; 1 is still held.
    EXPECT_EQ(Input::AcquireFingerId(), 0);
}

// Down and up arrive before the same Step. The up is held back a frame, otherwise a quick tap
// would never show Began.
TEST_F(TouchTest, ATapBetweenTwoFramesIsSeenBeganThenEnded) {
    Input::InjectTouchDown(3, {5, 5});
    Input::InjectTouchUp(3, {6, 6});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The position is that of the up event, not of the down.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(6, 6));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Events for a finger that is not down must not create a touch, and a cancel ends a touch without
// counting as a normal lift.
TEST_F(TouchTest, CanceledFingerAndIgnoredEvents) {
    Input::InjectTouchMove(2, {1, 1});  // not down: nothing
    Input::InjectTouchUp(4, {1, 1});
    Input::InjectTouchDown(40, {1, 1});  // outside the id range: ignored
    Step();
    EXPECT_EQ(Input::touchCount(), 0);

    Input::InjectTouchDown(2, {1, 1});
    Step();
    // A cancel carries no position. Like Ended, Canceled is shown for one frame before the touch
    // goes.
    Input::InjectTouchCancel(2);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

// The down and up flags last a single frame, while GetKey stays true from the press until the
// release.
TEST_F(TouchTest, KeysHaveDownHeldAndUpFrames) {
    Input::InjectKeyDown(KeyCode::E);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
    EXPECT_TRUE(Input::anyKeyDown());
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::E));
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
    Input::InjectKeyUp(KeyCode::E);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
    EXPECT_FALSE(Input::anyKey());
}

// A reset takes effect at once, without an Ended frame or another Step, and finger id 0 can be
// handed out again.
TEST_F(TouchTest, ResetDropsFingersAndKeys) {
    Input::InjectTouchDown(0, {1, 1});
    Input::InjectKeyDown(KeyCode::Q);
    Step();
    engine::World::Get().Reset();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Q));
    EXPECT_EQ(Input::AcquireFingerId(), 0);
}

// Letter case is ignored, and a bare digit stands for its Alpha key. Unknown names and the empty
// name give None instead of failing.
TEST(KeyCodeNames, ParseAndPrint) {
    struct Case {
        const char* name;
        KeyCode key;
    } cases[] = {{"W", KeyCode::W},           {"w", KeyCode::W},           {"Space", KeyCode::Space},
                 {"escape", KeyCode::Escape}, {"Alpha3", KeyCode::Alpha3}, {"3", KeyCode::Alpha3},
                 {"F11", KeyCode::F11},       {"F13", KeyCode::None},      {"Nope", KeyCode::None},
                 {"", KeyCode::None}};
    for (const Case& c : cases)
        EXPECT_EQ(engine::KeyCodeFromName(c.name), c.key) << c.name;
    EXPECT_EQ(engine::KeyCodeName(KeyCode::W), "W");
    // The printed name must parse back to the same key.
    EXPECT_EQ(engine::KeyCodeFromName(engine::KeyCodeName(KeyCode::F5)), KeyCode::F5);
}

TEST_F(TouchTest, VibrationIsLoggedAndObservable) {
    int seen = 0;
    // The listener is called inside Vibrate, so the value can be read right after the call.
    engine::Vibration::onVibrate().AddListener([&](int ms) { seen = ms; });
    engine::Vibration::Vibrate(40);
    EXPECT_EQ(seen, 40);
    EXPECT_EQ(engine::Vibration::count(), 1);
    EXPECT_EQ(engine::Vibration::lastMilliseconds(), 40);
}

}  // namespace

namespace {

TEST(CursorState, PlayConfinesAndHidesUnlessKeptVisible) {
    // Both variables start as the opposite of what is expected first, so the checks pass only if
    // the backend was really called.
    bool confined = false, visible = true;
    engine::Cursor::SetBackend([&](bool c, bool v) {
        confined = c;
        visible = v;
    });
    engine::Cursor::SetConfined(true);
    engine::Cursor::SetVisible(false);
    EXPECT_TRUE(confined);
    EXPECT_FALSE(visible);
    // The option changes only what the backend is told. Cursor::visible() keeps the game's own
    // wish, so it can apply again when the option is switched off.
    engine::Cursor::SetKeepVisible(true);
    EXPECT_TRUE(visible) << "the desktop option keeps the pointer shown";
    EXPECT_FALSE(engine::Cursor::visible()) << "what the game asked for is still known";
    // The cursor state is static and has to be undone by hand. The backend goes last, so it still
    // hears the release checked below, and it must go before the locals it refers to disappear.
    engine::Cursor::SetKeepVisible(false);
    engine::Cursor::SetConfined(false);
    engine::Cursor::SetVisible(true);
    engine::Cursor::SetBackend(nullptr);
    EXPECT_FALSE(confined);
}

}  // namespace
