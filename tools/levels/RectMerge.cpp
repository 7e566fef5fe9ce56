/*
 * Turns a row-major grid mask into rectangles by scanning for free cells and growing each one
 * found. The mask must hold width * height entries.
 */
#include "tools/levels/RectMerge.h"

#include <cstddef>

namespace levelgen {

// With rows 111 and 110, the first rectangle takes columns 0..2 of row 0 and cannot grow down; the
// second takes columns 0..1 of row 1.
std::vector<Rect> MergeRects(const std::vector<bool>& mask, int width, int height) {
    std::vector<bool> used(mask.size(), false);
    auto free = [&](int c, int r) {
        size_t i = static_cast<size_t>(r * width + c);
        return mask[i] && !used[i];
    };
    std::vector<Rect> out;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            if (!free(c, r)) continue;
            int c1 = c;
            while (c1 + 1 < width && free(c1 + 1, r))
                ++c1;
            int r1 = r;
            while (r1 + 1 < height) {
                bool whole = true;
                for (int x = c; x <= c1 && whole; ++x)
                    whole = free(x, r1 + 1);
                if (!whole) break;
                ++r1;
            }
            // Claimed cells stop later rectangles from overlapping this one.
            for (int y = r; y <= r1; ++y)
                for (int x = c; x <= c1; ++x)
                    used[static_cast<size_t>(y * width + x)] = true;
            out.push_back({c, r, c1, r1});
        }
    }
    return out;
}

}  // namespace levelgen
