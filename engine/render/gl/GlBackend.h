#pragma once
// The OpenGL 3.3 core backend. Made once a GL context is current (the window does this).
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/GraphicsBackend.h"

namespace engine {

class GlBackend final : public GraphicsBackend {
  public:
    // Null (with a reason) when the program does not compile or the context is too old.
    // On the current context: OpenGL 3.3 core, or OpenGL ES 3.0 when es is set (the shaders'
    // version line and precision follow).
    static std::unique_ptr<GlBackend> Create(std::string& error, bool es = false);
    ~GlBackend() override;

    void SetTarget(RenderTexture* target, LoadAction load, const Vec4& viewport) override;
    void BeginPicture(RenderTexture* target) override;
    void Clear(bool depth, bool color, const Color& c) override;
    void SetScissor(const Vec4& rect) override;
    void DrawSky(const Material* sky, const FrameUniforms& frame) override;
    void Draw(const DrawItem& item, const FrameUniforms& frame, const DrawOverrides& overrides) override;
    void DrawFullscreen(const Material* material, int pass, const MaterialProperties* block,
                        const FrameUniforms& frame) override;
    void DrawScreenQuad(const Vec4& rect, const Vec4& uvRect, const Material* material,
                        const MaterialProperties* block, const Color& tint, int screenWidth,
                        int screenHeight) override;
    void DrawTriangles(const ColorVertex* vertices, int count, const Material* material, Texture* texture,
                       const Mat4& viewProj, const Vec4& scissor, bool depthTest) override;
    void ForgetMesh(const Mesh* mesh) override;
    void ForgetTexture(const Texture* texture) override;
    bool ReadScreen(int width, int height, std::vector<uint8_t>& rgba) override;

    struct Impl;

  private:
    GlBackend() = default;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
