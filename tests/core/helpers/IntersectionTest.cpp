/*
 * Checks two plane tests with tables of cases: whether two segments meet and where, and whether a
 * circle reaches into an upright rectangle. Touching counts as meeting for segments but not for
 * the circle.
 */
#include "core/helpers/Intersection.h"

#include <gtest/gtest.h>

namespace {

TEST(IntersectionTest, SegmentsMeetOnlyWhenTheyCrossOrTouch) {
    struct Case {
        const char* name;
        engine::Vec2 p1, p2, p3, p4;
        bool meet;
        engine::Vec2 at;
    };
    // Collinear segments report no meeting even when they overlap, as there is no single point to
    // return. In the last case the lines cross at (2, 2), but the second segment ends at (2.5, 1),
    // halfway there.
    const Case cases[] = {
        {"crossing at (1, 1)", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
        {"touching at an end point", {0, 0}, {1, 1}, {1, 1}, {2, 0}, true, {1, 1}},
        {"a T at the middle", {0, 0}, {4, 0}, {2, 0}, {2, 3}, true, {2, 0}},
        {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false, {}},
        {"collinear overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, {}},
        {"boxes apart on x", {0, 0}, {1, 1}, {2, 0}, {3, 1}, false, {}},
        {"boxes overlap but lines miss", {0, 0}, {2, 2}, {1.5f, 0}, {3, 1}, false, {}},
        {"the other's line crosses beyond its end", {0, 0}, {4, 4}, {3, 0}, {2.5f, 1}, false, {}},
    };
    for (const Case& c : cases) {
        // Starts at a point that no case expects, so a hit that never writes its result is caught.
        engine::Vec2 point{-99, -99};
        EXPECT_EQ(Intersection::IsLineIntersection(c.p1, c.p2, c.p3, c.p4, point), c.meet) << c.name;
        if (c.meet) {
            EXPECT_NEAR(point.x, c.at.x, 1e-5f) << c.name;
            EXPECT_NEAR(point.y, c.at.y, 1e-5f) << c.name;
        }
        // The order of the two segments, and of each one's ends, does not change the answer.
        engine::Vec2 swapped;
        EXPECT_EQ(Intersection::IsLineIntersection(c.p4, c.p3, c.p2, c.p1, swapped), c.meet)
            << c.name << " swapped";
    }
}

TEST(IntersectionTest, CircleMustReachIntoTheRectangle) {
    // The rectangle (xMin, yMax, xMax, yMin) = (-1, 2, 1, 0), as the weapons pass it.
    struct Case {
        const char* name;
        float x, y, r;
        bool overlaps;
    };
    // The corner cases turn on the distance from (2, 3) to the corner (1, 2), about 1.414: a
    // radius of 1.4 falls short and 1.42 reaches it. An exact touch, such as radius 1 at distance
    // 1, is not an overlap.
    const Case cases[] = {
        {"touching the right edge exactly", 2, 1, 1, false},
        {"radius 1.01 past the right edge", 2, 1, 1.01f, true},
        {"touching the far edge exactly", 0, 3, 1, false},
        {"centre inside", 0, 1, 0.1f, true},
        {"near a corner, out of reach", 2, 3, 1.4f, false},
        {"near a corner, in reach", 2, 3, 1.42f, true},
        {"behind the near edge", 0, -0.5f, 0.6f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Intersection::IsRectangleIntersectWithCircle(-1, 2, 1, 0, c.x, c.y, c.r), c.overlaps)
            << c.name;
}

}  // namespace
