#pragma once
// Closed-form tests of rays and spheres against boxes, spheres and capsules (internal to
// engine/physics). Directions are unit length. A ray that starts inside a shape misses it.
#include <cmath>
#include <utility>

#include "engine/base/Math.h"

namespace engine::geom {

// Ray against a sphere: the entry distance and outward normal.
bool RaySphere(const Vec3& o, const Vec3& d, float maxT, const Vec3& c, float r, float& t, Vec3& n);
// Ray against a capsule with caps at p0 and p1.
bool RayCapsule(const Vec3& o, const Vec3& d, float maxT, const Vec3& p0, const Vec3& p1, float r, float& t,
                Vec3& n);
// Ray against an oriented box (basis columns are the box axes).
bool RayBox(const Vec3& o, const Vec3& d, float maxT, const Vec3& c, const Mat3& basis, const Vec3& half,
            float& t, Vec3& n);
// Ray against a box grown by r in every direction with rounded edges (a swept sphere).
bool RayRoundedBox(const Vec3& o, const Vec3& d, float maxT, const Vec3& c, const Mat3& basis,
                   const Vec3& half, float r, float& t, Vec3& n);

// Does the segment o + d t, t in [0, maxT], meet the axis-aligned box? invD holds 1 / d per
// axis (infinite where d is 0). The cheap test that comes before an exact one.
// The entry only grows and the exit only shrinks from axis to axis, so one look at the end
// answers what a look after each axis would, and the test runs without unpredictable branches.
[[gnu::always_inline]] inline bool RayMeetsBounds(const Vec3& o, const Vec3& invD, float maxT, const Vec3& mn,
                                                  const Vec3& mx) {
    float t0 = 0, t1 = maxT;
    bool outside = false;
    for (int i = 0; i < 3; ++i) {
        if (std::isinf(invD[i])) {
            outside |= o[i] < mn[i] || o[i] > mx[i];
            continue;
        }
        const float a = (mn[i] - o[i]) * invD[i], b = (mx[i] - o[i]) * invD[i];
        const float lo = a > b ? b : a, hi = a > b ? a : b;
        t0 = lo > t0 ? lo : t0;
        t1 = hi < t1 ? hi : t1;
    }
    return !outside && !(t0 > t1);
}

Vec3 ClosestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b);
Vec3 ClosestOnBox(const Vec3& p, const Vec3& c, const Mat3& basis, const Vec3& half);
Vec3 ClosestOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c);
bool InsideBox(const Vec3& p, const Vec3& c, const Mat3& basis, const Vec3& half);

}  // namespace engine::geom
