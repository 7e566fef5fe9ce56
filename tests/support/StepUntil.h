#pragma once
// Steps a stepped clock and the world frame by frame until a condition holds.
#include <chrono>
#include <thread>
#include <utility>

#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace testsupport {

constexpr double kFrame = 1.0 / 60.0;

inline int FramesIn(double seconds) {
    return static_cast<int>(seconds * 60.0 + 0.5);
}

// One frame: the clock advances `seconds` and the world steps once.
inline void StepFrame(engine::SteppedClock& clock, double seconds = kFrame) {
    clock.Advance(seconds);
    engine::World::Get().Step();
}

// Steps frames of 1/60 s until `done()` holds, for at most `seconds`; answers done(). `done` is
// asked before every frame, so a condition that already holds steps nothing. `pause` gives work
// on other threads (a loopback server, a worker) a moment of real time between frames.
template <class F>
bool StepUntil(engine::SteppedClock& clock, F&& done, double seconds,
               std::chrono::milliseconds pause = std::chrono::milliseconds(0)) {
    for (int i = 0, n = FramesIn(seconds); i < n; ++i) {
        if (done()) return true;
        if (pause.count() > 0) std::this_thread::sleep_for(pause);
        StepFrame(clock);
    }
    return done();
}

}  // namespace testsupport
