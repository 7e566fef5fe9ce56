/*
 * Keeps screen-space root canvases fitted to the screen, orders root canvases for drawing and
 * flattens a tree into draw commands. OnEnable and OnDisable maintain one shared list of enabled
 * canvases, which UpdateScreenCanvases and GetCanvasesInDrawOrder walk. UpdateScreenRect does the
 * fitting and is reached from enabling, from a mode change and from UpdateScreenCanvases.
 * BuildDrawList empties the canvas's own list and lets Emit fill it depth first; nested canvases
 * have no turn of their own in the draw order, so their graphics come out in the root's list.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Sort.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine::ui {

namespace {
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}
int gNextOrder = 0;
Canvas::ScreenRay& RayProvider() {
    static Canvas::ScreenRay provider;
    return provider;
}
}  // namespace

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

void Canvas::setRenderMode(RenderMode mode) {
    renderMode_ = mode;
    // UpdateScreenRect returns early for world space, so the scale left from screen space has to
    // be reset here.
    if (mode == RenderMode::WorldSpace) scaleFactor_ = 1;
    UpdateScreenRect();
}

void Canvas::UpdateScreenRect() {
    if (renderMode_ != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Vec2 screen = Screen::size();
    auto* scaler = GetComponent<CanvasScaler>();
    float s = scaler && scaler->enabled() ? scaler->ComputeScaleFactor(screen) : 1.f;
    // Written as !(s > 0) so that NaN is caught along with zero and negative factors; the
    // divisions below need a finite positive s.
    if (!(s > 0) || !std::isfinite(s)) s = 1;
    scaleFactor_ = s;
    const Vec3 centre(screen.x * 0.5f, screen.y * 0.5f, 0);
    // Every frame asks; only a change of screen, scale or placement touches the tree.
    if (rt->sizeDelta() == screen / s && rt->anchorMin() == Vec2(0) && rt->anchorMax() == Vec2(0) &&
        rt->pivot() == Vec2(0.5f) && glm::length(rt->lossyScale() - Vec3(s)) < 1e-5f &&
        rt->rotation() == math::kIdentity && glm::length(rt->position() - centre) < 1e-3f)
        return;
    rt->SetAnchors({0, 0}, {0, 0});
    rt->setPivot({0.5f, 0.5f});
    // Both anchors are on one point, so sizeDelta is the whole size: a 2400x1080 screen at scale
    // 1.25 gives 1920x864 units, which the scale turns back into 2400x1080 pixels.
    rt->setSizeDelta(screen / s);
    Transform* parent = rt->parent();
    Vec3 ps = parent ? parent->lossyScale() : Vec3(1);
    // Dividing by the parent's scale makes the world scale come out as s: with s 2 under a parent
    // of 0.5 the local scale is 4. A zero parent axis counts as 1 to avoid dividing by zero.
    rt->setLocalScale({s / (ps.x != 0 ? ps.x : 1), s / (ps.y != 0 ? ps.y : 1), s / (ps.z != 0 ? ps.z : 1)});
    rt->setRotation(math::kIdentity);
    rt->setPosition(centre);
}

void Canvas::UpdateScreenCanvases() {
    for (Canvas* c : Enabled())
        c->UpdateScreenRect();
}

bool Canvas::ScreenToWorld(const Vec2& screen, Vec3& world) const {
    if (renderMode_ == RenderMode::ScreenSpaceOverlay) {
        world = {screen.x, screen.y, 0};
        return true;
    }
    if (!RayProvider()) return false;
    Vec3 origin, dir;
    if (!RayProvider()(worldCamera.get(), screen, origin, dir)) return false;
    Vec3 normal = transform()->forward();
    float denom = glm::dot(normal, dir);
    if (std::fabs(denom) < 1e-6f) return false;
    float t = glm::dot(transform()->position() - origin, normal) / denom;
    if (t < 0) return false;
    world = origin + dir * t;
    return true;
}

void Canvas::SetScreenRayProvider(ScreenRay provider) {
    RayProvider() = std::move(provider);
}

void Canvas::GetCanvasesInDrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Enabled())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // World-space canvases are drawn in the scene, under every screen-space one.
    SmallStableSort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        bool aw = a->renderMode_ == RenderMode::WorldSpace, bw = b->renderMode_ == RenderMode::WorldSpace;
        if (aw != bw) return aw;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->order_ < b->order_;
    });
}

const DrawList& Canvas::BuildDrawList() {
    drawList_.Clear();
    Emit(transform(), 1.f);
    return drawList_;
}

void Canvas::Emit(Transform* t, float alpha) {
    GameObject* g = t->gameObject();
    if (!g->activeInHierarchy()) return;
    // alpha is a by-value parameter, so a group affects its own subtree and not its siblings.
    // Group 0.5 inside group 0.5 gives 0.25, or 0.5 when the inner one ignores its parents.
    if (auto* group = g->GetComponent<CanvasGroup>(); group && group->enabled())
        alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
    Mask* mask = g->GetComponent<Mask>();
    auto* rt = dynamic_cast<RectTransform*>(t);
    bool clips = mask && mask->enabled() && rt;
    if (clips) {
        DrawCommand& c = drawList_.Add(DrawKind::PushClip);
        rt->GetWorldCorners(c.corners);
    }
    Graphic* graphic = g->GetComponent<Graphic>();
    if (graphic && graphic->enabled() && (!clips || mask->showMaskGraphic))
        graphic->Populate(drawList_, alpha);
    for (int i = 0; i < t->childCount(); ++i)
        Emit(t->GetChild(i), alpha);
    // Tested with the same flag as the push, so clips stay balanced, and placed after the children
    // so that they are inside it.
    if (clips) drawList_.Add(DrawKind::PopClip);
}

void Canvas::Awake() {
    EventSystem::Get();
}

void Canvas::OnEnable() {
    // Each enabling takes a new number, so a canvas switched off and on again moves above others
    // of equal sortingOrder.
    order_ = gNextOrder++;
    Enabled().push_back(this);
    UpdateScreenRect();
}

void Canvas::OnDisable() {
    std::erase(Enabled(), this);
}

void Canvas::Reflect(Reflector& r) {
    Component::Reflect(r);
    r.Field("renderMode", renderMode_);
    r.Field("sortingOrder", sortingOrder);
    r.Field("dragThreshold", dragThreshold);
    r.Field("worldCamera", worldCamera);
    if (r.loading() && renderMode_ != RenderMode::ScreenSpaceOverlay &&
        renderMode_ != RenderMode::WorldSpace) {
        Log::Warning(r.context(), ": unknown canvas renderMode ", static_cast<int>(renderMode_),
                     "; using screen space (0)");
        renderMode_ = RenderMode::ScreenSpaceOverlay;
    }
}

}  // namespace engine::ui
