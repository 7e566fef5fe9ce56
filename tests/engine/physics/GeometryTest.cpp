/*
 * Checks geom::RayMeetsBounds against one fixed box with a table of rays, each turned into the
 * per-axis inverse direction that the function takes.
 */
#include "engine/physics/Geometry.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The cheap bounds test in front of every exact ray test: a wrong "no" loses hits, a wrong "yes"
// only costs time, so both sides of each edge are checked.
TEST(GeometryTest, RayMeetsBoundsOnBothSidesOfEachEdge) {
    struct Case {
        const char* name;
        Vec3 origin, dir;
        // In units of dir's length, and inclusive: from x = 0 the face at x = 2 is met with 2 but
        // not with 1.9.
        float maxT;
        bool meets;
    };
    const Vec3 mn(2, -1, -1), mx(4, 1, 1);
    // Gives the diagonals unit length, so their maxT is a distance too. Starting at z = -4.5 one
    // leaves the x slab at z = -0.5, inside the box; from -5.5 it leaves at -1.5, still outside.
    const float s = 0.70710678f;
    const Case cases[] = {
        {"ahead", {0, 0, 0}, {1, 0, 0}, 10, true},
        {"behind", {6, 0, 0}, {1, 0, 0}, 10, false},
        {"short of it", {0, 0, 0}, {1, 0, 0}, 1.9f, false},
        {"reaching its face", {0, 0, 0}, {1, 0, 0}, 2.f, true},
        {"starting inside", {3, 0, 0}, {0, 0, -1}, 0.1f, true},
        {"parallel above", {0, 1.5f, 0}, {1, 0, 0}, 10, false},
        {"parallel on its top face", {0, 1, 0}, {1, 0, 0}, 10, true},
        {"parallel beside, going back", {10, 0, 2}, {-1, 0, 0}, 20, false},
        {"going back through it", {10, 0.5f, 0.5f}, {-1, 0, 0}, 20, true},
        {"diagonal past the corner", {0, 0, -5.5f}, {s, 0, s}, 20, false},
        {"diagonal through the corner", {0, 0, -4.5f}, {s, 0, s}, 20, true},
        {"diagonal through the z slab beyond the x slab", {8, 0, -2}, {-s, 0, s}, 20, false},
        {"straight down onto it", {3, 5, 0}, {0, -1, 0}, 4.f, true},
        {"straight down, stopping short", {3, 5, 0}, {0, -1, 0}, 3.9f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec3 inv;
        // A zero of either sign becomes positive infinity, with no division by zero.
        for (int i = 0; i < 3; ++i)
            inv[i] = c.dir[i] == 0 ? math::kInfinity : 1.f / c.dir[i];
        EXPECT_EQ(geom::RayMeetsBounds(c.origin, inv, c.maxT, mn, mx), c.meets);
    }
}

}  // namespace
