/*
 * Turns a render pass's calls into backend calls for one camera, with that camera's frame values
 * attached to each draw. RenderCamera builds a context per camera, and the context keeps its own
 * copies of the camera data and frame values. Temporary targets and global shader values live in
 * function-local statics instead, so they outlast the context and are shared by all cameras. Draws
 * are counted before the backend is checked, so the count does not depend on having one.
 */
#include "engine/render/RenderContext.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawItem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
struct Temporary {
    std::unique_ptr<RenderTexture> texture;
    RenderTargetDesc desc;
};
std::map<int, Temporary>& Temporaries() {
    static std::map<int, Temporary> t;
    return t;
}
}  // namespace

RenderContext::RenderContext(GraphicsBackend* backend, const CameraData& camera, const FrameUniforms& frame,
                             RenderTexture* cameraTarget, const Vec4& cameraViewport)
    : backend_(backend),
      camera_(camera),
      frame_(frame),
      cameraTarget_(cameraTarget),
      cameraViewport_(cameraViewport) {
    // The globals are attached by pointer, so a value a pass sets now is seen by later draws
    // without rebuilding the frame.
    frame_.globals = &globals();
}

// One texture is kept per id. A change of format or depth bits replaces it, which ends the life of
// the pointer returned earlier; a change of size, filter or sample count alters the same object.
// Two cameras using one id share the texture, so its contents last only until the other asks for
// it.
RenderTexture* RenderContext::GetTemporaryRT(int id, const RenderTargetDesc& desc) {
    Temporary& t = Temporaries()[id];
    if (!t.texture || t.desc.format != desc.format || t.desc.depthBits != desc.depthBits) {
        t.texture = std::make_unique<RenderTexture>(desc.width, desc.height, desc.depthBits, desc.format);
        t.texture->setName("Temporary " + std::to_string(id));
    }
    t.texture->Resize(desc.width, desc.height);
    t.texture->filterMode = desc.filter;
    t.texture->antiAliasing = desc.msaaSamples;
    t.desc = desc;
    return t.texture.get();
}

void RenderContext::ReleaseTemporaryRT(int) {
    // Kept for the next frame: a pass asks for the same target every frame.
}

void RenderContext::ReleaseAllTemporaries() {
    Temporaries().clear();
}

// The camera's own target gets the camera's viewport, so a pass stays within that camera's part of
// it; another texture is covered whole.
void RenderContext::SetRenderTarget(RenderTexture* target, LoadAction load) {
    if (!backend_) return;
    Vec4 vp = target == cameraTarget_
                  ? cameraViewport_
                  : Vec4(0, 0, target ? target->width() : 1, target ? target->height() : 1);
    backend_->SetTarget(target, load, vp);
}

void RenderContext::ClearRenderTarget(bool depth, bool color, const Color& c) {
    if (backend_) backend_->Clear(depth, color, c);
}

// The renderer is asked for its draws directly, so neither the frustum nor the layer mask applies
// here.
void RenderContext::DrawRenderer(Renderer* renderer, const Material* material, int subMesh, int pass) {
    if (!renderer || !camera_.camera) return;
    std::vector<DrawItem> items;
    renderer->CollectDraws(*camera_.camera, items);
    for (const DrawItem& d : items) {
        if (d.subMesh != subMesh) continue;
        ++drawCalls_;
        if (backend_) backend_->Draw(d, frame_, {material, pass, false});
        // One sub-mesh can appear in several items when there are extra materials; stopping at the
        // first match draws it once.
        break;
    }
}

void RenderContext::DrawLayers(int layerMask, const Material* overrideMaterial, bool depthAlways, int pass) {
    if (!camera_.visible) return;
    for (const DrawItem& d : *camera_.visible) {
        // Bit n of the mask stands for layer n: with mask 8, layer 3 gives 8 >> 3 = 1 and is
        // drawn, while layer 2 gives 2, whose lowest bit is 0. Masking with 31 keeps the shift
        // within an int's width.
        if (!d.renderer || !((layerMask >> (d.renderer->gameObject()->layer() & 31)) & 1)) continue;
        ++drawCalls_;
        if (backend_) backend_->Draw(d, frame_, {overrideMaterial, pass, depthAlways});
    }
}

void RenderContext::DrawFullscreen(const Material* material, int pass, const MaterialPropertyBlock* block) {
    if (!material) return;
    ++drawCalls_;
    if (backend_) backend_->DrawFullscreen(material, pass, block, frame_);
}

MaterialProperties& RenderContext::globals() {
    static MaterialProperties g;
    return g;
}
void RenderContext::SetGlobalTexture(std::string_view name, Texture* texture) {
    globals().SetTexture(name, texture);
}
void RenderContext::SetGlobalFloat(std::string_view name, float value) {
    globals().SetFloat(name, value);
}
void RenderContext::SetGlobalColor(std::string_view name, const Color& value) {
    globals().SetColor(name, value);
}
void RenderContext::SetGlobalFloatArray(std::string_view name, std::vector<float> values) {
    if (values.size() > 32) {
        Log::Warning("render: global float array '", name, "' has ", values.size(), " values; 32 kept");
        values.resize(32);
    }
    globals().SetFloatArray(Shader::PropertyToID(name), std::move(values));
}

}  // namespace engine
