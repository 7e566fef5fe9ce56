/*
 * Holds a box's centre and size, and calls ShapeChanged after each edit or load.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::setCenter(const Vec3& c) {
    center_ = c;
    ShapeChanged();
}
void BoxCollider::setSize(const Vec3& s) {
    // A negative size is mirrored, so (-2, 1, 1) is stored as (2, 1, 1).
    size_ = glm::abs(s);
    ShapeChanged();
}
void BoxCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("center", center_);
    r.Field("size", size_);
    if (r.loading()) ShapeChanged();
}
Collider::LocalShape BoxCollider::localShape() const {
    LocalShape s;
    s.center = center_;
    s.size = size_;
    return s;
}

}  // namespace engine
