#pragma once
// The facade over the touch controls.
// For now the questions the match flow and the hiding spots ask, answering no; the control
// feature replaces it.
class InputManager {
  public:
    static bool GetSwitchWeaponInput() { return false; }
    static bool GetHideInputDown() { return false; }
    static bool GetRevealInputDown() { return false; }
};
