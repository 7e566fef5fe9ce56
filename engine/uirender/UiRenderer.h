#pragma once
// Draws the UI: in FramePhase::Render, after the 3D world, every root canvas in draw order
// (world-space canvases through their camera first, then screen-space ones by sorting
// order). Rectangles come as coloured, textured quads (a radial fill as the fan of its swept
// part), text from the glyph atlas, masks and scroll views as scissor rectangles (the box
// around a rotated mask). Headless the same lists are built and pictures looked up, so sizes
// and layout match a windowed run; only the drawing is left out.
//
// It also answers world-space canvases' screen rays from their camera (else the main camera).
#include <vector>

#include "engine/base/Math.h"

namespace engine {
class Component;
}

namespace engine::uirender {

struct UiRenderStats {
    int canvases = 0;
    int rects = 0;
    int glyphs = 0;
    int clippedAway = 0;  // commands inside a mask with nothing left to show
    int batches = 0;      // draws sent to the GPU
};

class UiRenderer {
  public:
    // Builds and draws every canvas (the frame does this in FramePhase::Render).
    static void RenderFrame();
    // Last frame's counts.
    static const UiRenderStats& stats();
    static bool ScreenRay(const Component* camera, const Vec2& screen, Vec3& origin, Vec3& direction);
    static void Reset();
};

}  // namespace engine::uirender
