#pragma once
// The render loop (FramePhase::Render): every enabled camera in depth order clears its target,
// culls the renderers it sees (which sets Renderer::isVisible; a camera asking for room culling
// then leaves out what lies in rooms it cannot see, see RoomGraph), runs the active pipeline's
// passes around the opaque and transparent draws, and finally screen overlays are drawn.
// With no backend (headless) the same steps run without drawing.
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Camera;
class GraphicsBackend;
class Material;
class MaterialProperties;
class Texture;

struct RenderStats {
    int cameras = 0;
    int skippedCameras = 0;  // enabled cameras with nothing of theirs to draw this frame
    int visibleRenderers = 0;
    int roomCulled = 0;  // in a camera's view volume but in no room it can see
    int drawCalls = 0;
    int skies = 0;  // skies drawn (a camera that sees no way outside draws none)
    int frames = 0;
};

class RenderSystem {
  public:
    // Hooks rendering into the frame and into world resets; the render library's registration calls it (again
    // does nothing).
    static void Install();
    static void SetBackend(std::unique_ptr<GraphicsBackend> backend);
    static GraphicsBackend* backend();
    static void RenderFrame();
    // Last frame's counts.
    static const RenderStats& stats();

    // A picture or material drawn over everything this frame, in screen pixels from the
    // bottom-left (UI images, the lens overlay). Drawn in the order queued.
    static void QueueScreenQuad(const Vec4& rect, const Material* material, Texture* texture = nullptr,
                                const Color& tint = Color::White(), const Vec4& uvRect = {0, 0, 1, 1},
                                const MaterialProperties* block = nullptr);
    // Called for every camera after its transparent draws, its target still bound (world-
    // space UI drawn with the camera's depth). One hook; null removes it.
    static void SetAfterTransparents(std::function<void(Camera& camera)> hook);
    static void Reset();
};

}  // namespace engine
