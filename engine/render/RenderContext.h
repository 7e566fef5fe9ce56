#pragma once
// What a render pass can do while it executes for one camera: get temporary targets, set and
// clear targets, draw one renderer with a material, draw a full-screen triangle, and set
// global shader values, or play a recorded command buffer. Without a GPU (headless) the calls
// are counted but draw nothing; a recorder (tests) keeps a copy of every command played.
#include <map>
#include <memory>
#include <vector>

#include "engine/render/CommandBuffer.h"
#include "engine/render/GraphicsBackend.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"

namespace engine {

class Renderer;

class RenderContext {
  public:
    RenderContext(GraphicsBackend* backend, const CameraData& camera, const FrameUniforms& frame,
                  RenderTexture* cameraTarget, const Vec4& cameraViewport);

    // A target kept for this camera's frame (reused across frames with the same id and size).
    RenderTexture* GetTemporaryRT(int id, const RenderTargetDesc& desc);
    void ReleaseTemporaryRT(int id);
    // The camera's own colour target (null means the screen).
    RenderTexture* cameraColorTarget() const { return cameraTarget_; }
    void SetRenderTarget(RenderTexture* target, LoadAction load = LoadAction::Load);
    void SetCameraTarget(LoadAction load = LoadAction::Load) { SetRenderTarget(cameraTarget_, load); }
    void ClearRenderTarget(bool depth, bool color, const Color& c);

    void DrawRenderer(Renderer* renderer, const Material* material, int subMesh = 0, int pass = 0);
    // Draws what the camera sees on the given layers again with a material, optionally with the
    // depth test set to always (seen through walls).
    void DrawLayers(int layerMask, const Material* overrideMaterial, bool depthAlways, int pass = 0);
    void DrawFullscreen(const Material* material, int pass = 0, const MaterialPropertyBlock* block = nullptr);
    // Limits draws and clears to a rectangle in pixels of the camera's view (from its
    // bottom-left), on every target bound until it is disabled.
    void EnableScissorRect(const Vec4& rect);
    void DisableScissorRect();

    // Plays the buffer's commands in order.
    void ExecuteCommandBuffer(const CommandBuffer& buffer);
    // Every command played from now on is appended to log (null stops).
    static void SetRecorder(CommandBuffer* log);
    // Temporaries taken and not yet released.
    static int temporariesHeld();

    // Shader values every material reads when it does not set them itself.
    static void SetGlobalTexture(std::string_view name, Texture* texture);
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalColor(std::string_view name, const Color& value);
    // At most 32 values (more are cut, logged).
    static void SetGlobalFloatArray(std::string_view name, std::vector<float> values);
    static MaterialProperties& globals();

    int drawCalls() const { return drawCalls_; }
    const CameraData& camera() const { return camera_; }

    static void ReleaseAllTemporaries();

  private:
    RenderTexture* Resolve(const RenderTargetIdentifier& id) const;
    void ApplyScissor();

    GraphicsBackend* backend_;
    CameraData camera_;
    FrameUniforms frame_;
    RenderTexture* cameraTarget_;
    Vec4 cameraViewport_;
    int drawCalls_ = 0;
    RenderTexture* boundTarget_ = nullptr;
    bool scissorOn_ = false;
    Vec4 scissor_{0};
};

}  // namespace engine
