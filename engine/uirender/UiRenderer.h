#pragma once
// Draws the UI in FramePhase::Render: world-space canvases in their camera's frame, then,
// after the 3D world, screen-space ones by sorting order. Rectangles come as coloured,
// textured quads (a radial fill as the fan of its swept part), text from the glyph atlas,
// masks and scroll views as scissor rectangles (the box around a rotated mask). Headless the
// same lists are built and pictures looked up, so sizes and layout match a windowed run;
// only the drawing is left out.
//
// It also answers world-space canvases' screen rays from their camera (else the main camera).
#include <vector>

#include "engine/base/Math.h"

namespace engine {
class Camera;
class Component;
}  // namespace engine

namespace engine::uirender {

struct UiRenderStats {
    int canvases = 0;
    int rects = 0;        // rectangles in the built lists
    int glyphs = 0;       // glyphs drawn
    int clippedAway = 0;  // commands inside a mask with nothing left to show
    int batches = 0;      // draws sent to the GPU
};

class UiRenderer {
  public:
    // Hooks UI drawing into the frame, the cameras, world resets and the UI's sprite sizes and screen rays;
    // the UI renderer's registration calls it (again does nothing).
    static void Install();
    // The frame calls these in FramePhase::Render: every canvas's list is built before the
    // cameras draw, world-space canvases are drawn inside their camera's frame after its
    // transparent objects (hidden by nearer geometry), screen-space ones after every camera.
    static void BuildFrame();
    static void DrawWorldCanvases(Camera& camera);
    static void DrawScreenCanvases();
    // Last frame's counts.
    static const UiRenderStats& stats();
    static bool ScreenRay(const Component* camera, const Vec2& screen, Vec3& origin, Vec3& direction);
    static void Reset();
};

}  // namespace engine::uirender
