#pragma once
// What the render loop asks of the GPU. The OpenGL backend implements it; headless runs have
// none, and the render loop then does everything but the drawing (culling, visibility, the
// pipeline's features and passes, counting draws).
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/RenderTarget.h"

namespace engine {

class Material;
class MaterialProperties;
class Mesh;
class Texture;
class RenderTexture;
struct DrawItem;

struct PointLightData {
    Vec3 position{0};
    Color color;
    float range = 10;
};

// Per-camera values every draw reads.
struct FrameUniforms {
    // Changes with every camera frame, so the backend sets these values once per camera.
    uint64_t serial = 0;
    Mat4 view{1};
    Mat4 projection{1};
    Vec3 cameraPosition{0};
    Color ambient;
    Vec3 sunDirection{0, -1, 0};  // where the light travels
    Color sunColor = Color::Black();
    static constexpr int kMaxPointLights = 4;
    PointLightData points[kMaxPointLights];
    int pointCount = 0;
    int fogMode = 0;  // 0 none, 1 linear, 2 exponential, 3 exponential squared
    Color fogColor;
    float fogStart = 0, fogEnd = 300, fogDensity = 0.01f;
    const MaterialProperties* globals = nullptr;
};

// One corner of a coloured, textured triangle (UI canvases).
struct ColorVertex {
    Vec3 position{0};
    Vec2 uv{0};
    Color color;
};

struct DrawOverrides {
    const Material* material = nullptr;  // draw with this instead of the item's own
    int pass = 0;
    bool zTestAlways = false;
};

class GraphicsBackend {
  public:
    virtual ~GraphicsBackend() = default;
    // Binds a target (null: the screen) and sets the viewport in its pixels.
    virtual void SetTarget(RenderTexture* target, LoadAction load, const Vec4& viewport) = 0;
    // A double-buffered target starts its next picture: the one finished last is what draws
    // that read the target see from now on, and binding the target draws into the other.
    virtual void BeginPicture(RenderTexture* /*target*/) {}
    virtual void Clear(bool depth, bool color, const Color& c) = 0;
    // Limits draws and clears to a rectangle of the bound target's pixels (x, y, width,
    // height); binding a target resets it to the target's viewport.
    virtual void SetScissor(const Vec4& /*rect*/) {}
    virtual void DrawSky(const Material* sky, const FrameUniforms& frame) = 0;
    virtual void Draw(const DrawItem& item, const FrameUniforms& frame, const DrawOverrides& overrides) = 0;
    virtual void DrawFullscreen(const Material* material, int pass, const MaterialProperties* block,
                                const FrameUniforms& frame) = 0;
    // Screen-space quad in pixels from the bottom-left of the screen (UI, overlays).
    virtual void DrawScreenQuad(const Vec4& rect, const Vec4& uvRect, const Material* material,
                                const MaterialProperties* block, const Color& tint, int screenWidth,
                                int screenHeight) = 0;
    // Triangles (three vertices each) through viewProj onto the bound target: texture (null:
    // the material's) times vertex colour times the material's colour (null material: the
    // default sprite), alpha-blended over what is there, clipped to the scissor rectangle
    // (target pixels: x, y, width, height). With depthTest they hide behind nearer geometry
    // (world-space UI); they never write depth.
    virtual void DrawTriangles(const ColorVertex* /*vertices*/, int /*count*/, const Material* /*material*/,
                               Texture* /*texture*/, const Mat4& /*viewProj*/, const Vec4& /*scissor*/,
                               bool /*depthTest*/) {}
    virtual void ForgetMesh(const Mesh* mesh) = 0;
    virtual void ForgetTexture(const Texture* texture) = 0;
    // RGBA8 of the screen, bottom row first.
    virtual bool ReadScreen(int width, int height, std::vector<uint8_t>& rgba) = 0;
};

}  // namespace engine
