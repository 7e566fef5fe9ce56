// Where the compass strip puts a direction, seen from the camera's heading: the south mark
// sits in the middle when the camera faces south, a quarter in when it faces east.
#include <gtest/gtest.h>

#include "world/Compass.h"

namespace {

TEST(CompassStrip, TheSouthMarkFollowsTheCameraHeading) {
    struct Case {
        engine::Vec2 forward;  // (x, z) of the camera's forward
        float t;
    };
    const Case cases[] = {
        {{0, -1}, 0.5f},   // facing -z: south straight ahead
        {{1, 0}, 0.25f},   // facing +x
        {{-1, 0}, 0.75f},  // facing -x
        {{0, 1}, 0.0f},    // facing north: south behind, at an end
    };
    for (const Case& c : cases) {
        const float t = Compass::StripPosition(c.forward, {0, -1});
        if (c.t == 0.0f)
            EXPECT_TRUE(t == 0.0f || t == 1.0f) << t;
        else
            EXPECT_NEAR(t, c.t, 1e-5f) << c.forward.x << ", " << c.forward.y;
    }
}

}  // namespace
