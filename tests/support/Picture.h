#pragma once
// A screenshot read back with stb_image as RGBA rows, top row first, for pixel checks.
#include <stb_image.h>

#include <cstddef>

#include "tests/support/XvfbRun.h"

namespace testsupport {

struct Picture {
    int w = 0, h = 0;
    unsigned char* data = nullptr;
    Picture() = default;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture() { stbi_image_free(data); }
    // x from the left, y from the top.
    Pixel At(int x, int y) const {
        const unsigned char* p = data + (static_cast<size_t>(y) * w + x) * 4;
        return {p[0], p[1], p[2]};
    }
    // How many pixels of the box [x0, x1) × [y0, y1) pass the test.
    template <class F>
    int Count(int x0, int y0, int x1, int y1, F&& test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += test(At(x, y)) ? 1 : 0;
        return n;
    }
};

}  // namespace testsupport
