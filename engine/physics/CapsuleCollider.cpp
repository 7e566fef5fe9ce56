/*
 * Holds a capsule's dimensions and axis, limits what the setters accept, and calls ShapeChanged
 * after each edit or load.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace engine {

void CapsuleCollider::setCenter(const Vec3& c) {
    center_ = c;
    ShapeChanged();
}
void CapsuleCollider::setRadius(float r) {
    // A negative radius becomes 0; setHeight does the same.
    radius_ = std::max(0.f, r);
    ShapeChanged();
}
void CapsuleCollider::setHeight(float h) {
    height_ = std::max(0.f, h);
    ShapeChanged();
}
void CapsuleCollider::setDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}
void CapsuleCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("center", center_);
    r.Field("radius", radius_);
    r.Field("height", height_);
    r.Field("direction", direction_);
    if (r.loading()) {
        // Loading writes the field directly and bypasses setDirection, so the axis index is
        // limited to 0 to 2 again here.
        direction_ = std::clamp(direction_, 0, 2);
        ShapeChanged();
    }
}
Collider::LocalShape CapsuleCollider::localShape() const {
    LocalShape s;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

}  // namespace engine
