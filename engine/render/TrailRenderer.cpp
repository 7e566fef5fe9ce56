/*
 * Records where the object has been and turns that path into a camera-facing ribbon. LateUpdate
 * drops expired points and adds new ones; CollectDraws rebuilds the one shared mesh from them for
 * the camera it is given. Points are kept in world space, oldest first, and both expiry and
 * drawing rely on that order.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

TrailRenderer::TrailRenderer() {
    mesh_.setName("Trail");
    mesh_.dynamic = true;
    Material* m = Material::DefaultSprite();
    materials_.emplace_back(m);
}

void TrailRenderer::Clear() {
    points_.clear();
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    float now = Time::time();
    size_t old = 0;
    // Birth times rise along the list, so the search can stop at the first young point. This runs
    // before the emitting test, so a trail that stopped emitting still fades away.
    while (old < points_.size() && now - points_[old].born > time)
        ++old;
    if (old) points_.erase(points_.begin(), points_.begin() + static_cast<long>(old));
    if (!emitting) return;
    Vec3 p = transform()->position();
    if (points_.empty() || math::Distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back({p, now});
}

Aabb TrailRenderer::bounds() const {
    if (points_.empty()) return Aabb(transform()->position(), Vec3(0.01f));
    Aabb b(points_.front().position, Vec3(0));
    for (const Point& p : points_)
        b.Encapsulate(p.position);
    b.Expand(std::max(startWidth, endWidth));
    return b;
}

void TrailRenderer::CollectDraws(const Camera& camera, std::vector<DrawItem>& out) {
    // The head follows the object even between dropped points.
    size_t n = points_.size();
    if (n == 0) return;
    Vec3 head = transform()->position();
    bool extra = math::Distance(points_.back().position, head) > 1e-4f;
    size_t count = n + (extra ? 1 : 0);
    // One point makes no segment, and count - 1 below would be zero.
    if (count < 2) return;
    auto& v = mesh_.editVertices();
    auto& nn = mesh_.editNormals();
    auto& uv = mesh_.editUVs();
    auto& c = mesh_.editColors();
    auto& idx = mesh_.editIndices();
    v.clear(), nn.clear(), uv.clear(), c.clear(), idx.clear();
    Vec3 eye = camera.transform()->position();
    float now = Time::time();
    auto at = [&](size_t i) { return i < n ? points_[i].position : head; };
    for (size_t i = 0; i < count; ++i) {
        Vec3 p = at(i);
        // The last point has no successor and takes the direction of the segment leading to it.
        Vec3 along = i + 1 < count ? at(i + 1) - p : p - at(i - 1);
        Vec3 side = math::Normalized(glm::cross(along, eye - p));
        // 0 at the head, 1 at the oldest point.
        float age = i < n ? math::Clamp01((now - points_[i].born) / std::max(time, 1e-3f)) : 0.f;
        // Halfway through its life, a point with widths 0.2 to 0 is 0.1 wide, 0.05 to either side.
        float w = math::Lerp(startWidth, endWidth, age) * 0.5f;
        Color col = math::Lerp(startColor, endColor, age);
        v.insert(v.end(), {p - side * w, p + side * w});
        nn.insert(nn.end(), 2, math::Normalized(eye - p));
        float u = static_cast<float>(i) / static_cast<float>(count - 1);
        uv.insert(uv.end(), {{u, 0}, {u, 1}});
        c.insert(c.end(), 2, col);
        if (i + 1 < count) {
            auto b = static_cast<uint32_t>(i * 2);
            // Point i owns vertices 2i and 2i + 1, so the first segment uses triangles 0, 1, 3 and
            // 0, 3, 2.
            idx.insert(idx.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
        }
    }
    mesh_.MarkChanged(false);
    // The vertices are already in world space, hence the identity matrix.
    AddMeshDraws(&mesh_, Mat4(1), camera, out);
}

void TrailRenderer::Reflect(Reflector& r) {
    Renderer::Reflect(r);
    r.Field("time", time);
    r.Field("startWidth", startWidth);
    r.Field("endWidth", endWidth);
    r.Field("startColor", startColor);
    r.Field("endColor", endColor);
    r.Field("minVertexDistance", minVertexDistance);
    r.Field("emitting", emitting);
}

}  // namespace engine
