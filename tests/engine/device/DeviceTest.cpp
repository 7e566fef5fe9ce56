/*
 * Steps the world frame by frame, with a 5 ms real pause before each, until a condition holds or
 * the frames run out.
 */
#include "tests/engine/device/DeviceTest.h"

#include <chrono>
#include <thread>

namespace engine::device::testing {

bool DeviceTest::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Step();
    }
    // Asked once more, since the last frame may have met the condition.
    return done();
}

}  // namespace engine::device::testing
