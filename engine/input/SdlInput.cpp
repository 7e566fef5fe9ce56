/*
 * Turns SDL events into calls on Input, so the left mouse button and real touches both arrive as
 * fingers. Handle converts each position to screen pixels with y up, then injects it under an id
 * taken from Input. That id is remembered from press to release, because the moves and the release
 * must name the same finger. SetWindowSize supplies the scale for mouse positions, while touches
 * need only the Screen size.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <unordered_map>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace engine {

namespace {
struct SdlState {
    int windowWidth = 0, windowHeight = 0;  // points; 0 until the window says
    int mouseFinger = -1;                   // the finger the left button holds
    // SDL's finger id to the id Input gave out; an entry lives from finger down to finger up.
    std::unordered_map<SDL_FingerID, int> fingers;
};
SdlState& S() {
    static SdlState s;
    return s;
}

// SDL's window points (y down) to screen pixels (y up).
Vec2 FromWindow(int x, int y) {
    // Points to pixels: an 800-point window over a 1600-pixel screen doubles x, so 100 becomes
    // 200. Until the window size is known the scale is 1.
    float sx =
        S().windowWidth > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(S().windowWidth) : 1.f;
    float sy = S().windowHeight > 0
                   ? static_cast<float>(Screen::height()) / static_cast<float>(S().windowHeight)
                   : 1.f;
    // The 1 taken off maps the top row to the last pixel row: at height 720 and scale 1, y 0 gives
    // 719 and y 719 gives 0.
    return {static_cast<float>(x) * sx,
            static_cast<float>(Screen::height()) - 1.f - static_cast<float>(y) * sy};
}
// SDL's touch positions are 0..1 of the window, y down.
Vec2 FromNormalized(float x, float y) {
    return {x * static_cast<float>(Screen::width()), (1.f - y) * static_cast<float>(Screen::height())};
}

KeyCode FromSdl(SDL_Keycode k) {
    // SDL's codes for these keys are their ASCII values, and the cast relies on KeyCode using the
    // same numbers.
    if ((k >= 'a' && k <= 'z') || (k >= '0' && k <= '9')) return static_cast<KeyCode>(k);
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            break;
    }
    // Relies on F1 to F12 being consecutive in both enums: F5 is 4 past SDLK_F1, so it lands 4
    // past KeyCode::F1.
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    return KeyCode::None;
}
}  // namespace

void SdlInput::ConfigureHints() {
    // With either hint on, SDL would send a made-up second event for the same contact, and one
    // press would count twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

void SdlInput::SetWindowSize(int width, int height) {
    S().windowWidth = width;
    S().windowHeight = height;
}

bool SdlInput::Handle(const SDL_Event& e) {
    SdlState& s = S();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // A mouse event that SDL made from a touch is swallowed here, since the finger events
            // already report that contact.
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            if (e.button.button == SDL_BUTTON_LEFT) {
                // A second press while the finger is down is ignored; taking a new id would lose
                // the old one and leave that finger held.
                if (s.mouseFinger < 0) {
                    s.mouseFinger = Input::AcquireFingerId();
                    Input::InjectTouchDown(s.mouseFinger, FromWindow(e.button.x, e.button.y));
                }
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                // Only the right (1) and middle (2) buttons are injected as buttons; the left one
                // is a finger.
                Input::InjectMouseButton(1, true);
            } else if (e.button.button == SDL_BUTTON_MIDDLE) {
                Input::InjectMouseButton(2, true);
            }
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            if (e.button.button == SDL_BUTTON_LEFT) {
                // No finger is held if focus was lost during the press, and then the release
                // injects nothing.
                if (s.mouseFinger >= 0)
                    Input::InjectTouchUp(s.mouseFinger, FromWindow(e.button.x, e.button.y));
                s.mouseFinger = -1;
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                Input::InjectMouseButton(1, false);
            } else if (e.button.button == SDL_BUTTON_MIDDLE) {
                Input::InjectMouseButton(2, false);
            }
            return true;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            Vec2 p = FromWindow(e.motion.x, e.motion.y);
            // Hover follows the pointer whether or not a button is down; the finger moves only
            // while the left button holds it.
            Input::InjectMouseHover(p);
            if (s.mouseFinger >= 0) Input::InjectTouchMove(s.mouseFinger, p);
            return true;
        }
        case SDL_FINGERDOWN: {
            int id = Input::AcquireFingerId();
            s.fingers[e.tfinger.fingerId] = id;
            Input::InjectTouchDown(id, FromNormalized(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_FINGERMOTION:
            if (auto it = s.fingers.find(e.tfinger.fingerId); it != s.fingers.end())
                Input::InjectTouchMove(it->second, FromNormalized(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERUP:
            // A finger unknown to the map, such as one forgotten on focus loss, is ignored.
            if (auto it = s.fingers.find(e.tfinger.fingerId); it != s.fingers.end()) {
                Input::InjectTouchUp(it->second, FromNormalized(e.tfinger.x, e.tfinger.y));
                s.fingers.erase(it);
            }
            return true;
        case SDL_KEYDOWN:
            // The system's auto-repeat is dropped, so a held key goes down once. A key without a
            // mapping is passed on as KeyCode::None.
            if (!e.key.repeat) Input::InjectKeyDown(FromSdl(e.key.keysym.sym));
            return true;
        case SDL_KEYUP:
            Input::InjectKeyUp(FromSdl(e.key.keysym.sym));
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys released while another window had focus would otherwise stay held.
                Input::InjectReleaseAll();
                // The ids are dropped along with the release, so a late button or finger up cannot
                // end a finger twice.
                s.mouseFinger = -1;
                s.fingers.clear();
            }
            return false;
        default:
            return false;
    }
}

// Forgets the held ids without injecting any release; the window size is kept.
void SdlInput::Reset() {
    S().mouseFinger = -1;
    S().fingers.clear();
}

}  // namespace engine
