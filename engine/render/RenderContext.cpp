/*
 * Carries out the drawing commands of a pass for one camera, called directly or played from a
 * CommandBuffer through ExecuteCommandBuffer, and forwards them to the backend if there is one.
 * Target, scissor and draw count belong to each context, while the pool of temporaries, the
 * recorder and the global shader values are static and shared by all contexts. A temporary is held
 * under its property id from GetTemporaryRT until ReleaseTemporaryRT, and Resolve finds it only in
 * that time. Nothing here locks the shared state.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawItem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Temporaries come from one pool, matched by size and format: cameras of different sizes
// asking for the same name each keep their own, and nothing is remade from frame to frame.
struct Temporary {
    // Held by pointer so the texture stays at its address when the pool's vector grows or closes
    // gaps.
    std::unique_ptr<RenderTexture> texture;
    RenderTargetDesc desc;
    int heldBy = -1;  // the property id it is held under; -1 while free
    // The frame it was last asked for; releasing does not change it.
    int lastFrame = 0;
};
std::vector<Temporary>& Pool() {
    static std::vector<Temporary> p;
    return p;
}
// Filter and sample count are left out because GetTemporaryRT sets both each time it hands a
// texture out.
bool Fits(const RenderTargetDesc& a, const RenderTargetDesc& b) {
    return a.width == b.width && a.height == b.height && a.format == b.format && a.depthBits == b.depthBits;
}
// The pointer is good only until the pool gains or loses an entry.
Temporary* Held(int id) {
    for (Temporary& t : Pool())
        if (t.heldBy == id) return &t;
    return nullptr;
}
CommandBuffer*& Recorder() {
    static CommandBuffer* r = nullptr;
    return r;
}
// The draws of one renderer, reused: per-frame code allocates nothing once warm.
std::vector<DrawItem>& Scratch() {
    // Each DrawRenderer call clears this list, so pointers into it must not be kept past the draw.
    static std::vector<DrawItem> items;
    return items;
}
}  // namespace

RenderContext::RenderContext(GraphicsBackend* backend, const CameraData& camera, const FrameUniforms& frame,
                             RenderTexture* cameraTarget, const Vec4& cameraViewport)
    : backend_(backend),
      camera_(camera),
      frame_(frame),
      cameraTarget_(cameraTarget),
      cameraViewport_(cameraViewport),
      boundTarget_(cameraTarget) {
    // frame_ is this context's own copy, but it points at the shared globals, so a value set
    // between two draws is there for the second.
    frame_.globals = &globals();
}

RenderTexture* RenderContext::GetTemporaryRT(int id, const RenderTargetDesc& desc) {
    std::vector<Temporary>& pool = Pool();
    const int frame = Time::frameCount();
    // Asking again for a held id with a fitting description returns the same texture. Requests are
    // not counted, so one release frees it.
    Temporary* pick = Held(id);
    if (pick && !Fits(pick->desc, desc)) {
        // The id moves on to another texture, and the one of the old size goes back to the pool
        // for others.
        pick->heldBy = -1;
        pick = nullptr;
    }
    if (!pick) {
        // Free targets nobody asked for lately go (a resized window leaves its old sizes behind).
        std::erase_if(pool, [&](const Temporary& t) { return t.heldBy < 0 && frame - t.lastFrame > 120; });
        for (Temporary& t : pool)
            if (t.heldBy < 0 && Fits(t.desc, desc)) {
                pick = &t;
                break;
            }
    }
    if (!pick) {
        pick = &pool.emplace_back();
        pick->texture = std::make_unique<RenderTexture>(desc.width, desc.height, desc.depthBits, desc.format);
        pick->texture->setName("Temporary " + Shader::IDToName(id));
    }
    // These follow the newest request, since a reused texture may have served one with other
    // settings.
    pick->texture->filterMode = desc.filter;
    pick->texture->antiAliasing = desc.msaaSamples;
    pick->desc = desc;
    pick->heldBy = id;
    pick->lastFrame = frame;
    return pick->texture.get();
}

void RenderContext::ReleaseTemporaryRT(int id) {
    // The texture stays in the pool for the next frame: a pass asks for the same target every frame.
    if (Temporary* t = Held(id)) t->heldBy = -1;
}

// Destroys held temporaries too, so every pointer GetTemporaryRT has returned becomes invalid.
void RenderContext::ReleaseAllTemporaries() {
    Pool().clear();
}

int RenderContext::temporariesHeld() {
    int n = 0;
    for (const Temporary& t : Pool())
        n += t.heldBy >= 0 ? 1 : 0;
    return n;
}

// The log is not owned: it must outlive its use here, until another log or null is set.
void RenderContext::SetRecorder(CommandBuffer* log) {
    Recorder() = log;
}

void RenderContext::SetRenderTarget(RenderTexture* target, LoadAction load) {
    // Noted even without a backend, because the scissor code works out its limits from the bound
    // target.
    boundTarget_ = target;
    if (!backend_) return;
    // A null target that equals cameraTarget_ is the screen and gets the camera's viewport. Any
    // other null falls back to a 1 x 1 area.
    Vec4 vp = target == cameraTarget_
                  ? cameraViewport_
                  : Vec4(0, 0, target ? target->width() : 1, target ? target->height() : 1);
    backend_->SetTarget(target, load, vp);
    // The same rectangle lands elsewhere on a target with another origin or size, so it is worked
    // out again for each one.
    if (scissorOn_) ApplyScissor();
}

void RenderContext::EnableScissorRect(const Vec4& rect) {
    scissorOn_ = true;
    scissor_ = rect;
    ApplyScissor();
}

void RenderContext::DisableScissorRect() {
    if (!scissorOn_) return;
    scissorOn_ = false;
    if (!backend_) return;
    RenderTexture* t = boundTarget_;
    // Opens the scissor to the whole area of the bound target instead of switching it off.
    backend_->SetScissor(t == cameraTarget_ ? cameraViewport_
                                            : Vec4(0, 0, t ? t->width() : 1, t ? t->height() : 1));
}

void RenderContext::ApplyScissor() {
    if (!backend_) return;
    // The camera's view starts at its viewport's corner on its own target; temporaries are the
    // view's size and start at their own corner.
    RenderTexture* t = boundTarget_;
    // With viewport (100, 50, 800, 600) and rectangle (700, 500, 200, 200), the camera target gets
    // (800, 550, 100, 100) and an 800 x 600 temporary gets (700, 500, 100, 100). A rectangle fully
    // outside ends up with zero width or height, not a negative one.
    Vec4 bounds = t == cameraTarget_ ? cameraViewport_ : Vec4(0, 0, t ? t->width() : 1, t ? t->height() : 1);
    float x0 = std::max(bounds.x + scissor_.x, bounds.x), y0 = std::max(bounds.y + scissor_.y, bounds.y);
    float x1 = std::min(bounds.x + scissor_.x + scissor_.z, bounds.x + bounds.z);
    float y1 = std::min(bounds.y + scissor_.y + scissor_.w, bounds.y + bounds.w);
    backend_->SetScissor({x0, y0, std::max(x1 - x0, 0.f), std::max(y1 - y0, 0.f)});
}

void RenderContext::ClearRenderTarget(bool depth, bool color, const Color& c) {
    if (backend_) backend_->Clear(depth, color, c);
}

void RenderContext::DrawRenderer(Renderer* renderer, const Material* material, int subMesh, int pass) {
    if (!renderer || !camera_.camera) return;
    std::vector<DrawItem>& items = Scratch();
    items.clear();
    // Collects afresh for this camera, which for a ParticleSystem also rebuilds its quads.
    renderer->CollectDraws(*camera_.camera, items);
    // A slot past the mesh's last sub-mesh draws that last one again, as the renderer does.
    const DrawItem* best = nullptr;
    // Picks the highest sub-mesh not above the one asked for: with items 0 and 1, asking for 3
    // draws 1. An exact match ends the search.
    for (const DrawItem& d : items) {
        if (d.subMesh > subMesh) continue;
        if (!best || d.subMesh > best->subMesh) best = &d;
        if (d.subMesh == subMesh) break;
    }
    if (!best) return;
    // Counted before the backend test, so headless runs report the same number.
    ++drawCalls_;
    if (backend_) backend_->Draw(*best, frame_, {material, pass, false});
}

RenderTexture* RenderContext::Resolve(const RenderTargetIdentifier& id) const {
    switch (id.kind) {
        case RenderTargetIdentifier::Kind::CameraTarget:
            return cameraTarget_;
        case RenderTargetIdentifier::Kind::Texture:
            return id.texture;
        case RenderTargetIdentifier::Kind::Temporary: {
            // Null when nothing is held under the id, which callers must tell apart from a null
            // camera target.
            Temporary* t = Held(id.id);
            return t ? t->texture.get() : nullptr;
        }
    }
    return nullptr;
}

void RenderContext::ExecuteCommandBuffer(const CommandBuffer& buffer) {
    CommandBuffer* log = Recorder();
    MaterialProperties& g = globals();
    for (const RenderCommand& c : buffer.commands()) {
        // Logged before it is played, so commands that are then skipped are recorded as well.
        if (log) log->Append(buffer, c);
        switch (c.op) {
            case RenderCommandOp::GetTemporaryRT:
                // Also published as a global under the same id, so later draws can read the target
                // by its name.
                g.SetTexture(c.id, GetTemporaryRT(c.id, c.desc));
                break;
            case RenderCommandOp::ReleaseTemporaryRT: {
                // Looked up before the release, after which the id no longer leads to the texture.
                // The texture is needed to empty every global slot that holds it, as
                // SetGlobalTexture may have published it under other ids.
                RenderTexture* t = Resolve(RenderTargetIdentifier(c.id));
                ReleaseTemporaryRT(c.id);
                if (!t) break;
                // No global keeps reading a released target (the emptied slot reads as unset,
                // and is there again next frame without an allocation).
                for (const auto& [id, slot] : g.textures())
                    if (slot.texture.get() == t) g.SetTexture(id, nullptr);
                break;
            }
            case RenderCommandOp::SetRenderTarget: {
                // An unheld temporary resolves to null, which would pass for the screen when the
                // camera draws there. The command is skipped and the previous target stays bound.
                if (c.target.kind == RenderTargetIdentifier::Kind::Temporary && !Resolve(c.target)) {
                    Log::Warning("render: command buffer '", buffer.name(), "' draws into temporary '",
                                 Shader::IDToName(c.target.id), "' that it does not hold");
                    break;
                }
                SetRenderTarget(Resolve(c.target), c.load);
                break;
            }
            case RenderCommandOp::ClearRenderTarget:
                ClearRenderTarget(c.clearDepth, c.clearColor, c.color);
                break;
            case RenderCommandOp::DrawRenderer:
                DrawRenderer(c.renderer.get(), c.material, c.subMesh, c.pass);
                break;
            case RenderCommandOp::DrawProcedural:
                DrawFullscreen(c.material, c.pass, buffer.Block(c.block));
                break;
            case RenderCommandOp::SetGlobalTexture:
                // A temporary that is not held resolves to null, so the global is emptied.
                g.SetTexture(c.id, Resolve(c.target));
                break;
            case RenderCommandOp::SetGlobalFloatArray:
                // An unknown array leaves the global as it was. Longer arrays are cut to 32
                // values, here without the warning that the static setter logs.
                if (const std::vector<float>* a = buffer.Array(c.array))
                    g.SetFloatArray(c.id, a->data(), static_cast<int>(std::min<size_t>(a->size(), 32)));
                break;
            case RenderCommandOp::SetGlobalFloat:
                g.SetFloat(c.id, c.value);
                break;
            case RenderCommandOp::EnableScissorRect:
                EnableScissorRect(c.rect);
                break;
            case RenderCommandOp::DisableScissorRect:
                DisableScissorRect();
                break;
        }
    }
}

void RenderContext::DrawLayers(int layerMask, const Material* overrideMaterial, bool depthAlways, int pass) {
    if (!camera_.visible) return;
    for (const DrawItem& d : *camera_.visible) {
        // The mask has one bit per layer: mask 8 selects layer 3, since 8 >> 3 is 1. The & 31
        // keeps the shift within the width of an int.
        if (!d.renderer || !((layerMask >> (d.renderer->gameObject()->layer() & 31)) & 1)) continue;
        ++drawCalls_;
        if (backend_) backend_->Draw(d, frame_, {overrideMaterial, pass, depthAlways});
    }
}

void RenderContext::DrawFullscreen(const Material* material, int pass, const MaterialPropertyBlock* block) {
    // Without a material there is nothing to draw, and the call is not counted.
    if (!material) return;
    ++drawCalls_;
    if (backend_) backend_->DrawFullscreen(material, pass, block, frame_);
}

// One set for the whole program, made on first use. Values last across cameras and frames until
// they are overwritten.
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
    // An array of 40 values keeps its first 32. The by-value parameter means the caller's own
    // array is not shortened.
    if (values.size() > 32) {
        Log::Warning("render: global float array '", name, "' has ", values.size(), " values; 32 kept");
        values.resize(32);
    }
    globals().SetFloatArray(Shader::PropertyToID(name), std::move(values));
}

}  // namespace engine
