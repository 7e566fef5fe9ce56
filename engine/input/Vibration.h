#pragma once
// The phone's vibration motor. On the desktop a vibration is a log line and an event.
#include "engine/scene/Event.h"

namespace engine {

class Vibration {
  public:
    // Hooks the vibration record into world resets; the input library's registration calls it (again does
    // nothing).
    static void Install();
    static void Vibrate(int milliseconds);
    // Raised with the duration of each vibration.
    static Event<int>& onVibrate();
    static int count();  // vibrations since the last reset
    static int lastMilliseconds();
    static void Reset();
};

}  // namespace engine
