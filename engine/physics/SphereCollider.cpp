/*
 * Holds a sphere's centre and radius, calls ShapeChanged after each change, and hands both to the
 * base class unscaled through localShape.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace engine {

void SphereCollider::setCenter(const Vec3& c) {
    center_ = c;
    ShapeChanged();
}
void SphereCollider::setRadius(float r) {
    // A negative radius is stored as 0.
    radius_ = std::max(0.f, r);
    ShapeChanged();
}
void SphereCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("center", center_);
    r.Field("radius", radius_);
    if (r.loading()) ShapeChanged();
}
Collider::LocalShape SphereCollider::localShape() const {
    LocalShape s;
    s.center = center_;
    s.radius = radius_;
    return s;
}

}  // namespace engine
