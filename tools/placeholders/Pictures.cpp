/*
 * Turns a recipe into RGBA8 pixels by asking, for the centre of each pixel, how far it lies from
 * the edge of a shape in a -1..1 square with y up. Draw does the walk: the distance becomes the
 * alpha, then the colour is chosen from the body, the face parts, the mark and the letter. Stripes
 * and checker skip the distance and fill the whole picture. Names are matched as plain strings,
 * and an unknown shape, eye or mouth ends at the last return of its helper (circle, round, smile),
 * while an unknown mark draws nothing.
 */
#include "Pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace placeholders {

namespace {

// Signed distances in the -1..1 square: negative inside.
float Circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}
// hw and hh are half sizes with the rounding included: the box is shrunk by r and the distance
// then grown by r. With hw = hh = 0.92 and r = 0.35, the point (0.92, 0) gives qx 0.35 and qy
// -0.57, so 0.35 + 0 - 0.35 = 0, on the edge.
float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    float qx = std::abs(x - cx) - hw + r, qy = std::abs(y - cy) - hh + r;
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}
// An upward triangle around the origin with inner radius r.
float Triangle(float x, float y, float r) {
    // The largest of the half-plane distances is their intersection. (0.866, 0.5) is the unit
    // normal of the right side, abs(x) mirrors it to the left, and -y is the base. The base lies
    // at y = -r and the tip at y = 2r.
    return std::max(std::abs(x) * 0.866f + y * 0.5f, -y) - r;
}
float Key(float x, float y) {
    // max with a negated distance cuts a hole, min joins parts. Both teeth start inside the shaft,
    // whose lower edge is at -0.09, so no gap shows between them.
    float head = std::max(Circle(x, y, -0.45f, 0.f, 0.38f), -Circle(x, y, -0.45f, 0.f, 0.15f));
    float shaft = RoundedBox(x, y, 0.35f, 0.f, 0.5f, 0.09f, 0.03f);
    float tooth1 = RoundedBox(x, y, 0.58f, -0.18f, 0.07f, 0.15f, 0.02f);
    float tooth2 = RoundedBox(x, y, 0.78f, -0.14f, 0.07f, 0.11f, 0.02f);
    return std::min({head, shaft, tooth1, tooth2});
}

// Some of these are only near to true distances, but the sign is right and the zero line is the
// outline, which is what Draw and the outline shapes need.
float Distance(const std::string& shape, float x, float y) {
    float r = std::hypot(x, y);
    if (shape == "square") return std::max(std::abs(x), std::abs(y)) - 0.85f;
    if (shape == "ring") return std::abs(r - 0.7f) - 0.18f;
    if (shape == "diamond") return std::abs(x) + std::abs(y) - 0.9f;
    // The radius swings between 0.2 and 0.9 five times a turn, which makes five tips, one of them
    // along +x.
    if (shape == "star") return r - (0.55f + 0.35f * std::cos(5.f * std::atan2(y, x)));
    // abs(d) - w keeps a band of width 2w centred on the edge of the solid shape.
    if (shape == "starOutline") return std::abs(Distance("star", x, y)) - 0.05f;
    // Adding to y moves the shape down: the triangle spans y from -0.57 to 0.69, roughly centred
    // in the picture.
    if (shape == "triangle") return Triangle(x, y + 0.15f, 0.42f);
    if (shape == "hexagon") return std::max(std::abs(x) * 0.866f + std::abs(y) * 0.5f, std::abs(y)) - 0.8f;
    if (shape == "hat")
        return std::min(RoundedBox(x, y, 0.f, -0.5f, 0.92f, 0.12f, 0.08f),
                        RoundedBox(x, y, 0.f, 0.05f, 0.52f, 0.5f, 0.16f));
    if (shape == "paw")
        return std::min({Circle(x, y, 0.f, -0.3f, 0.42f), Circle(x, y, -0.62f, 0.18f, 0.2f),
                         Circle(x, y, -0.24f, 0.56f, 0.2f), Circle(x, y, 0.24f, 0.56f, 0.2f),
                         Circle(x, y, 0.62f, 0.18f, 0.2f)});
    if (shape == "key") return Key(x, y);
    if (shape == "keyOutline") return std::abs(Key(x, y)) - 0.045f;
    if (shape == "rounded" || shape == "panel") return RoundedBox(x, y, 0.f, 0.f, 0.92f, 0.92f, 0.35f);
    if (shape == "spinner") return std::abs(r - 0.68f) - 0.16f;
    return r - 0.9f;  // circle, face
}

// Is (x, y) inside the mark drawn over a flat icon?
bool InMark(const std::string& mark, float x, float y) {
    float r = std::hypot(x, y);
    if (mark == "dot") return r < 0.3f;
    if (mark == "bar") return std::abs(y) < 0.15f && std::abs(x) < 0.55f;
    if (mark == "cross")
        return (std::abs(y) < 0.13f && std::abs(x) < 0.55f) || (std::abs(x) < 0.13f && std::abs(y) < 0.55f);
    if (mark == "ring") return std::abs(r - 0.4f) < 0.09f;
    if (mark == "triangle") return Triangle(x, y + 0.08f, 0.22f) < 0.f;
    // The middle of the stroke runs from (0, 0.25) down to y = -0.19 at x = ±0.55, so the chevron
    // points up.
    if (mark == "chevron") return std::abs(y - 0.25f + std::abs(x) * 0.8f) < 0.12f && std::abs(x) < 0.55f;
    if (mark == "dots")
        return Circle(x, y, -0.4f, 0.f, 0.13f) < 0.f || Circle(x, y, 0.f, 0.f, 0.13f) < 0.f ||
               Circle(x, y, 0.4f, 0.f, 0.13f) < 0.f;
    if (mark == "star") return r < 0.25f + 0.17f * std::cos(5.f * std::atan2(y, x));
    if (mark == "slash") return std::abs(x - y) < 0.18f && r < 0.6f;
    return false;
}

// One eye centred at (ex, 0.25).
bool InEye(const std::string& eyes, float x, float y, float ex) {
    float dx = x - ex, dy = y - 0.25f;
    if (eyes == "wide") return std::hypot(dx, dy) < 0.18f;
    if (eyes == "angry") {
        // A brow slanting down towards the nose cuts the top of the eye.
        float inward = ex < 0 ? dx : -dx;
        // inward grows towards the nose for either eye, so one formula serves both. At inward 0.1
        // the eye is cut above dy -0.05, at -0.1 only above 0.13.
        return std::hypot(dx, dy) < 0.14f && dy < 0.04f - 0.9f * inward;
    }
    if (eyes == "sleepy") return std::abs(dy) < 0.04f && std::abs(dx) < 0.15f;
    if (eyes == "cross")
        return (std::abs(dx - dy) < 0.05f || std::abs(dx + dy) < 0.05f) &&
               std::max(std::abs(dx), std::abs(dy)) < 0.13f;
    return std::hypot(dx, dy) < 0.12f;  // round
}

// 0 outside the mouth, 1 in the accent colour, 2 a tooth.
int InMouth(const std::string& mouth, float x, float y) {
    // The top of a circle centred below the mouth; grin and smile use the bottom of a circle
    // centred above it. The bound on y trims the rest of the circle.
    if (mouth == "frown") return std::abs(std::hypot(x, y + 0.85f) - 0.45f) < 0.06f && y > -0.55f;
    if (mouth == "open") {
        float u = x / 0.28f, v = (y + 0.4f) / 0.2f;
        // true converts to 1, the accent colour; only "teeth" returns 2.
        return u * u + v * v < 1.f;
    }
    if (mouth == "flat") return std::abs(y + 0.4f) < 0.05f && std::abs(x) < 0.35f;
    if (mouth == "teeth") {
        if (std::abs(x) >= 0.45f || y <= -0.58f || y >= -0.25f) return 0;
        // Five teeth of pitch 0.18 fill the 0.9 width, with 0.04 of accent before each. The check
        // above keeps x + 0.45 positive, as fmod would give a negative remainder otherwise. Below
        // y = -0.37 the mouth is all accent.
        return y > -0.37f && std::fmod(x + 0.45f, 0.18f) > 0.04f ? 2 : 1;
    }
    if (mouth == "grin") return std::abs(std::hypot(x, y + 0.05f) - 0.6f) < 0.07f && y < -0.25f;
    return std::abs(std::hypot(x, y + 0.1f) - 0.45f) < 0.06f && y < -0.2f;  // smile
}

// A 5 by 7 pixel capital alphabet, one row a byte (bit 4 the left column), top row first.
constexpr uint8_t kGlyphs[26][7] = {
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // A
    {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},  // B
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E},  // C
    {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E},  // D
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F},  // E
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},  // F
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F},  // G
    {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // H
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E},  // I
    {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},  // J
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11},  // K
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},  // L
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11},  // M
    {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},  // N
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // O
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},  // P
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D},  // Q
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},  // R
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E},  // S
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},  // T
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // U
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},  // V
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A},  // W
    {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},  // X
    {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04},  // Y
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F},  // Z
};

// True when (x, y) in [-1, 1] lies on a stroke of the capital `glyph`, drawn over the middle
// three fifths of the picture.
bool InGlyph(const std::string& glyph, float x, float y) {
    // Also guards the table index below: an empty string, a lower case letter or a longer text
    // draws nothing.
    if (glyph.size() != 1 || glyph[0] < 'A' || glyph[0] > 'Z') return false;
    constexpr float kHalf = 0.6f;  // the letter's half height
    const float cell = 2.f * kHalf / 7.f;
    // Five cells of about 0.171 are centred on x = 0, so x = 0 gives 2.5, the middle column; y = 0
    // gives row 3.5, the middle row.
    const float col = (x + cell * 2.5f) / cell;
    const float row = (kHalf - y) / cell;
    // Tested before the casts, because truncation would turn -0.5 into column 0 and smear the
    // letter's edge outwards.
    if (col < 0 || row < 0 || col >= 5 || row >= 7) return false;
    const uint8_t bits = kGlyphs[glyph[0] - 'A'][static_cast<int>(row)];
    return (bits >> (4 - static_cast<int>(col))) & 1;
}

}  // namespace

std::vector<uint8_t> Draw(const PictureRecipe& s) {
    // Sizes under 4, zero and negative ones included, are drawn as 4 by 4, and the buffer is sized
    // by n.
    const int n = std::max(4, s.size);
    std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4);
    const float step = 2.f / static_cast<float>(n);
    // One step is one pixel, so the edge fades over a single pixel: d = 0 gives 0.5, half a pixel
    // inside gives 1, half a pixel outside gives 0.
    auto edge = [step](float d) { return std::clamp(0.5f - d / step, 0.f, 1.f); };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Samples at pixel centres: with n = 4 the columns fall at -0.75, -0.25, 0.25 and
            // 0.75, symmetric about the middle.
            float x = (static_cast<float>(i) + 0.5f) * step - 1.f;
            float y = 1.f - (static_cast<float>(j) + 0.5f) * step;  // up is up
            engine::Color c = s.color;
            float a = 1.f;
            if (s.shape == "stripes") {
                // Comparing with 0 also works for negative bands, where an odd one gives -1.
                // Crossing the picture passes 8 bands, an even number, so copies side by side join
                // without a seam.
                if (static_cast<int>(std::floor((x + y) * 4.f)) % 2 == 0) c = s.accent;
            } else if (s.shape == "checker") {
                // Adding 4 brings both indices into 0..7, so the remainder is never negative.
                // Eight squares a side keep the tiling seamless.
                if ((static_cast<int>(std::floor(x * 4.f + 4.f)) +
                     static_cast<int>(std::floor(y * 4.f + 4.f))) %
                    2)
                    c = s.accent;
            } else {
                // The accent layers below change the colour, not this coverage, so a mark or
                // letter reaching past the shape is cut at its edge.
                float d = Distance(s.shape, x, y);
                a = edge(d);
                if (s.shape == "face") {
                    // Two eyes and a mouth in the accent colour.
                    int mouth = InMouth(s.mouth, x, y);
                    if (InEye(s.eyes, x, y, -0.32f) || InEye(s.eyes, x, y, 0.32f) || mouth == 1) c = s.accent;
                    if (mouth == 2) c = {0.97f, 0.97f, 0.95f, 1.f};
                } else {
                    // A soft highlight so flat icons read as buttons.
                    float light = std::clamp(0.85f + 0.25f * y, 0.f, 1.2f);
                    // light runs from about 0.6 at the bottom to 1.1 at the top and passes 1 at y
                    // = 0.6; min stops bright colours from going over 1.
                    c = {std::min(c.r * light, 1.f), std::min(c.g * light, 1.f), std::min(c.b * light, 1.f),
                         c.a};
                    if (s.shape == "panel" && d > -0.07f) c = s.accent;  // the border
                    if (s.shape == "hat" && y > -0.36f && y < -0.2f && std::abs(x) < 0.52f) c = s.accent;
                    if (InMark(s.mark, x, y)) c = s.accent;
                    if (InGlyph(s.glyph, x, y)) c = s.accent;
                    if (s.shape == "spinner") {
                        // A tail that fades round the ring, so a turning spinner reads as motion.
                        float turn = std::atan2(y, x) / (2.f * std::numbers::pi_v<float>)+0.5f;
                        // turn goes from 0 to 1 anticlockwise from the left side, so alpha climbs
                        // from 0.15 to 1 and jumps back there.
                        a *= 0.15f + 0.85f * turn;
                    }
                }
            }
            uint8_t* p = &px[(static_cast<size_t>(j) * n + i) * 4];
            p[0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.f, 1.f) * 255.f));
            p[1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.f, 1.f) * 255.f));
            p[2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.f, 1.f) * 255.f));
            // Only alpha carries the coverage; the colour channels are not premultiplied.
            p[3] = static_cast<uint8_t>(std::lround(std::clamp(c.a * a, 0.f, 1.f) * 255.f));
        }
    return px;
}

}  // namespace placeholders
