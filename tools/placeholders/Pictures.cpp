#include "Pictures.h"

#include <algorithm>
#include <cmath>

namespace placeholders {

namespace {

// Coverage of a shape at a point in -1..1 (antialiased over about one pixel).
float Coverage(const std::string& shape, float x, float y, float px) {
    auto edge = [px](float d) { return std::clamp(0.5f - d / px, 0.f, 1.f); };
    float r = std::sqrt(x * x + y * y);
    if (shape == "square") return edge(std::max(std::abs(x), std::abs(y)) - 0.85f);
    if (shape == "ring") return edge(std::abs(r - 0.7f) - 0.18f);
    if (shape == "diamond") return edge(std::abs(x) + std::abs(y) - 0.9f);
    if (shape == "star") {
        float a = std::atan2(y, x);
        float spikes = 0.55f + 0.35f * std::cos(5.f * a);
        return edge(r - spikes);
    }
    return edge(r - 0.9f);  // circle, face
}

}  // namespace

std::vector<uint8_t> Draw(const PictureRecipe& s) {
    const int n = std::max(4, s.size);
    std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4);
    const float step = 2.f / static_cast<float>(n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            float x = (static_cast<float>(i) + 0.5f) * step - 1.f;
            float y = 1.f - (static_cast<float>(j) + 0.5f) * step;  // up is up
            engine::Color c = s.color;
            float a = 1.f;
            if (s.shape == "stripes") {
                if (static_cast<int>(std::floor((x + y) * 4.f)) % 2 == 0) c = s.accent;
            } else if (s.shape == "checker") {
                if ((static_cast<int>(std::floor(x * 4.f + 4.f)) +
                     static_cast<int>(std::floor(y * 4.f + 4.f))) %
                    2)
                    c = s.accent;
            } else {
                a = Coverage(s.shape, x, y, step);
                if (s.shape == "face") {
                    // Two eyes and a mouth in the accent colour.
                    auto dot = [&](float cx, float cy, float rr) { return std::hypot(x - cx, y - cy) < rr; };
                    bool mouth = std::abs(std::hypot(x, y + 0.1f) - 0.45f) < 0.06f && y < -0.2f;
                    if (dot(-0.32f, 0.25f, 0.12f) || dot(0.32f, 0.25f, 0.12f) || mouth) c = s.accent;
                } else {
                    // A soft highlight so flat icons read as buttons.
                    float light = std::clamp(0.85f + 0.25f * y, 0.f, 1.2f);
                    c = {std::min(c.r * light, 1.f), std::min(c.g * light, 1.f), std::min(c.b * light, 1.f),
                         c.a};
                }
            }
            uint8_t* p = &px[(static_cast<size_t>(j) * n + i) * 4];
            p[0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.f, 1.f) * 255.f));
            p[1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.f, 1.f) * 255.f));
            p[2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.f, 1.f) * 255.f));
            p[3] = static_cast<uint8_t>(std::lround(std::clamp(c.a * a, 0.f, 1.f) * 255.f));
        }
    return px;
}

}  // namespace placeholders
