/*
 * Computes ray hits and closest points in closed form for the collider and swept-sphere tests.
 * RayRoundedBox is assembled from RayBox and RayCapsule calls, and RayCapsule uses RaySphere for
 * its caps. These combined tests pass the nearest distance so far as the next maxT, so a later
 * piece wins only by being nearer. The ray tests write t and n only on a hit, which lets callers
 * reuse the same variables across tries.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::geom {

bool RaySphere(const Vec3& o, const Vec3& d, float maxT, const Vec3& c, float r, float& t, Vec3& n) {
    Vec3 m = o - c;
    float cc = glm::dot(m, m) - r * r;
    if (cc <= 0) return false;  // starts inside
    float b = glm::dot(m, d);
    if (b > 0) return false;  // outside and pointing away
    float disc = b * b - cc;
    if (disc < 0) return false;
    // The smaller root is the entry point. With the centre 5 ahead and r = 1: b = -5, cc = 24,
    // disc = 1, so hit = 5 - 1 = 4. This form of the quadratic needs d at unit length.
    float hit = -b - std::sqrt(disc);
    if (hit < 0 || hit > maxT) return false;
    t = hit;
    n = (m + d * hit) / r;
    return true;
}

bool RayCapsule(const Vec3& o, const Vec3& d, float maxT, const Vec3& p0, const Vec3& p1, float r, float& t,
                Vec3& n) {
    Vec3 ab = p1 - p0;
    float len2 = glm::dot(ab, ab);
    // A capsule without length is a sphere; going on would divide by a len2 near zero.
    if (len2 < 1e-12f) return RaySphere(o, d, maxT, p0, r, t, n);
    // Inside test: distance from the origin to the segment.
    Vec3 q = ClosestOnSegment(o, p0, p1);
    if (glm::dot(o - q, o - q) <= r * r) return false;
    // Infinite cylinder around ab.
    Vec3 ao = o - p0;
    float dab = glm::dot(d, ab), oab = glm::dot(ao, ab);
    // The quadratic is scaled by len2, which avoids normalizing ab. For ab = (0,2,0), r = 1, a
    // start at (-5,1,0) from p0 and d = +x: a = 4, b = -20, c = 96, disc = 16, hit = (20 - 4) / 4
    // = 4.
    float a = len2 - dab * dab;  // |ab|^2 (1 - (d.u)^2) * ...
    float b = len2 * glm::dot(ao, d) - oab * dab;
    float c = len2 * glm::dot(ao, ao) - oab * oab - r * r * len2;
    float best = maxT;
    bool found = false;
    // A ray parallel to the axis never crosses the side, so only the caps can answer it.
    if (a > 1e-9f) {
        float disc = b * b - a * c;
        if (disc >= 0) {
            float hit = (-b - std::sqrt(disc)) / a;
            if (hit >= 0 && hit <= best) {
                float s = oab + hit * dab;  // projection on ab times |ab|^2
                // The cylinder is endless, so a hit beyond either end is dropped here and left to
                // the caps.
                if (s >= 0 && s <= len2) {
                    best = hit;
                    found = true;
                    Vec3 p = o + d * hit;
                    Vec3 axisPoint = p0 + ab * (s / len2);
                    n = (p - axisPoint) / r;
                }
            }
        }
    }
    float ts;
    Vec3 ns;
    if (RaySphere(o, d, best, p0, r, ts, ns) && (!found || ts < best)) {
        best = ts, n = ns, found = true;
    }
    if (RaySphere(o, d, best, p1, r, ts, ns) && (!found || ts < best)) {
        best = ts, n = ns, found = true;
    }
    if (found) t = best;
    return found;
}

bool RayBox(const Vec3& o, const Vec3& d, float maxT, const Vec3& c, const Mat3& basis, const Vec3& half,
            float& t, Vec3& n) {
    // Into box space: basis is a rotation, so its transpose is its inverse.
    Vec3 lo = glm::transpose(basis) * (o - c);
    Vec3 ld = glm::transpose(basis) * d;
    // Only a start strictly inside is rejected here; a start on a face goes on to the slabs.
    if (std::abs(lo.x) < half.x && std::abs(lo.y) < half.y && std::abs(lo.z) < half.z) return false;
    float tmin = 0, tmax = maxT;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(ld[i]) < 1e-12f) {
            // Parallel to this pair of faces: the ray either stays between them throughout or
            // misses the box.
            if (lo[i] < -half[i] || lo[i] > half[i]) return false;
            continue;
        }
        float inv = 1.f / ld[i];
        float t0 = (-half[i] - lo[i]) * inv, t1 = (half[i] - lo[i]) * inv;
        float s = -1;
        // t0 must be the nearer face. From x = 5 heading -x at half = 1, t0 = 6 and t1 = 4 swap,
        // and the entry normal becomes +x.
        if (t0 > t1) std::swap(t0, t1), s = 1;
        if (t0 > tmin) tmin = t0, axis = i, sign = s;
        tmax = std::min(tmax, t1);
        if (tmin > tmax) return false;
    }
    // No face was entered at a distance above zero, as when the ray starts on the surface.
    if (axis < 0) return false;
    t = tmin;
    Vec3 ln(0);
    ln[axis] = sign;
    n = basis * ln;
    return true;
}

bool RayRoundedBox(const Vec3& o, const Vec3& d, float maxT, const Vec3& c, const Mat3& basis,
                   const Vec3& half, float r, float& t, Vec3& n) {
    Vec3 cp = ClosestOnBox(o, c, basis, half);
    // This must come before the pieces: a start inside the whole shape may still lie outside one
    // of them and would report a false entry.
    if (glm::dot(o - cp, o - cp) <= r * r) return false;  // starts overlapping
    float best = maxT;
    bool found = false;
    float th;
    Vec3 nh;
    // The three slabs: the box grown by r along one axis.
    for (int i = 0; i < 3; ++i) {
        Vec3 h = half;
        h[i] += r;
        if (RayBox(o, d, best, c, basis, h, th, nh) && (!found || th < best)) best = th, n = nh, found = true;
    }
    // The twelve edges as capsules (their ends cover the corners).
    for (int axis = 0; axis < 3; ++axis) {
        int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int su = -1; su <= 1; su += 2) {
            for (int sv = -1; sv <= 1; sv += 2) {
                Vec3 a(0), b(0);
                a[axis] = -half[axis], b[axis] = half[axis];
                a[u] = b[u] = su * half[u];
                a[v] = b[v] = sv * half[v];
                Vec3 wa = c + basis * a, wb = c + basis * b;
                if (RayCapsule(o, d, best, wa, wb, r, th, nh) && (!found || th < best))
                    best = th, n = nh, found = true;
            }
        }
    }
    if (found) t = best;
    return found;
}

Vec3 ClosestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    Vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // The ends coincide, so either one is the answer and the division is avoided.
    if (len2 < 1e-12f) return a;
    float s = std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
    return a + ab * s;
}

Vec3 ClosestOnBox(const Vec3& p, const Vec3& c, const Mat3& basis, const Vec3& half) {
    Vec3 l = glm::transpose(basis) * (p - c);
    l = glm::clamp(l, -half, half);
    return c + basis * l;
}

bool InsideBox(const Vec3& p, const Vec3& c, const Mat3& basis, const Vec3& half) {
    Vec3 l = glm::transpose(basis) * (p - c);
    return std::abs(l.x) <= half.x && std::abs(l.y) <= half.y && std::abs(l.z) <= half.z;
}

// Ericson, Real-Time Collision Detection 5.1.5.
Vec3 ClosestOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    Vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    // The corners and edges are ruled out one by one, so the interior formula at the end runs only
    // when p projects inside the triangle.
    if (d1 <= 0 && d2 <= 0) return a;
    Vec3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    // d1 - d3 equals the squared length of ab, so the quotient is the fraction along that edge.
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vec3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denom = 1.f / (va + vb + vc);
    // v and w are the weights of b and c. For a = (0,0,0), b = (4,0,0), c = (0,4,0) and p =
    // (1,1,5), va = 128 and vb = vc = 64, so both weights are 0.25 and the point is (1,1,0).
    float v = vb * denom, w = vc * denom;
    return a + ab * v + ac * w;
}

}  // namespace engine::geom
