#pragma once
// Covers the set cells of a grid mask with few axis-aligned rectangles, so that a run of wall
// or floor cells becomes one box instead of one box per cell.
#include <vector>

namespace levelgen {

// Inclusive cell bounds: columns c0..c1, rows r0..r1.
struct Rect {
    int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    int Columns() const { return c1 - c0 + 1; }
    int Rows() const { return r1 - r0 + 1; }
    bool Contains(int c, int r) const { return c >= c0 && c <= c1 && r >= r0 && r <= r1; }
    bool operator==(const Rect&) const = default;
};

// Greedy cover in reading order: each rectangle grows right as far as it can, then down while
// the whole span stays set. Every set cell lies in exactly one rectangle; the result depends only
// on the mask.
std::vector<Rect> MergeRects(const std::vector<bool>& mask, int width, int height);

}  // namespace levelgen
