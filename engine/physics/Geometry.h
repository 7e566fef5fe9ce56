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
inline bool RayMeetsBounds(const Vec3& o, const Vec3& invD, float maxT, const Vec3& mn, const Vec3& mx) {
    float t0 = 0, t1 = maxT;
    for (int i = 0; i < 3; ++i) {
        if (std::isinf(invD[i])) {
            if (o[i] < mn[i] || o[i] > mx[i]) return false;
            continue;
        }
        float a = (mn[i] - o[i]) * invD[i], b = (mx[i] - o[i]) * invD[i];
        if (a > b) std::swap(a, b);
        t0 = a > t0 ? a : t0;
        t1 = b < t1 ? b : t1;
        if (t0 > t1) return false;
    }
    return true;
}

Vec3 ClosestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b);
Vec3 ClosestOnBox(const Vec3& p, const Vec3& c, const Mat3& basis, const Vec3& half);
Vec3 ClosestOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c);
bool InsideBox(const Vec3& p, const Vec3& c, const Mat3& basis, const Vec3& half);

}  // namespace engine::geom
