#include "interface/outline/OutlinePass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "interface/outline/OutlineConstants.h"
#include "interface/outline/OutlineFeature.h"

namespace Plugins::Outline {

namespace {

// Whether a renderer goes into the mask for this camera.
bool Draws(const engine::Renderer* r, const engine::Camera& camera) {
    return r && r->enabled() && r->isVisible() && r->gameObject()->activeInHierarchy() &&
           camera.SeesLayer(r->gameObject()->layer());
}

// Grows rect (x0, y0, x1, y1 in pixels of the camera's view) by the box's projection; the whole
// view when a corner is behind the camera.
void AddProjected(const engine::Camera& camera, const engine::Aabb& box, engine::Vec4& rect) {
    const engine::Vec3 lo = box.min(), hi = box.max();
    const float w = static_cast<float>(camera.pixelWidth()), h = static_cast<float>(camera.pixelHeight());
    for (int i = 0; i < 8; ++i) {
        engine::Vec3 p{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        engine::Vec3 v = camera.WorldToViewportPoint(p);
        if (!(v.z > camera.nearClipPlane) || !std::isfinite(v.x) || !std::isfinite(v.y)) {
            rect = {0, 0, w, h};
            return;
        }
        rect.x = std::min(rect.x, v.x * w);
        rect.y = std::min(rect.y, v.y * h);
        rect.z = std::max(rect.z, v.x * w);
        rect.w = std::max(rect.w, v.y * h);
    }
}

// x, y, width, height of the corner rect grown by mx pixels sideways and my up and down.
engine::Vec4 Grown(const engine::Vec4& r, float mx, float my) {
    return {std::floor(r.x - mx), std::floor(r.y - my), std::ceil(r.z - r.x + 2 * mx) + 1,
            std::ceil(r.w - r.y + 2 * my) + 1};
}

bool Overlap(const engine::Vec4& a, const engine::Vec4& b) {
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

}  // namespace

namespace {
// Red, green, blue, alpha as a colour-write mask.
float ChannelBit(int channel) {
    return static_cast<float>(8 >> channel);
}
}  // namespace

void OutlinePass::RecordMasks(engine::CommandBuffer& cmd, OutlineResources& resources, int round) {
    const engine::Camera& cam = *_renderer;
    engine::Material* renderMaterial = resources.RenderMaterial();
    const int maskId = OutlineConstants::MaskTexId(), tempId = OutlineConstants::TempTexId();
    const int colorMask = engine::Shader::ids().colorMask;

    // Every rectangle of the round is cleared before any silhouette goes in: the channels of
    // overlapping rectangles hold other objects' silhouettes.
    cmd.SetRenderTarget(maskId, engine::LoadAction::DontCare);
    for (const Item& item : _items) {
        if (item.round != round) continue;
        cmd.EnableScissorRect(item.maskRect);
        cmd.ClearRenderTarget(false, true, engine::Color::Clear());
    }
    for (const Item& item : _items) {
        if (item.round != round) continue;
        cmd.SetGlobalFloat(colorMask, ChannelBit(item.channel));
        cmd.EnableScissorRect(item.maskRect);
        for (const engine::Ref<engine::Renderer>& r : item.object->Renderers()) {
            if (!Draws(r.get(), cam)) continue;
            const int subMeshes = std::max(1, r->sharedMaterialCount());
            for (int s = 0; s < subMeshes; ++s)
                cmd.DrawRenderer(r.get(), renderMaterial, s, OutlineConstants::RenderShaderDefaultPassId);
        }
    }
    cmd.SetGlobalFloat(colorMask, 15);
    cmd.SetRenderTarget(tempId, engine::LoadAction::DontCare);
    cmd.SetGlobalTexture(OutlineConstants::MainTexId(), maskId);
    for (const Item& item : _items) {
        if (item.round != round) continue;
        cmd.EnableScissorRect(item.blurRect);
        Blur(cmd, resources, item, OutlineConstants::OutlineShaderHPassId);
    }
    cmd.DisableScissorRect();
    // The camera's own draws come next: a material without a texture would read the global.
    cmd.SetGlobalTexture(OutlineConstants::MainTexId(), engine::RenderTargetIdentifier(nullptr));
}

void OutlinePass::RecordOutlines(engine::CommandBuffer& cmd, OutlineResources& resources, int round) {
    cmd.SetRenderTarget(engine::RenderTargetIdentifier::CameraTarget(), engine::LoadAction::Load);
    cmd.SetGlobalTexture(OutlineConstants::MainTexId(), OutlineConstants::TempTexId());
    for (const Item& item : _items) {
        if (item.round != round) continue;
        cmd.EnableScissorRect(item.outlineRect);
        Blur(cmd, resources, item, OutlineConstants::OutlineShaderVPassId);
    }
    cmd.DisableScissorRect();
}

// The one block and the one weight array are rewritten per draw; each draw keeps its copy.
void OutlinePass::Blur(engine::CommandBuffer& cmd, OutlineResources& resources, const Item& item, int pass) {
    IOutlineSettings* settings = item.object->Settings();
    _materialProperties.SetFloat(OutlineConstants::WidthId(), item.width);
    _materialProperties.SetColor(OutlineConstants::ColorId(), settings->Color());
    _materialProperties.SetFloat(OutlineConstants::IntensityId(), settings->Intensity());
    const bool first = pass == OutlineConstants::OutlineShaderHPassId;
    _materialProperties.SetFloat(engine::Shader::ids().colorMask, first ? ChannelBit(item.channel) : 15.f);
    _materialProperties.SetFloat(engine::Shader::ids().maskChannel, static_cast<float>(item.channel));
    cmd.SetGlobalFloatArray(OutlineConstants::SamplesId(), resources.GetSamples(item.width));
    cmd.DrawProcedural(engine::Mat4(1), resources.OutlineMaterial(), pass, 3, 1, &_materialProperties);
}

OutlinePass::OutlinePass(engine::RenderPassEvent event, OutlineFeature* feature) : _feature(feature) {
    renderPassEvent = event;
}

bool OutlinePass::HasObject(const engine::GameObject* gameObject) const {
    return std::any_of(_objects.begin(), _objects.end(),
                       [&](const OutlineObject& o) { return o.GameObject() == gameObject; });
}

void OutlinePass::RegisterObject(engine::GameObject* gameObject,
                                 std::vector<engine::Ref<engine::Renderer>> renderers,
                                 IOutlineSettings* settings, bool checkExisting) {
    if (checkExisting && HasObject(gameObject)) return;
    _objects.emplace_back(gameObject, std::move(renderers), settings);
}

void OutlinePass::UnregisterObject(const engine::GameObject* gameObject) {
    auto it = std::find_if(_objects.begin(), _objects.end(),
                           [&](const OutlineObject& o) { return o.GameObject() == gameObject; });
    if (it != _objects.end()) _objects.erase(it);
}

bool OutlinePass::IsActiveFor(const engine::Camera* camera) const {
    if (!camera) return IsActive();
    for (const OutlineObject& o : _objects)
        for (const engine::Ref<engine::Renderer>& r : o.Renderers())
            if (r && camera->SeesLayer(r->gameObject()->layer())) return true;
    return false;
}

void OutlinePass::Prepare(engine::RenderContext& context, const engine::CameraData& camera) {
    _items.clear();
    _rounds = 0;
    _prepared = camera.camera;
    // Objects whose object is gone are dropped here, so a destroyed outline never draws.
    std::erase_if(_objects, [](const OutlineObject& o) { return o.GameObject() == nullptr; });
    OutlineFeature* feature = _feature.get();
    OutlineResources* resources = feature ? feature->Resources() : nullptr;
    if (_objects.empty() || !resources || !camera.camera) return;
    const engine::Camera& cam = *camera.camera;
    _renderer = camera.camera;

    for (OutlineObject& o : _objects) {
        IOutlineSettings* settings = o.Settings();
        if (!settings) continue;
        if (settings->UpdateMode() != EOutlineUpdateMode::None)
            OutlineFeature::CollectRenderers(o.GameObject(), settings->UpdateMode(), o.Renderers());
        if (o.Renderers().empty()) continue;
        // A width of 0 has no blur to draw (its weights are all 0).
        const float width = settings->Width();
        if (!(width > 0)) continue;

        // The screen rectangle of what goes into the mask; nothing on screen, nothing to do.
        const float big = 1e9f;
        engine::Vec4 box{big, big, -big, -big};
        bool any = false;
        for (const engine::Ref<engine::Renderer>& r : o.Renderers()) {
            if (!Draws(r.get(), cam)) continue;
            any = true;
            AddProjected(cam, r->bounds(), box);
        }
        if (!any) continue;
        // The outline reaches `reach` pixels past the silhouette. The vertical blur reads the
        // horizontal one's result that far up and down, which reads the mask that far to each
        // side: each step is done over a rectangle that covers what the next one reads.
        const float reach = std::ceil(std::min(width, IOutlineSettings::MaxWidth)) + 2;
        Item item{&o, width, Grown(box, 2 * reach, 2 * reach), Grown(box, reach, 2 * reach),
                  Grown(box, reach, reach)};
        // The first channel (of the first round of targets) where no object overlaps it: each
        // outline reads only its own channel, so the picture is the one drawn object by object.
        for (int slot = 0;; ++slot) {
            const bool taken = std::any_of(_items.begin(), _items.end(), [&](const Item& other) {
                return other.round * 4 + other.channel == slot && Overlap(other.maskRect, item.maskRect);
            });
            if (taken) continue;
            item.round = slot / 4;
            item.channel = slot % 4;
            break;
        }
        _rounds = std::max(_rounds, item.round + 1);
        _items.push_back(item);
    }
    if (_items.empty()) return;

    engine::RenderTargetDesc desc = camera.cameraTargetDescriptor;
    desc.depthBits = 0;
    desc.format = engine::RenderTexture::Format::RGBA8;
    desc.msaaSamples = 1;
    desc.filter = engine::FilterMode::Bilinear;
    engine::CommandBuffer* cmd = engine::CommandBufferPool::Get("Outline");
    cmd->GetTemporaryRT(OutlineConstants::MaskTexId(), desc);
    cmd->GetTemporaryRT(OutlineConstants::TempTexId(), desc);
    RecordMasks(*cmd, *resources, 0);
    context.ExecuteCommandBuffer(*cmd);
    engine::CommandBufferPool::Release(cmd);
}

void OutlinePass::Execute(engine::RenderContext& context, const engine::CameraData& camera) {
    if (_prepared != camera.camera) Prepare(context, camera);
    _prepared = nullptr;
    OutlineFeature* feature = _feature.get();
    OutlineResources* resources = feature ? feature->Resources() : nullptr;
    if (_items.empty() || !resources) return;
    engine::CommandBuffer* cmd = engine::CommandBufferPool::Get("Outline");
    RecordOutlines(*cmd, *resources, 0);
    // Past four outlines over one another, the next four are drawn in the camera's picture.
    for (int round = 1; round < _rounds; ++round) {
        RecordMasks(*cmd, *resources, round);
        RecordOutlines(*cmd, *resources, round);
    }
    cmd->ReleaseTemporaryRT(OutlineConstants::MaskTexId());
    cmd->ReleaseTemporaryRT(OutlineConstants::TempTexId());
    context.ExecuteCommandBuffer(*cmd);
    engine::CommandBufferPool::Release(cmd);
    _items.clear();
}

}  // namespace Plugins::Outline
