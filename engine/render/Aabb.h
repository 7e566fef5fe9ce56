#pragma once
// An axis-aligned box: centre and half sizes (render bounds; physics keeps its own Bounds).
#include "engine/base/Math.h"

namespace engine {

struct Aabb {
    Vec3 center{0};
    Vec3 extents{0};

    Aabb() = default;
    Aabb(const Vec3& center_, const Vec3& size) : center(center_), extents(size * 0.5f) {}
    static Aabb FromMinMax(const Vec3& min, const Vec3& max) { return Aabb((min + max) * 0.5f, max - min); }

    Vec3 size() const { return extents * 2.f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    void Encapsulate(const Vec3& p);
    void Encapsulate(const Aabb& b);
    void Expand(float amount) { extents += Vec3(amount * 0.5f); }
    bool Contains(const Vec3& p) const;
    bool Intersects(const Aabb& b) const;
    // The box around this box moved by a matrix (rotation grows it).
    Aabb Transformed(const Mat4& m) const;
    bool operator==(const Aabb&) const = default;
};

}  // namespace engine
