#pragma once
// Two tests on a 2D plane: whether two segments cross, and whether a circle overlaps a
// rectangle. The screen-edge tracker uses the first; the weapons' range tests the second.
#include "engine/base/Math.h"

class Intersection {
  public:
    // Whether segment p1–p2 meets segment p3–p4; when it does, `point` is where. Segments that
    // only touch at an end point meet; parallel (and collinear) segments never do.
    static bool IsLineIntersection(const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& p3,
                                   const engine::Vec2& p4, engine::Vec2& point);
    // Whether the circle at (x, y) of radius r overlaps the rectangle (xMin, yMax, xMax, yMin).
    // Strict: a circle that only touches an edge does not.
    static bool IsRectangleIntersectWithCircle(float xMin, float yMax, float xMax, float yMin, float x,
                                               float y, float r);
};
