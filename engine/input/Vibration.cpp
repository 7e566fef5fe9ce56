/*
 * Keeps one shared record of vibration requests, which Vibrate updates and announces and a world
 * reset clears.
 */
#include "engine/input/Vibration.h"

#include "engine/base/Log.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
struct VibrationState {
    Event<int> event;
    int count = 0;
    int last = 0;
};
VibrationState& S() {
    static VibrationState s;
    return s;
}
}  // namespace

void Vibration::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    World::Get().AddResetHook([] { Vibration::Reset(); });
}

void Vibration::Vibrate(int milliseconds) {
    // A request for -5 still counts and is announced, as 0 ms.
    if (milliseconds < 0) milliseconds = 0;
    VibrationState& s = S();
    // Recorded before the event is raised, so listeners reading count() see this vibration
    // included.
    ++s.count;
    s.last = milliseconds;
    Log::Info("vibrate ", milliseconds, " ms");
    s.event.Invoke(milliseconds);
}
Event<int>& Vibration::onVibrate() {
    return S().event;
}
int Vibration::count() {
    return S().count;
}
int Vibration::lastMilliseconds() {
    return S().last;
}
void Vibration::Reset() {
    S().count = 0;
    S().last = 0;
    // Subscribers are dropped too: anything outliving a world reset must subscribe again.
    S().event.RemoveAllListeners();
}

}  // namespace engine
