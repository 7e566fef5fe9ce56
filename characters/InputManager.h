#pragma once
// The facade over the touch controls.
// For now the one question the match flow asks, answering no; the control feature replaces it.
class InputManager {
  public:
    static bool GetSwitchWeaponInput() { return false; }
};
