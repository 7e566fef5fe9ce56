#pragma once
// What a canvas asks a renderer to draw, in order (later commands over earlier ones).
// Positions are the canvas's world space: screen pixels, origin bottom-left, for a
// screen-space canvas. Building a list allocates nothing once its buffer has grown.
// Texture names and text views point into the components that made them: use a list in the
// frame it was built, before the tree changes.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine::ui {

class Font;

enum class DrawKind : uint8_t {
    Rect,      // a quad: colour times the texture (plain white when none) over uv
    Text,      // a run of text in one colour and size, from a baseline origin
    PushClip,  // later commands are clipped to this quad (a mask), until the matching PopClip
    PopClip,
};

// Which part of an image a fill shows, growing from its origin as the amount goes 0 -> 1.
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

struct DrawCommand {
    DrawKind kind = DrawKind::Rect;
    // Rect, PushClip: lower-left, upper-left, upper-right, lower-right.
    Vec3 corners[4];
    Color color;
    // Rect: sprite or texture name (null or empty: plain white).
    const std::string* texture = nullptr;
    Vec4 uv{0, 0, 1, 1};  // u0, v0, u1, v1 across the quad
    // Rect with a radial fill: draw only the swept part. Horizontal and vertical fills are
    // already applied to the corners and uv.
    bool radialFill = false;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;  // Radial360: 0 bottom, 1 right, 2 top, 3 left; Radial90/180: the corner/edge
    float fillAmount = 1;
    bool fillClockwise = true;
    // Text: the characters (UTF-8), the font, its size in canvas units and how many pixels
    // one canvas unit is; origin is the run's baseline start, right is the baseline direction.
    std::string_view text;
    const Font* font = nullptr;
    float fontSize = 0;
    float pixelsPerUnit = 1;
    Vec3 origin{0};
    Vec3 right{1, 0, 0};
};

struct DrawList {
    std::vector<DrawCommand> commands;
    void Clear() { commands.clear(); }
    DrawCommand& Add(DrawKind kind) {
        commands.emplace_back();
        commands.back().kind = kind;
        return commands.back();
    }
};

}  // namespace engine::ui
