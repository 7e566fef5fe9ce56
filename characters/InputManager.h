#pragma once
// The one place game code reads the touch controls, once per frame: the movement joystick,
// the look area and the hold buttons of the control canvas. With no control canvas (or a
// control missing) every question answers zero or false.
#include "engine/base/Math.h"

class InputManager {
  public:
    // Joystick (horizontal, vertical), each in [-1, 1].
    static engine::Vec2 GetMoveInput();
    // The look area's movement since the previous call, in percent of the screen.
    static engine::Vec2 GetLookInput();
    static bool GetJumpInputDown();
    static bool GetReloadInputDown();
    static bool GetHideInputDown();
    static bool GetRevealInputDown();
    static bool GetSwitchWeaponInput();
    static bool GetFireInputDown();
    static bool GetFireInputReleased();
    static bool GetFireInput();
    static bool GetScopeInputDown();
    static bool GetScopeInputReleased();
};
