/*
 * Places an arrow at the display's edge and turns it along the line between the centre object and
 * an off-screen target. OnUpdate takes the target's world position to a viewport point, then to an
 * anchored position, then to the crossing with an edge. The centre's anchored position is computed
 * once in SetCenterObject, so that must run before the arrow can be placed.
 */
#include "world/Tracker.h"

#include <algorithm>
#include <cmath>

#include "characters/CameraController.h"
#include "core/helpers/Intersection.h"
#include "core/hub/IGame.h"

namespace {
// atan2(y, x) in degrees in [0, 360).
float AngleOf(const engine::Vec2& v) {
    // atan2 gives -180 to 180 degrees; (0, -1) gives -90, which becomes 270.
    float a = std::atan2(v.y, v.x) * 180.f / 3.14159265358979f;
    if (a < 0) a += 360.f;
    return a;
}
}  // namespace

// Fills in missing references on demand and tries again on each call, so a camera that appears
// after Start is still found. Call it before GetViewportPosition, which is const and only reads
// mainCamera.
engine::Camera* Tracker::Camera() {
    if (!rectTransform) rectTransform = dynamic_cast<engine::ui::RectTransform*>(transform());
    if (!mainCamera) {
        IGame* game = IGame::Instance();
        CameraController* rig = game ? game->MainCamera() : nullptr;
        if (rig) mainCamera = rig->camera.get();
    }
    return mainCamera.get();
}

void Tracker::Start() {
    Camera();
}

void Tracker::SetCenterObject(engine::GameObject* center) {
    centerObject = center;
    if (center && Camera())
        centerAnchorPosition = GetAnchoredPosition(GetViewportPosition(center->transform()->position()));
}

engine::Vec2 Tracker::PositionOffset() const {
    return rectTransform ? rectTransform->size() * 0.5f : engine::Vec2(0, 0);
}

engine::Vec3 Tracker::GetViewportPosition(const engine::Vec3& world) const {
    if (!mainCamera) return {0, 0, 0};
    engine::Vec3 v = mainCamera->WorldToViewportPoint(world);
    if (v.z < 0) {
        v.x = -v.x;
        v.y = -v.y;
    }
    return v;
}

// Scales the viewport point by the bound's size and makes it relative to the display's anchored
// position: x 0.5 on a bound 1920 wide, with the display at 100, gives 860.
engine::Vec3 Tracker::GetAnchoredPosition(const engine::Vec3& viewport) const {
    const engine::Vec2 bound = screenBoundRectransform ? screenBoundRectransform->size() : engine::Vec2(0, 0);
    const engine::Vec2 display =
        displayRectTransform ? displayRectTransform->anchoredPosition() : engine::Vec2(0, 0);
    return {viewport.x * bound.x - display.x, viewport.y * bound.y - display.y, 0};
}

engine::Vec3 Tracker::GetCloseEdgePosition(const engine::Vec3& target) const {
    const engine::Vec2 size = displayRectTransform ? displayRectTransform->size() : engine::Vec2(0, 0);
    const float w = size.x;
    const float h = size.y;
    const engine::Vec2 t{target.x, target.y};
    const engine::Vec2 c{centerAnchorPosition.x, centerAnchorPosition.y};
    const engine::Vec2 edges[4][2] = {{{w, h}, {0, h}}, {{w, h}, {w, 0}}, {{0, 0}, {0, h}}, {{0, 0}, {w, 0}}};
    // Stays at the origin when no edge is crossed; the limits below then put the arrow at the low
    // corner, PositionOffset from both sides.
    engine::Vec2 hit{0, 0};
    for (const auto& edge : edges) {
        engine::Vec2 point;
        if (Intersection::IsLineIntersection(t, c, edge[0], edge[1], point)) {
            hit = point;
            break;
        }
    }
    const engine::Vec2 offset = PositionOffset();
    // std::clamp would be undefined on a display narrower than the arrow; keep the low end then.
    hit.x = std::max(offset.x, std::min(hit.x, w - offset.x));
    // With a display 1080 high and an arrow 100 high the offset is 50, so a hit at 1080 moves to
    // 1030.
    hit.y = std::max(offset.y, std::min(hit.y, h - offset.y));
    return {hit.x, hit.y, 0};
}

void Tracker::SetPosition(const engine::Vec3& position, const engine::Vec3& eulerAngles) {
    if (!rectTransform) return;
    rectTransform->setAnchoredPosition({position.x, position.y});
    rectTransform->setLocalEulerAngles(eulerAngles);
}

bool Tracker::IsOutOfView(const engine::Vec3& viewport) const {
    return viewport.x < -0.1f || viewport.x > 1.1f || viewport.y < -0.1f || viewport.y > 1.1f;
}

// OnUpdate passes the centre first and the edge second: an edge point straight to the right gives
// a difference pointing left, 180 degrees, and so a rotation of 90.
float Tracker::GetAngle(const engine::Vec3& a, const engine::Vec3& b) {
    return AngleOf({a.x - b.x, a.y - b.y}) - 90.f;
}

void Tracker::OnUpdate() {
    // Camera() is called for its side effect too: it also fills in rectTransform, without which
    // SetPosition does nothing.
    if (!trackingTarget || !centerObject || !Camera()) return;
    const engine::Vec3 viewport = GetViewportPosition(trackingTarget->transform()->position());
    if (!IsOutOfView(viewport)) {
        if (gameObject()->activeSelf()) gameObject()->SetActive(false);
        return;
    }
    // The caller is outside this component, so an arrow that hid its own object can switch it back
    // on here.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    const engine::Vec3 edge = GetCloseEdgePosition(GetAnchoredPosition(viewport));
    SetPosition(edge, {0, 0, GetAngle(centerAnchorPosition, edge)});
}

void Tracker::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("mainCamera", mainCamera);
    r.Field("screenBoundRectransform", screenBoundRectransform);
    r.Field("displayRectTransform", displayRectTransform);
    r.Field("rectTransform", rectTransform);
}
