#pragma once
// The movement joystick.
// For now its reset, which does nothing; the control feature replaces it.
class FloatingJoyStick {
  public:
    static void Reset() {}
};
