/*
 * Stores a rectangle as a corner and a size and derives its edges and centre from them, for layout
 * and touch tests alike.
 */
#pragma once
// An axis-aligned rectangle: x, y are its lower-left corner (y up).
#include "engine/base/Math.h"

namespace engine::ui {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool Contains(const Vec2& p) const {
        // All four edges count as inside. A negative width or height contains no point.
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    // Exact float comparison; ApplyLayout uses it to tell whether a rectangle changed.
    bool operator==(const Rect&) const = default;
    // `lo` must be the lower-left corner, or the size comes out negative.
    static Rect MinMax(const Vec2& lo, const Vec2& hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
};

}  // namespace engine::ui
