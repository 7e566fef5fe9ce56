/*
 * Feeds hand-made SDL events to SdlInput::Handle and reads the result from Input after a Step.
 * Mouse and touch both end up as fingers in screen pixels with y pointing up, and key events
 * become held keys.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "InputFixture.h"
#include "engine/input/SdlInput.h"

using engine::Input;
using engine::SdlInput;
using engine::TouchPhase;
using engine::Vec2;

namespace {

class SdlInputTest : public InputFixture {
  protected:
    // SdlInput is static and remembers what is held between events, so it is reset or the next
    // test would inherit it.
    void TearDown() override {
        SdlInput::Reset();
        InputFixture::TearDown();
    }
    // SDL_Event is a union, so only the member that belongs to the type is filled in: motion for
    // moves, button for presses and releases.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        return e;
    }
};

// Window rows count down from the top, so y becomes 499 - y: row 0 gives 499 and row 99 gives 400.
TEST_F(SdlInputTest, MouseIsFingerZeroWithYFlipped) {
    SdlInput::Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 0));
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // The top row of the window is the top of the screen: y up.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(100, 499));

    SdlInput::Handle(Mouse(SDL_MOUSEMOTION, 100, 99));
    Step();
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(100, 400));
    EXPECT_LT(Input::GetTouch(0).deltaPosition.y, 0) << "dragging down the window moves down the screen";
    SdlInput::Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 99));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

// SDL can repeat a touch as a mouse event marked SDL_TOUCH_MOUSEID, which must be ignored. Finger
// coordinates are fractions of the window: 0.25 from the top is 500 * 0.75 = 375.
TEST_F(SdlInputTest, SyntheticMouseFromTouchIsNotASecondFinger) {
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 77;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    SdlInput::Handle(f);
    SdlInput::Handle(Mouse(SDL_MOUSEBUTTONDOWN, 500, 125, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(500, 375));
    f.type = SDL_FINGERUP;
    SdlInput::Handle(f);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

// No key-up event is sent here. Without a release on focus loss, the key would stay held after the
// player switches windows.
TEST_F(SdlInputTest, FocusLossReleasesHeldKeys) {
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_a;
    SdlInput::Handle(k);
    Step();
    EXPECT_TRUE(Input::GetKey(engine::KeyCode::A));
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SdlInput::Handle(w);
    Step();
    EXPECT_FALSE(Input::GetKey(engine::KeyCode::A));
}

}  // namespace
