// The triangles of rectangles and of radial fills.
#include <gtest/gtest.h>

#include <vector>

#include "engine/uirender/UiGeometry.h"

using engine::ColorVertex;
using engine::Vec2;
using engine::Vec3;
using engine::ui::DrawCommand;
using engine::ui::FillMethod;
using engine::uirender::AppendRect;
using engine::uirender::RadialFillOutline;

namespace {

// Shoelace sum over the outline, with the modulo joining the last point back to the first. The
// result is signed by the winding, so the caller takes its absolute value.
float Area(const Vec2* p, int n) {
    float a = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2 &u = p[i], &v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Weights each triangle's centre by its area, so the way a shape is cut into triangles does not
// shift the result. An empty or zero-area list gives (0, 0) instead of dividing by zero.
Vec2 Centroid(const std::vector<ColorVertex>& tris) {
    Vec2 sum(0);
    float area = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vec2 a(tris[i].position), b(tris[i + 1].position), c(tris[i + 2].position);
        float t = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        sum += (a + b + c) / 3.f * t;
        area += t;
    }
    return area > 0 ? sum / area : Vec2(0);
}

// Adds unsigned areas, so winding does not matter, but triangles that overlap would be counted
// twice.
float TriangleArea(const std::vector<ColorVertex>& tris) {
    float area = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vec2 a(tris[i].position), b(tris[i + 1].position), c(tris[i + 2].position);
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Corners run bottom-left, top-left, top-right, bottom-right, with y upwards; the fields not set
// here keep their defaults.
DrawCommand Quad(Vec2 lo, Vec2 hi) {
    DrawCommand c;
    c.corners[0] = {lo.x, lo.y, 0};
    c.corners[1] = {lo.x, hi.y, 0};
    c.corners[2] = {hi.x, hi.y, 0};
    c.corners[3] = {hi.x, lo.y, 0};
    return c;
}

}  // namespace

TEST(RadialFillOutline, SweptAreaIsTheFillAmountOfTheSquare) {
    for (FillMethod m : {FillMethod::Radial90, FillMethod::Radial180, FillMethod::Radial360})
        for (int origin = 0; origin < 4; ++origin)
            for (bool cw : {true, false})
                for (float amount : {0.1f, 0.25f, 0.5f, 0.8f, 1.f}) {
                    Vec2 p[8];
                    int n = RadialFillOutline(m, origin, amount, cw, p);
                    // Fatal checks, because the loops below read p[0] to p[n - 1] and Area needs a
                    // polygon.
                    ASSERT_GE(n, 3);
                    ASSERT_LE(n, 8);
                    // Radial90 and 180 sweep about a corner or an edge, so their area is not
                    // linear in the amount; check the ends and the middle of the 360 sweep.
                    float area = std::abs(Area(p, n));
                    // On the unit square a 45 degree wedge from a corner covers exactly 0.5, but
                    // one of 22.5 degrees covers tan(22.5) / 2, about 0.207 rather than 0.25.
                    const bool exact =
                        amount == 1.f || amount == 0.5f || (m == FillMethod::Radial360 && amount == 0.25f);
                    if (exact) {
                        EXPECT_NEAR(area, amount, 1e-4f)
                            << "method " << static_cast<int>(m) << " origin " << origin << " cw " << cw;
                    }
                    for (int i = 0; i < n; ++i) {
                        EXPECT_GE(p[i].x, -1e-5f);
                        EXPECT_LE(p[i].x, 1 + 1e-5f);
                        EXPECT_GE(p[i].y, -1e-5f);
                        EXPECT_LE(p[i].y, 1 + 1e-5f);
                    }
                }
}

TEST(RadialFillOutline, SweepsFromItsOriginInItsDirection) {
    // Half a 360 fill from the bottom, clockwise, shows the left half; counter-clockwise the right.
    std::vector<ColorVertex> tris;
    DrawCommand c = Quad({0, 0}, {100, 100});
    c.radialFill = true;
    c.fillMethod = FillMethod::Radial360;
    c.fillOrigin = 0;
    c.fillAmount = 0.5f;
    c.fillClockwise = true;
    AppendRect(c, c.uv, tris);
    // Half of 100 x 100. The left half has its centre at x 25 and the right one at 75, so the
    // limits 40 and 60 tell them apart.
    EXPECT_NEAR(TriangleArea(tris), 5000.f, 0.5f);
    EXPECT_LT(Centroid(tris).x, 40.f);
    // Centroid averages everything in the list, so leftovers of the first half would pull the
    // result back to the middle.
    tris.clear();
    c.fillClockwise = false;
    AppendRect(c, c.uv, tris);
    EXPECT_GT(Centroid(tris).x, 60.f);

    // A quarter from the top, clockwise: the top-right quarter.
    tris.clear();
    c.fillOrigin = 2;
    c.fillAmount = 0.25f;
    c.fillClockwise = true;
    AppendRect(c, c.uv, tris);
    // The quarter spans 50 to 100 on both axes, so its centre is (75, 75).
    Vec2 m = Centroid(tris);
    EXPECT_GT(m.x, 50.f);
    EXPECT_GT(m.y, 50.f);

    // Radial 90 from the bottom-left, clockwise, a third: the wedge along the left edge.
    tris.clear();
    c.fillMethod = FillMethod::Radial90;
    c.fillOrigin = 0;
    // A third of 90 degrees is 30 degrees from the left edge: the triangle (0, 0), (0, 100),
    // (57.7, 100), with its centre near (19, 67).
    c.fillAmount = 1.f / 3.f;
    AppendRect(c, c.uv, tris);
    m = Centroid(tris);
    EXPECT_LT(m.x, m.y);

    // Radial 180 from the bottom, clockwise, a half: the left half.
    tris.clear();
    // Origin 0 and the clockwise direction carry over from the cases above.
    c.fillMethod = FillMethod::Radial180;
    c.fillAmount = 0.5f;
    AppendRect(c, c.uv, tris);
    EXPECT_LT(Centroid(tris).x, 45.f);
}

TEST(AppendRect, PlainQuadCoversItsCornersWithTheirUv) {
    std::vector<ColorVertex> tris;
    DrawCommand c = Quad({10, 20}, {110, 70});
    c.color = {1, 0, 0, 0.5f};
    // The uv rectangle is given as its minimum x and y, then its maximum: at x 110 the expected u
    // is 0.25 + 1 * 0.5 = 0.75.
    AppendRect(c, {0.25f, 0.5f, 0.75f, 1.f}, tris);
    ASSERT_EQ(tris.size(), 6u);
    EXPECT_NEAR(TriangleArea(tris), 5000.f, 1e-3f);
    for (const ColorVertex& v : tris) {
        EXPECT_EQ(v.color.a, 0.5f);
        // uv follows the position across the quad.
        EXPECT_NEAR(v.uv.x, 0.25f + (v.position.x - 10) / 100 * 0.5f, 1e-5f);
        EXPECT_NEAR(v.uv.y, 0.5f + (v.position.y - 20) / 50 * 0.5f, 1e-5f);
    }
}

TEST(AppendRect, RadialFillUvFollowsTheSweptPart) {
    std::vector<ColorVertex> tris;
    DrawCommand c = Quad({0, 0}, {200, 100});
    c.radialFill = true;
    c.fillMethod = FillMethod::Radial360;
    c.fillAmount = 0.3f;
    AppendRect(c, {0, 0, 1, 1}, tris);
    // Fatal, since on an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(tris.empty());
    EXPECT_EQ(tris.size() % 3, 0u);
    for (const ColorVertex& v : tris) {
        EXPECT_NEAR(v.uv.x, v.position.x / 200, 1e-5f);
        EXPECT_NEAR(v.uv.y, v.position.y / 100, 1e-5f);
    }
    tris.clear();
    c.fillAmount = 0;
    AppendRect(c, {0, 0, 1, 1}, tris);
    EXPECT_TRUE(tris.empty());
}
