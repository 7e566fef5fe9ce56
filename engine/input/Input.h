#pragma once
// Touches, keys and the mouse, as game code reads them during a frame.
//
// Everything that moves a finger or presses a key enters through the Inject* calls: the SDL
// window, the keys-as-fingers table, the script player and tests all take this one path.
// Injected events queue up and take effect at the start of the next frame (FramePhase::Input),
// so a frame sees one consistent state.
//
// Positions are pixels with the origin at the bottom-left and y up. A finger that goes down
// and up between two frames is still seen Began for one frame and Ended the next.
// The mouse's left button is a finger; the first finger down also answers the mouse-button
// queries for button 0.
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
  public:
    // Hooks input into the frame and into world resets; the input library's registration calls it (again does
    // nothing).
    static void Install();
    // ---- touches ----
    static int touchCount();
    // In the order the fingers went down; index must be below touchCount().
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches();
    // The touch of a finger id, or null.
    static const Touch* FindTouch(int fingerId);

    // ---- the mouse (button 0 is the first finger) ----
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // The first finger's position, else where the pointer last hovered.
    static Vec2 mousePosition();

    // ---- keys ----
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // A key or a finger is held.
    static bool anyKey();
    // A key or a finger went down this frame.
    static bool anyKeyDown();

    // ---- injection ----
    static void InjectTouchDown(int fingerId, Vec2 position);
    static void InjectTouchMove(int fingerId, Vec2 position);
    static void InjectTouchUp(int fingerId, Vec2 position);
    static void InjectTouchCancel(int fingerId);
    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);
    // Buttons other than 0 (1 right, 2 middle); button 0 is a finger.
    static void InjectMouseButton(int button, bool down);
    static void InjectMouseHover(Vec2 position);
    // Releases every held key and lifts every finger (focus lost).
    static void InjectReleaseAll();
    // The lowest finger id that is neither down nor about to go down.
    static int AcquireFingerId();

    // ---- for the frame loop ----
    // Applies the queued events. Runs in FramePhase::Input; tests may call it directly.
    static void Update();
    static void Reset();
};

}  // namespace engine
