/*
 * Draws a frame: resets visibility marks, orders the cameras, takes each through culling, sorting,
 * passes and draws, then puts the queued screen quads on top. The working lists sit in one static
 * struct and are refilled for each camera, so what a pass sees through CameraData holds only until
 * the next camera starts. Features are asked for passes after culling, because they may look at
 * the visible list. Backend calls here are skipped when there is none, while culling, passes and
 * counting go on.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/base/Sort.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsBackend.h"
#include "engine/render/Light.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/RoomGraph.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// material and block are bare pointers read only when RenderFrame draws the quad, so the caller
// must keep both alive until then.
struct ScreenQuad {
    Vec4 rect;
    Vec4 uv;
    const Material* material;
    Ref<Texture> texture;
    Color tint;
    const MaterialProperties* block;
};

struct SystemState {
    std::unique_ptr<GraphicsBackend> backend;
    RenderStats stats;
    std::vector<Camera*> cameras;
    std::vector<DrawItem> visible;  // reused: per-frame code allocates nothing once warm
    RoomSet rooms;                  // the rooms the camera being drawn can see
    std::vector<DrawItem> opaque, transparent;
    std::vector<ScreenQuad> quads;
    RenderPassQueue queue;
    std::vector<RenderPass*> passes;
    std::function<void(Camera&)> afterTransparents;
};

// Built on first use, so code running during static initialisation can already call in.
SystemState& S() {
    static SystemState s;
    return s;
}

// Gathers the camera, light and fog values for one camera. The serial rises on each call, so two
// cameras in the same frame get different serials.
FrameUniforms MakeFrame(const Camera& cam) {
    static uint64_t serial = 0;
    FrameUniforms f;
    f.serial = ++serial;
    f.view = cam.worldToCameraMatrix();
    f.projection = cam.projectionMatrix();
    f.cameraPosition = cam.transform()->position();
    f.ambient = RenderSettings::ambientLight;
    Vec3 camPos = f.cameraPosition;
    // The brightest directional light is the sun; the nearest point lights follow.
    float sunI = -1;
    struct Near {
        float d;
        PointLightData p;
    };
    Near nearest[FrameUniforms::kMaxPointLights];
    int n = 0;
    for (Light* l : RenderWorld::lights()) {
        if (!l->isActiveAndEnabled()) continue;
        Color c{l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1};
        if (l->type == LightType::Directional) {
            // The comparison is strict, so of two equally bright suns the first one enabled wins.
            // Starting from -1 lets a light of intensity 0 still set the direction.
            if (l->intensity > sunI) {
                sunI = l->intensity;
                f.sunDirection = l->transform()->forward();
                f.sunColor = c;
            }
            continue;
        }
        Vec3 p = l->transform()->position();
        float d = math::Distance(p, camPos);
        Near cand{d, {p, c, l->range}};
        // Fills the table first, then lets a nearer light replace the farthest entry. If a table
        // of three held distances 2, 9 and 5, a light at 4 would replace the 9 and one at 12 would
        // be dropped. The result is not sorted by distance.
        if (n < FrameUniforms::kMaxPointLights) {
            nearest[n++] = cand;
        } else {
            int far = 0;
            for (int i = 1; i < n; ++i)
                if (nearest[i].d > nearest[far].d) far = i;
            if (nearest[far].d > d) nearest[far] = cand;
        }
    }
    for (int i = 0; i < n; ++i)
        f.points[i] = nearest[i].p;
    f.pointCount = n;
    // With fog off, the fog fields keep the defaults of FrameUniforms.
    if (RenderSettings::fog) {
        f.fogMode = static_cast<int>(RenderSettings::fogMode);
        f.fogColor = RenderSettings::fogColor;
        f.fogStart = RenderSettings::fogStartDistance;
        f.fogEnd = RenderSettings::fogEndDistance;
        f.fogDensity = RenderSettings::fogDensity;
    }
    return f;
}

// The lower bound is left out and the upper one included, so the three calls in RenderCamera meet
// without running a pass twice: 0 to 250 before the opaques, 251 to 450 after the opaques and sky,
// and 451 upwards after the transparents. A pass at 250 therefore runs before the first opaque
// draw, and one at 300 after the sky.
void RunPasses(RenderContext& ctx, const CameraData& data, int fromExclusive, int toInclusive) {
    for (RenderPass* p : S().passes) {
        int e = static_cast<int>(p->renderPassEvent);
        if (e > fromExclusive && e <= toInclusive) p->Execute(ctx, data);
    }
}

void RenderCamera(Camera& cam, RenderStats& stats) {
    SystemState& s = S();
    GraphicsBackend* gpu = s.backend.get();
    RenderTexture* target = cam.targetTexture();
    Vec4 viewport = cam.pixelRect();

    // Cull: the view volume, then (when the camera asks) the rooms it can see into. Layers that
    // the pipeline draws through walls stay in.
    s.visible.clear();
    const Camera::Frustum frustum = cam.frustum();
    const RoomGraph* graph = cam.roomCulling ? RoomGraph::Active() : nullptr;
    // s.rooms belongs to this camera only when byRooms is true; otherwise it may still hold an
    // earlier camera's rooms, so every later use checks byRooms first.
    const bool byRooms = graph && graph->VisibleRooms(cam, frustum, s.rooms);
    int throughWalls = 0;
    if (byRooms)
        if (RenderPipelineAsset* asset = GraphicsSettings::renderPipeline())
            for (const Ref<RenderFeature>& ref : asset->featureList())
                if (const RenderFeature* f = ref.get(); f && f->isActive)
                    throughWalls |= f->throughWallsLayers();
    for (Renderer* r : RenderWorld::renderers()) {
        if (!r->isActiveAndEnabled() || !cam.SeesLayer(r->gameObject()->layer())) continue;
        const Aabb bounds = r->bounds();
        if (!frustum.Intersects(bounds)) continue;
        // Marked before the room test, so a renderer left out by rooms still counts as visible.
        // RenderFrame cleared the marks once for the whole frame, so being in one camera's view is
        // enough.
        r->MarkVisible(true);
        // The layer picks one bit of the mask: layer 8 with a mask of 256 gives 1, and the room
        // test is skipped. The & 31 keeps the shift within the width of the mask.
        if (byRooms && !((throughWalls >> (r->gameObject()->layer() & 31)) & 1) &&
            !graph->Sees(*r, bounds, s.rooms)) {
            ++stats.roomCulled;
            continue;
        }
        // Counted per camera, so a renderer seen by two cameras adds two.
        ++stats.visibleRenderers;
        r->CollectDraws(cam, s.visible);
    }
    s.opaque.clear();
    s.transparent.clear();
    // Sorted with the collection order as the last key: stable, without the heap buffer that
    // std::stable_sort takes each call.
    for (size_t i = 0; i < s.visible.size(); ++i) {
        DrawItem& d = s.visible[i];
        // Written before the item is copied into its list, so the copy carries its sequence for
        // the sorts below. Queue 2499 goes to the opaques and 2500 to the transparents; s.visible
        // itself stays in collection order.
        d.sequence = static_cast<int>(i);
        (d.queue >= 2500 ? s.transparent : s.opaque).push_back(d);
    }
    // Nearest first within a queue, so that the depth test can reject hidden pixels early:
    // distance 3 draws before distance 8.
    std::sort(s.opaque.begin(), s.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.distance != b.distance ? a.distance < b.distance : a.sequence < b.sequence;
    });
    // Farthest first within a queue, since blending needs what lies behind to be drawn already:
    // distance 8 draws before distance 3.
    std::sort(s.transparent.begin(), s.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.distance != b.distance ? a.distance > b.distance : a.sequence < b.sequence;
    });

    CameraData data;
    data.camera = &cam;
    data.cameraTargetDescriptor.width = cam.pixelWidth();
    data.cameraTargetDescriptor.height = cam.pixelHeight();
    data.cameraTargetDescriptor.depthBits = 24;
    data.visible = &s.visible;
    FrameUniforms frame = MakeFrame(cam);
    RenderContext ctx(gpu, data, frame, target, viewport);

    // The pipeline's passes for this camera.
    s.queue.Clear();
    if (RenderPipelineAsset* asset = GraphicsSettings::renderPipeline())
        for (const Ref<RenderFeature>& ref : asset->featureList()) {
            RenderFeature* f = ref.get();
            if (!f || !f->isActive) continue;
            // Must come before AddRenderPasses, which may rely on what Create set up. A feature
            // that is inactive from the start is not created until it is first switched on.
            f->EnsureCreated();
            f->AddRenderPasses(s.queue, data);
        }
    // The sort must be stable: passes with the same event run in the order of the features that
    // enqueued them.
    s.passes = s.queue.passes();
    SmallStableSort(s.passes.begin(), s.passes.end(), [](RenderPass* a, RenderPass* b) {
        return static_cast<int>(a->renderPassEvent) < static_cast<int>(b->renderPassEvent);
    });

    // A camera that only adds to what is below it (it clears no more than depth) and has
    // nothing to add this frame (the weapon camera while no weapon shows) draws nothing at all:
    // no clear, no passes. World-space canvases shown by it still get their turn.
    const bool overlayOnly =
        cam.clearFlags == CameraClearFlags::Depth || cam.clearFlags == CameraClearFlags::Nothing;
    // This test has to wait until the features have enqueued, as a pass alone is reason enough to
    // draw. It also has to come before Prepare and the clear, which would already cost work.
    if (overlayOnly && s.visible.empty() && s.passes.empty()) {
        ++stats.skippedCameras;
        if (s.afterTransparents) s.afterTransparents(cam);
        return;
    }
    // Passes may bind their own targets here, so this loop stays ahead of the camera's
    // SetRenderTarget.
    for (RenderPass* p : s.passes)
        p->Prepare(ctx, data);
    if (gpu && target && target->doubleBuffered) gpu->BeginPicture(target);
    // Load keeps what earlier cameras drew, which the Depth and Nothing flags build on; the switch
    // below does whatever clearing is wanted.
    ctx.SetRenderTarget(target, LoadAction::Load);
    if (gpu) {
        switch (cam.clearFlags) {
            case CameraClearFlags::Skybox:
                gpu->Clear(true, true, cam.backgroundColor);  // the sky follows the opaques
                break;
            case CameraClearFlags::SolidColor:
                gpu->Clear(true, true, cam.backgroundColor);
                break;
            case CameraClearFlags::Depth:
                // Only depth is cleared, so this camera's objects draw over the picture below
                // without being hidden by its depth.
                gpu->Clear(true, false, cam.backgroundColor);
                break;
            case CameraClearFlags::Nothing:
                break;
        }
    }
    // The draws get a copy that points at the shared globals. Since it is a pointer, a global set
    // by a pass is there for the draws that follow.
    FrameUniforms drawFrame = frame;
    drawFrame.globals = &RenderContext::globals();
    RunPasses(ctx, data, -1, static_cast<int>(RenderPassEvent::BeforeRenderingOpaques));
    for (const DrawItem& d : s.opaque) {
        ++stats.drawCalls;
        if (gpu) gpu->Draw(d, drawFrame, {});
    }
    // The sky goes behind the opaques at the far plane: it is shaded only where it shows, and
    // not at all when the rooms seen lead nowhere outside (each pixel still costs a depth test).
    const bool skyHidden = byRooms && !graph->HasOutside(s.rooms);
    if (cam.clearFlags == CameraClearFlags::Skybox && !skyHidden) {
        ++stats.skies;
        if (gpu) gpu->DrawSky(RenderSettings::skybox(), frame);
    }
    RunPasses(ctx, data, static_cast<int>(RenderPassEvent::BeforeRenderingOpaques),
              static_cast<int>(RenderPassEvent::BeforeRenderingTransparents));
    for (const DrawItem& d : s.transparent) {
        ++stats.drawCalls;
        if (gpu) gpu->Draw(d, drawFrame, {});
    }
    if (s.afterTransparents) s.afterTransparents(cam);
    // The upper bound lies far above AfterRendering (1000), so late events of any usual value are
    // included.
    RunPasses(ctx, data, static_cast<int>(RenderPassEvent::BeforeRenderingTransparents), 1 << 30);
    stats.drawCalls += ctx.drawCalls();
}

}  // namespace

// The static flag keeps a second call from adding the render step and the reset hook twice.
void RenderSystem::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    World::Get().AddSystem(
        FramePhase::Render, "render", [] { RenderSystem::RenderFrame(); }, 1000);
    World::Get().AddResetHook([] { RenderSystem::Reset(); });
}

// The previous backend is destroyed by the assignment; null switches to running without drawing.
void RenderSystem::SetBackend(std::unique_ptr<GraphicsBackend> backend) {
    S().backend = std::move(backend);
}
GraphicsBackend* RenderSystem::backend() {
    return S().backend.get();
}
const RenderStats& RenderSystem::stats() {
    return S().stats;
}

void RenderSystem::QueueScreenQuad(const Vec4& rect, const Material* material, Texture* texture,
                                   const Color& tint, const Vec4& uvRect, const MaterialProperties* block) {
    S().quads.push_back({rect, uvRect, material, texture, tint, block});
}

void RenderSystem::SetAfterTransparents(std::function<void(Camera& camera)> hook) {
    S().afterTransparents = std::move(hook);
}

// Counts go into a local and are published at the end, so stats() called during the frame still
// gives the previous frame's numbers. Only the frame counter carries over.
void RenderSystem::RenderFrame() {
    SystemState& s = S();
    RenderStats stats;
    stats.frames = s.stats.frames + 1;
    // The marks are cleared before the first camera runs. This walks the live list, so
    // PrepareFrame must not enable or disable renderers.
    for (Renderer* r : RenderWorld::renderers()) {
        r->MarkVisible(false);
        if (r->isActiveAndEnabled()) r->PrepareFrame();
    }
    s.cameras.clear();
    for (Camera* c : RenderWorld::cameras())
        if (c->isActiveAndEnabled()) s.cameras.push_back(c);
    // Cameras into textures first, so the screen's cameras can show what they drew.
    SmallStableSort(s.cameras.begin(), s.cameras.end(), [](Camera* a, Camera* b) {
        bool at = a->targetTexture() != nullptr, bt = b->targetTexture() != nullptr;
        return at != bt ? at : a->depth < b->depth;
    });
    GraphicsBackend* gpu = s.backend.get();
    // With no camera nothing else would clear the screen, and the quads would land on the old
    // picture.
    if (gpu && s.cameras.empty()) {
        gpu->SetTarget(nullptr, LoadAction::Clear, Vec4(0, 0, Screen::width(), Screen::height()));
        gpu->Clear(true, true, Color::Black());
    }
    for (Camera* c : s.cameras) {
        ++stats.cameras;
        RenderCamera(*c, stats);
    }
    if (gpu && !s.quads.empty()) {
        gpu->SetTarget(nullptr, LoadAction::Load, Vec4(0, 0, Screen::width(), Screen::height()));
        for (const ScreenQuad& q : s.quads) {
            MaterialProperties props;
            const MaterialProperties* block = q.block;
            if (q.texture) {
                // The caller's block is copied so that setting the texture does not change it.
                // props must stay in scope until DrawScreenQuad has returned, as block points at
                // it.
                props = q.block ? *q.block : MaterialProperties();
                props.SetTexture(Shader::ids().mainTex, q.texture.get());
                block = &props;
            }
            gpu->DrawScreenQuad(q.rect, q.uv, q.material ? q.material : Material::DefaultSprite(), block,
                                q.tint, Screen::width(), Screen::height());
            ++stats.drawCalls;
        }
    }
    s.quads.clear();
    s.stats = stats;
}

// The backend and the after-transparents hook are kept, so rendering goes on after a world reset
// without being set up again.
void RenderSystem::Reset() {
    SystemState& s = S();
    s.quads.clear();
    s.visible.clear();
    s.stats = {};
    RenderWorld::Clear();
    RenderSettings::Reset();
    GraphicsSettings::setRenderPipeline(nullptr);
    RenderContext::globals().Clear();
}

}  // namespace engine
