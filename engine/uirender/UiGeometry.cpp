/*
 * Turns a UI rectangle into a triangle list. A plain quad becomes two triangles; for a radial
 * fill, SweepOf picks the centre, start angle and full sweep, and RadialFillOutline walks the unit
 * square's edge from the start to the end of the filled part. AppendRect then maps those points
 * onto the quad's corners and uv, so the picture is cut by the fill and not squeezed into it.
 */
#include "engine/uirender/UiGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::uirender {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Where a ray from a point inside the unit square leaves it.
Vec2 ExitPoint(const Vec2& from, float angle) {
    Vec2 d(std::cos(angle), std::sin(angle));
    float t = std::numeric_limits<float>::max();
    // Takes the nearest side the ray heads for. The small threshold skips sides the ray runs
    // along: from (0, 0) straight up, rounding can leave d.x a hair below 0, and the left side
    // would then give t = 0 and stop the ray at once.
    if (d.x > 1e-6f) t = std::min(t, (1.f - from.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -from.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1.f - from.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -from.y / d.y);
    if (t == std::numeric_limits<float>::max()) t = 0;
    return glm::clamp(from + d * t, Vec2(0), Vec2(1));
}

// Angles are counter-clockwise from +x (y up); the sweep runs clockwise when asked.
void SweepOf(ui::FillMethod method, int origin, bool clockwise, Vec2& centre, float& start, float& sweep) {
    constexpr float kPi = kTwoPi * 0.5f, kHalfPi = kTwoPi * 0.25f;
    switch (method) {
        case ui::FillMethod::Radial90: {
            // 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
            static const Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            centre = corners[origin & 3];
            // The counter-clockwise edge leaving each corner into the square.
            static const float ccwStart[4] = {0, -kHalfPi, kPi, kHalfPi};
            // A clockwise sweep starts at the other edge of the same quarter: from the bottom-left
            // it runs from up (90 degrees) down to right (0).
            start = ccwStart[origin & 3] + (clockwise ? kHalfPi : 0.f);
            sweep = kHalfPi;
            break;
        }
        case ui::FillMethod::Radial180: {
            // 0 bottom, 1 left, 2 top, 3 right: the middle of that edge.
            static const Vec2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            centre = edges[origin & 3];
            static const float ccwStart[4] = {0, -kHalfPi, kPi, kHalfPi};
            start = ccwStart[origin & 3] + (clockwise ? kPi : 0.f);
            sweep = kPi;
            break;
        }
        default: {
            // 0 bottom, 1 right, 2 top, 3 left: where the sweep starts from the centre.
            static const float starts[4] = {-kHalfPi, 0, kHalfPi, kPi};
            centre = {0.5f, 0.5f};
            start = starts[origin & 3];
            sweep = kTwoPi;
            break;
        }
    }
}

}  // namespace

// For a full-circle fill from the top, clockwise, at amount 0.5, the points are the centre, (0.5,
// 1), (1, 1), (1, 0) and (0.5, 0). The most there can be is seven: centre, start, four corners and
// end.
int RadialFillOutline(ui::FillMethod method, int origin, float amount, bool clockwise, Vec2 (&points)[8]) {
    Vec2 centre;
    float start = 0, full = 0;
    SweepOf(method, origin, clockwise, centre, start, full);
    const float sweep = full * std::clamp(amount, 0.f, 1.f);
    const float dir = clockwise ? -1.f : 1.f;
    int n = 0;
    points[n++] = centre;
    points[n++] = ExitPoint(centre, start);
    // The square's corners the sweep passes, in sweep order.
    struct Passed {
        float at;
        Vec2 corner;
    } passed[4];
    int count = 0;
    static const Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const Vec2& k : corners) {
        Vec2 d = k - centre;
        // A quarter fill is centred on a corner, which has no direction from itself.
        if (glm::dot(d, d) < 1e-8f) continue;
        float rel = (std::atan2(d.y, d.x) - start) * dir;
        // fmod keeps the sign, so a negative angle gets a full turn added: -45 degrees becomes
        // 315, a corner met late in the sweep.
        rel = std::fmod(rel, kTwoPi);
        if (rel < 0) rel += kTwoPi;
        // A corner right at the start or end of the sweep is left out, as ExitPoint already gives
        // that point.
        if (rel > 1e-5f && rel < sweep - 1e-5f) passed[count++] = {rel, k};
    }
    // At most four: an insertion sort.
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && passed[j].at < passed[j - 1].at; --j)
            std::swap(passed[j], passed[j - 1]);
    for (int i = 0; i < count; ++i)
        points[n++] = passed[i].corner;
    points[n++] = ExitPoint(centre, start + dir * sweep);
    return n;
}

void AppendRect(const ui::DrawCommand& c, const Vec4& uv, std::vector<ColorVertex>& out) {
    // corners: lower-left, upper-left, upper-right, lower-right.
    const Vec3 origin = c.corners[0], across = c.corners[3] - c.corners[0], up = c.corners[1] - c.corners[0];
    // Maps a point of the unit square to the quad by its two edge vectors, so rotated quads work
    // as well.
    auto vertex = [&](const Vec2& s) {
        return ColorVertex{origin + across * s.x + up * s.y,
                           {uv.x + (uv.z - uv.x) * s.x, uv.y + (uv.w - uv.y) * s.y},
                           c.color};
    };
    if (!c.radialFill) {
        const ColorVertex ll = vertex({0, 0}), ul = vertex({0, 1}), ur = vertex({1, 1}), lr = vertex({1, 0});
        out.insert(out.end(), {ll, ul, ur, ll, ur, lr});
        return;
    }
    if (c.fillAmount <= 0.f) return;
    Vec2 points[8];
    int n = RadialFillOutline(c.fillMethod, c.fillOrigin, c.fillAmount, c.fillClockwise, points);
    const ColorVertex centre = vertex(points[0]);
    // A fan of n points gives n - 2 triangles: five points make three, or nine vertices.
    for (int i = 1; i + 1 < n; ++i)
        out.insert(out.end(), {centre, vertex(points[i]), vertex(points[i + 1])});
}

}  // namespace engine::uirender
