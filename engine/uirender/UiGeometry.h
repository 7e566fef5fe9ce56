#pragma once
// Triangles for the UI's rectangles: a whole quad, or the swept part of a radial fill as a
// fan about the fill's centre. Horizontal and vertical fills come already cut by the image.
#include <vector>

#include "engine/render/GraphicsBackend.h"
#include "engine/ui/DrawList.h"

namespace engine::uirender {

// Appends the triangles of a Rect command (six vertices for a plain quad), with its colour
// and uv over `uv` (u0, v0, u1, v1 — the command's, or mapped into a sprite's part of its texture).
void AppendRect(const ui::DrawCommand& c, const Vec4& uv, std::vector<ColorVertex>& out);

// The outline of what a radial fill shows, in the quad's own 0..1 square (x right, y up),
// starting with the fan's centre. Answers the number of points written (at most 8).
int RadialFillOutline(ui::FillMethod method, int origin, float amount, bool clockwise, Vec2 (&points)[8]);

}  // namespace engine::uirender
