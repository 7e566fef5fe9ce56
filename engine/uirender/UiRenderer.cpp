#include "engine/uirender/UiRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprites.h"
#include "engine/uirender/GlyphAtlas.h"
#include "engine/uirender/UiGeometry.h"
#include "engine/uirender/UiTextures.h"

namespace engine::uirender {

namespace {

struct RendererState {
    std::vector<ui::Canvas*> canvases;
    std::vector<ColorVertex> vertices;  // the batch being gathered
    std::vector<Vec4> clips;            // scissor rectangles, the innermost last
    Texture* batchTexture = nullptr;
    Vec4 batchScissor{0};
    Mat4 viewProj{1};
    Vec4 viewport{0};
    bool depthTest = false;  // world-space canvases hide behind what is nearer
    UiRenderStats stats;
};

RendererState& S() {
    static RendererState s;
    return s;
}

// Kept for the whole run: its texture may outlive the last frame's backend.
GlyphAtlas& Atlas() {
    static GlyphAtlas* atlas = new GlyphAtlas();
    return *atlas;
}

Vec4 Intersect(const Vec4& a, const Vec4& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// The target-pixel box around a quad of canvas-world corners.
Vec4 ScissorOf(const Vec3 (&corners)[4], const RendererState& s) {
    Vec2 lo(1e30f), hi(-1e30f);
    for (const Vec3& p : corners) {
        Vec4 clip = s.viewProj * Vec4(p, 1);
        if (clip.w <= 1e-6f) return s.viewport;  // behind the camera: clip by the view only
        Vec2 ndc = Vec2(clip) / clip.w;
        Vec2 px(s.viewport.x + (ndc.x * 0.5f + 0.5f) * s.viewport.z,
                s.viewport.y + (ndc.y * 0.5f + 0.5f) * s.viewport.w);
        lo = glm::min(lo, px);
        hi = glm::max(hi, px);
    }
    lo = glm::floor(lo + 0.5f);
    hi = glm::floor(hi + 0.5f);
    return {lo.x, lo.y, std::max(0.f, hi.x - lo.x), std::max(0.f, hi.y - lo.y)};
}

// The length in target pixels that a segment of canvas-world space shows.
float ProjectedLength(const Vec3& a, const Vec3& b, const RendererState& s) {
    Vec4 ca = s.viewProj * Vec4(a, 1), cb = s.viewProj * Vec4(b, 1);
    if (ca.w <= 1e-6f || cb.w <= 1e-6f) return 0;
    Vec2 d = (Vec2(ca) / ca.w - Vec2(cb) / cb.w) * 0.5f * Vec2(s.viewport.z, s.viewport.w);
    return glm::length(d);
}

void Flush(GraphicsBackend* gpu) {
    RendererState& s = S();
    if (s.vertices.empty()) return;
    if (gpu) {
        Atlas().texture();  // uploads the glyphs added since the last draw
        gpu->DrawTriangles(s.vertices.data(), static_cast<int>(s.vertices.size()), nullptr, s.batchTexture,
                           s.viewProj, s.batchScissor, s.depthTest);
        ++s.stats.batches;
    }
    s.vertices.clear();
}

// Starts a new batch when the texture or the clip changes.
void Use(GraphicsBackend* gpu, Texture* texture, const Vec4& scissor) {
    RendererState& s = S();
    if (!s.vertices.empty() && (texture != s.batchTexture || scissor != s.batchScissor)) Flush(gpu);
    s.batchTexture = texture;
    s.batchScissor = scissor;
}

size_t DecodeUtf8(std::string_view text, size_t i, uint32_t& cp) {
    auto c = static_cast<unsigned char>(text[i]);
    size_t extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    bool ok = extra > 0 && i + extra < text.size();
    for (size_t k = 1; ok && k <= extra; ++k)
        ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (!ok) {
        cp = c;
        return i + 1;
    }
    cp = c & (0x3Fu >> extra);
    for (size_t k = 1; k <= extra; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    return i + extra + 1;
}

void AppendText(const ui::DrawCommand& c, bool screenSpace, GraphicsBackend* gpu, const Vec4& scissor) {
    RendererState& s = S();
    const ui::Font& font = c.font ? *c.font : ui::Font::Default();
    if (!font.loaded() || c.fontSize <= 0 || c.text.empty()) return;
    GlyphAtlas& atlas = Atlas();
    Use(gpu, atlas.texture(), scissor);
    const Vec3 right = c.right;
    Vec3 up = c.corners[1] - c.corners[0];
    float upLength = glm::length(up);
    up = upLength > 1e-8f ? up / upLength : Vec3(-right.y, right.x, 0);
    const float unit = c.pixelsPerUnit;  // world length of one canvas unit
    // A glyph is rasterised at the size it shows: on screen its canvas size in pixels; in the
    // world the size the camera sees now, in steps of 4 pixels so that moving text does not
    // fill the atlas with every size on the way.
    int pixelSize = static_cast<int>(std::lround(c.fontSize * unit));
    if (!screenSpace) {
        const float shown = ProjectedLength(c.corners[0], c.corners[1], s);
        const float box = font.Ascent(c.fontSize) - font.Descent(c.fontSize);
        const float em = box > 0 ? shown * c.fontSize / box : c.fontSize;
        pixelSize = std::max(4, static_cast<int>(std::lround(em / 4.f)) * 4);
    }
    pixelSize = std::clamp(pixelSize, 1, 256);
    const float k = unit * c.fontSize / static_cast<float>(pixelSize);  // world per raster pixel
    // Upright screen text starts each glyph on a whole pixel, so it stays sharp.
    const bool snap = screenSpace && right.x > 0.9999f && std::fabs(k - 1.f) < 1e-4f;
    float pen = 0;
    uint32_t previous = 0;
    for (size_t i = 0; i < c.text.size();) {
        uint32_t cp = 0;
        i = DecodeUtf8(c.text, i, cp);
        if (previous) pen += font.Kerning(previous, cp, c.fontSize);
        previous = cp;
        const Glyph* g = atlas.Get(font, pixelSize, cp);
        if (g && !g->empty) {
            Vec3 base = c.origin + right * (pen * unit);
            if (snap) base = glm::floor(base + 0.5f);
            auto vertex = [&](float x, float y, float u, float v) {
                return ColorVertex{base + right * (x * k) + up * (y * k), {u, v}, c.color};
            };
            const ColorVertex ll = vertex(g->x0, g->y0, g->uv.x, g->uv.y);
            const ColorVertex ul = vertex(g->x0, g->y1, g->uv.x, g->uv.w);
            const ColorVertex ur = vertex(g->x1, g->y1, g->uv.z, g->uv.w);
            const ColorVertex lr = vertex(g->x1, g->y0, g->uv.z, g->uv.y);
            s.vertices.insert(s.vertices.end(), {ll, ul, ur, ll, ur, lr});
            ++s.stats.glyphs;
        }
        pen += font.Advance(cp, c.fontSize);
    }
}

// Draws one canvas's list onto the bound target with the state's matrix and viewport.
void DrawCanvas(const ui::DrawList& list, bool screenSpace, GraphicsBackend* gpu) {
    RendererState& s = S();
    s.clips.clear();
    s.clips.push_back(s.viewport);
    for (const ui::DrawCommand& c : list.commands) {
        switch (c.kind) {
            case ui::DrawKind::PushClip:
                s.clips.push_back(Intersect(s.clips.back(), ScissorOf(c.corners, s)));
                continue;
            case ui::DrawKind::PopClip:
                if (s.clips.size() > 1) s.clips.pop_back();
                continue;
            default:
                break;
        }
        const Vec4 scissor = s.clips.back();
        if (scissor.z <= 0 || scissor.w <= 0) {
            ++s.stats.clippedAway;
            continue;
        }
        if (c.color.a <= 0) continue;
        if (c.kind == ui::DrawKind::Text) {
            AppendText(c, screenSpace, gpu, scissor);
            continue;
        }
        const UiTexture* picture = c.texture && !c.texture->empty() ? &UiTextures::Find(*c.texture) : nullptr;
        Texture* texture = picture ? picture->texture.get() : nullptr;
        Vec4 uv = c.uv;
        if (picture) {
            const Vec4& r = picture->uvRect;
            uv = {r.x + uv.x * r.z, r.y + uv.y * r.w, r.x + uv.z * r.z, r.y + uv.w * r.w};
        }
        Use(gpu, texture, scissor);
        AppendRect(c, uv, s.vertices);
    }
    Flush(gpu);
}

// The camera that shows a world-space canvas: its own, else the main camera.
Camera* CameraOf(const ui::Canvas& canvas) {
    auto* camera = dynamic_cast<Camera*>(canvas.worldCamera.get());
    return camera ? camera : Camera::main();
}

bool IsScreenSpace(const ui::Canvas& canvas) {
    return canvas.renderMode() == ui::Canvas::RenderMode::ScreenSpaceOverlay;
}

}  // namespace

void UiRenderer::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The lists are built before the render loop (order 1000) so that world-space canvases can
    // be drawn inside their camera's frame; screen-space ones go over everything after it.
    World::Get().AddSystem(
        FramePhase::Render, "ui build", [] { UiRenderer::BuildFrame(); }, 900);
    World::Get().AddSystem(
        FramePhase::Render, "ui render", [] { UiRenderer::DrawScreenCanvases(); }, 1100);
    RenderSystem::SetAfterTransparents([](Camera& camera) { UiRenderer::DrawWorldCanvases(camera); });
    World::Get().AddResetHook([] { UiRenderer::Reset(); });
    ui::Canvas::SetScreenRayProvider(UiRenderer::ScreenRay);
    ui::Sprites::SetLoader(UiTextures::Size);
}

void UiRenderer::BuildFrame() {
    RendererState& s = S();
    s.stats = {};
    ui::Canvas::GetCanvasesInDrawOrder(s.canvases);
    for (ui::Canvas* canvas : s.canvases) {
        const ui::DrawList& list = canvas->BuildDrawList();
        ++s.stats.canvases;
        for (const ui::DrawCommand& c : list.commands)
            if (c.kind == ui::DrawKind::Rect) ++s.stats.rects;
    }
}

void UiRenderer::DrawWorldCanvases(Camera& camera) {
    RendererState& s = S();
    GraphicsBackend* gpu = RenderSystem::backend();
    if (!gpu) return;
    for (ui::Canvas* canvas : s.canvases) {
        if (IsScreenSpace(*canvas) || CameraOf(*canvas) != &camera) continue;
        s.viewport = camera.pixelRect();
        s.viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
        s.depthTest = true;
        gpu->SetTarget(camera.targetTexture(), LoadAction::Load, s.viewport);
        DrawCanvas(canvas->drawList(), false, gpu);
    }
}

void UiRenderer::DrawScreenCanvases() {
    RendererState& s = S();
    GraphicsBackend* gpu = RenderSystem::backend();
    if (!gpu) return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    s.viewport = {0, 0, w, h};
    s.viewProj = glm::ortho(0.f, w, 0.f, h, -10000.f, 10000.f);
    s.depthTest = false;
    bool bound = false;
    for (ui::Canvas* canvas : s.canvases) {
        if (!IsScreenSpace(*canvas)) continue;
        if (!bound) gpu->SetTarget(nullptr, LoadAction::Load, s.viewport);
        bound = true;
        DrawCanvas(canvas->drawList(), true, gpu);
    }
}

const UiRenderStats& UiRenderer::stats() {
    return S().stats;
}

bool UiRenderer::ScreenRay(const Component* camera, const Vec2& screen, Vec3& origin, Vec3& direction) {
    const auto* c = dynamic_cast<const Camera*>(camera);
    if (!c) c = Camera::main();
    if (!c) return false;
    Ray ray = c->ScreenPointToRay({screen.x, screen.y, 0});
    origin = ray.origin;
    direction = ray.direction;
    return true;
}

void UiRenderer::Reset() {
    RendererState& s = S();
    s.stats = {};
    s.vertices.clear();
    s.clips.clear();
    s.batchTexture = nullptr;
    UiTextures::Clear();
}

}  // namespace engine::uirender
