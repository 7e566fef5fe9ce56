/*
 * Tests whether segments cross by solving for the position along both of them, and whether a
 * circle overlaps a rectangle by measuring from its centre to the rectangle's nearest point.
 */
#include "core/helpers/Intersection.h"

#include <algorithm>

namespace {
// Whether the ranges [a0, a1] and [b0, b1] (ends in either order) are disjoint.
bool Disjoint(float a0, float a1, float b0, float b1) {
    return std::max(a0, a1) < std::min(b0, b1) || std::max(b0, b1) < std::min(a0, a1);
}
}  // namespace

bool Intersection::IsLineIntersection(const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& p3,
                                      const engine::Vec2& p4, engine::Vec2& point) {
    if (Disjoint(p1.x, p2.x, p3.x, p4.x)) return false;
    if (Disjoint(p1.y, p2.y, p3.y, p4.y)) return false;
    const engine::Vec2 a = p2 - p1;
    const engine::Vec2 b = p3 - p4;
    const engine::Vec2 c = p1 - p3;
    const float f = a.y * b.x - a.x * b.y;
    // Zero means parallel directions or a segment without length; leaving here also keeps the
    // division below away from zero.
    if (f == 0) return false;
    // d / f is the fraction of the way from p1 to p2, and e / f from p3 to p4. Both must lie in 0
    // to 1, which is tested against f by sign, without dividing. For (0,0)–(2,2) and (0,2)–(2,0),
    // f is -8 and d and e are -4, so the point is halfway, at (1,1).
    const float d = b.y * c.x - b.x * c.y;
    const float e = a.x * c.y - a.y * c.x;
    if (f > 0) {
        if (d < 0 || d > f || e < 0 || e > f) return false;
    } else {
        if (d > 0 || d < f || e > 0 || e < f) return false;
    }
    point = p1 + a * (d / f);
    return true;
}

bool Intersection::IsRectangleIntersectWithCircle(float xMin, float yMax, float xMax, float yMin, float x,
                                                  float y, float r) {
    // std::clamp needs its lower bound first, so min and max accept the edges in either order.
    const float nx = std::clamp(x, std::min(xMin, xMax), std::max(xMin, xMax));
    const float ny = std::clamp(y, std::min(yMin, yMax), std::max(yMin, yMax));
    const float dx = x - nx;
    const float dy = y - ny;
    return dx * dx + dy * dy < r * r;
}
