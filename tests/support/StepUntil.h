#pragma once
// Steps a stepped clock and the world frame by frame until a condition holds.
#include <memory>

#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace testsupport {

constexpr double kFrame = 1.0 / 60.0;

// One frame: the clock advances `seconds` and the world steps once.
inline void StepFrame(engine::SteppedClock& clock, double seconds = kFrame) {
    clock.Advance(seconds);
    engine::World::Get().Step();
}

// Steps until `done()` holds, at most `seconds` of frames; answers whether it held. The
// condition is checked before each frame and once after the last.
template <class F>
bool StepUntil(engine::SteppedClock& clock, F&& done, double seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        StepFrame(clock);
    }
    return done();
}

}  // namespace testsupport
