/*
 * Builds view and projection matrices from the camera's fields and its transform's pose, and uses
 * them to map points between world, viewport and screen space and to test boxes for visibility.
 * Nothing is cached, so a changed field counts on the next call. The world-to-screen and
 * screen-to-world functions go through their viewport counterparts.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/input/Screen.h"
#include "engine/render/RenderTextureAsset.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Applies the matrix and divides by w. A w near zero is pushed out to 1e-7 with its sign kept,
// which avoids a division by zero.
Vec3 Project(const Mat4& m, const Vec3& p) {
    Vec4 c = m * Vec4(p, 1);
    float w = std::abs(c.w) < 1e-7f ? (c.w < 0 ? -1e-7f : 1e-7f) : c.w;
    return Vec3(c) / w;
}
}  // namespace

Vec4 Camera::pixelRect() const {
    float w = target_ ? static_cast<float>(target_->width()) : static_cast<float>(Screen::width());
    float h = target_ ? static_cast<float>(target_->height()) : static_cast<float>(Screen::height());
    Vec4 r = glm::clamp(rect, Vec4(0), Vec4(1));
    // Width and height are cut to what remains beyond x and y: with x 0.75 and width 0.5 on a 1000
    // pixel wide target, the rect starts at 750 and is 250 wide.
    return {r.x * w, r.y * h, std::min(r.z, 1.f - r.x) * w, std::min(r.w, 1.f - r.y) * h};
}
int Camera::pixelWidth() const {
    return std::max(1, static_cast<int>(pixelRect().z + 0.5f));
}
int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(pixelRect().w + 0.5f));
}

float Camera::aspect() const {
    if (aspect_ > 0) return aspect_;
    Vec4 r = pixelRect();
    return r.w > 0 ? r.z / r.w : 1.f;
}

Mat4 Camera::worldToCameraMatrix() const {
    Transform* t = transform();
    Mat4 pose = glm::translate(Mat4(1), t->position()) * glm::mat4_cast(t->rotation());
    // The pose leaves out the transform's scale. Flipping z after the inverse turns the +z view
    // direction into -z: a point 5 units ahead lands at eye z -5.
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(pose);
}

Mat4 Camera::projectionMatrix() const {
    float n = std::max(nearClipPlane, 1e-4f);
    // Keeps far beyond near, as an equal pair would make the matrix divide by zero.
    float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect();
        return glm::ortho(-w, w, -h, h, n, f);
    }
    return glm::perspective(math::Clamp(fieldOfView, 0.01f, 179.f) * math::kDeg2Rad, aspect(), n, f);
}

Camera::Frustum Camera::frustum() const {
    Mat4 m = projectionMatrix() * worldToCameraMatrix();
    // glm indexes by column first, so a row is gathered across the four columns. Each plane is one
    // clip test: -w <= x becomes row 3 + row 0 >= 0.
    auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    return {{row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2),
             row(3) - row(2)}};
}

bool Camera::Frustum::Intersects(const Aabb& b) const {
    for (const Vec4& p : planes) {
        Vec3 n(p);
        // The last term is the box's reach along the normal. With a unit normal, a centre 2 behind
        // the plane and reach 1 give -1, so the box is out; reach 2 gives 0 and counts as
        // touching.
        if (glm::dot(n, b.center) + p.w + glm::dot(glm::abs(n), b.extents) < 0) return false;
    }
    return true;
}

bool Camera::IsVisible(const Aabb& b) const {
    return frustum().Intersects(b);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& p) const {
    Mat4 view = worldToCameraMatrix();
    Vec3 ndc = Project(projectionMatrix() * view, p);
    float eyeZ = (view * Vec4(p, 1)).z;
    return {(ndc.x + 1.f) * 0.5f, (ndc.y + 1.f) * 0.5f, -eyeZ};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& v) const {
    Vec4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}
Vec3 Camera::ScreenToViewportPoint(const Vec3& s) const {
    Vec4 r = pixelRect();
    return {r.z > 0 ? (s.x - r.x) / r.z : 0.f, r.w > 0 ? (s.y - r.y) / r.w : 0.f, s.z};
}
Vec3 Camera::WorldToScreenPoint(const Vec3& p) const {
    return ViewportToScreenPoint(WorldToViewportPoint(p));
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
    Mat4 invProj = glm::inverse(projectionMatrix());
    Vec2 ndc(v.x * 2.f - 1.f, v.y * 2.f - 1.f);
    Vec3 nearEye = Project(invProj, Vec3(ndc, -1.f));
    Vec3 farEye = Project(invProj, Vec3(ndc, 1.f));
    float nd = -nearEye.z, fd = -farEye.z;
    // Depth changes linearly along the eye-space line from near to far, so v.z picks the point by
    // ratio; a depth outside the clip range extrapolates.
    float t = std::abs(fd - nd) > 1e-7f ? (v.z - nd) / (fd - nd) : 0.f;
    Vec3 eye = nearEye + (farEye - nearEye) * t;
    return Vec3(glm::inverse(worldToCameraMatrix()) * Vec4(eye, 1));
}
Vec3 Camera::ScreenToWorldPoint(const Vec3& s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Ray Camera::ViewportPointToRay(const Vec3& v) const {
    // v.z is ignored: the ray starts at near plane depth and aims through the same viewport point
    // one unit deeper.
    Vec3 a = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    Vec3 b = ViewportToWorldPoint({v.x, v.y, nearClipPlane + 1.f});
    return Ray(a, b - a);
}
Ray Camera::ScreenPointToRay(const Vec3& s) const {
    return ViewportPointToRay(ScreenToViewportPoint(s));
}

Camera* Camera::main() {
    for (Camera* c : RenderWorld::cameras())
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}
std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : RenderWorld::cameras())
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}
int Camera::allCamerasCount() {
    return static_cast<int>(allCameras().size());
}

void Camera::OnEnable() {
    RenderWorld::Add(this);
}
void Camera::OnDisable() {
    RenderWorld::Remove(this);
}

void Camera::Reflect(Reflector& r) {
    Component::Reflect(r);
    r.Field("fieldOfView", fieldOfView);
    r.Field("orthographic", orthographic);
    r.Field("orthographicSize", orthographicSize);
    r.Field("nearClipPlane", nearClipPlane);
    r.Field("farClipPlane", farClipPlane);
    r.Field("cullingMask", cullingMask);
    r.Field("depth", depth);
    r.Field("clearFlags", clearFlags);
    r.Field("backgroundColor", backgroundColor);
    r.Field("rect", rect);
    r.Field("roomCulling", roomCulling);
    // A content camera draws into a render texture asset named by path.
    std::string target;
    if (!r.loading() && target_)
        if (const std::string* p = Assets::PathOf(target_.get())) target = *p;
    // On load, an absent key keeps the current target, while an empty path clears it.
    bool present = r.loading() && r.Has("targetTexture");
    r.Field("targetTexture", target);
    if (!present) return;
    auto* tex =
        dynamic_cast<RenderTexture*>(target.empty() ? nullptr : TextureFromAsset(Assets::Load(target)));
    if (!target.empty() && !tex) r.AddError("targetTexture", "no render texture asset at '" + target + "'");
    setTargetTexture(tex);
}

}  // namespace engine
