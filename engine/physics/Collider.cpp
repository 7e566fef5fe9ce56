/*
 * Connects a collider component to the physics world: enabling adds it, disabling or destroying
 * removes it, and changes of shape or trigger state are passed on while it is inside. Bounds and
 * closest-point queries read world_, the shape in world space, so their answers are as current as
 * its last update.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/physics/Geometry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
uint64_t& NextSerial() {
    // A function-local static is ready even for colliders built during static initialisation; the
    // first serial is 1.
    static uint64_t next = 1;
    return next;
}
}  // namespace

// ---------------------------------------------------------------- records

bool Bounds::Contains(const Vec3& p) const {
    Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}
Vec3 Bounds::ClosestPoint(const Vec3& p) const {
    return glm::clamp(p, min(), max());
}
bool Bounds::Intersects(const Bounds& o) const {
    // Boxes overlap when their centres are no further apart on each axis than the summed half
    // sizes. Touching counts: half sizes 1 and 2 meet at a distance of 3.
    Vec3 d = glm::abs(o.center - center);
    Vec3 e = extents + o.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

GameObject* RaycastHit::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}

// ---------------------------------------------------------------- collider

Collider::Collider(ShapeKind kind) : kind_(kind), serial_(NextSerial()++) {}

std::unique_ptr<btCollisionShape> Collider::BuildMeshShape(const Vec3&) {
    return nullptr;
}

Collider::~Collider() {
    // A collider may outlive the world, in which case there is nothing to leave.
    if (inWorld_)
        if (PhysicsWorld* w = PhysicsWorld::IfExists()) w->RemoveCollider(*this);
}

void Collider::setIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (inWorld_) PhysicsWorld::Get().ColliderShapeChanged(*this);
}

void Collider::Reflect(Reflector& r) {
    Component::Reflect(r);
    r.Field("isTrigger", isTrigger_);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().AddCollider(*this);
}
void Collider::OnDisable() {
    if (inWorld_) PhysicsWorld::Get().RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (inWorld_) PhysicsWorld::Get().ColliderShapeChanged(*this);
}

Bounds Collider::bounds() const {
    Bounds b;
    b.center = (world_.aabbMin + world_.aabbMax) * 0.5f;
    b.extents = (world_.aabbMax - world_.aabbMin) * 0.5f;
    return b;
}

Vec3 Collider::ClosestPoint(const Vec3& p) const {
    const WorldShape& w = world_;
    switch (w.kind) {
        case ShapeKind::Sphere: {
            Vec3 d = p - w.center;
            float len = glm::length(d);
            // Points inside come back unchanged, which also avoids dividing by zero at the centre.
            // Outside, a radius of 1 and a distance of 4 scale the offset by 0.25 onto the
            // surface.
            return len <= w.radius ? p : w.center + d * (w.radius / len);
        }
        case ShapeKind::Capsule: {
            // A capsule acts as a sphere around the nearest point of its inner segment.
            Vec3 q = geom::ClosestOnSegment(p, w.p0, w.p1);
            Vec3 d = p - q;
            float len = glm::length(d);
            return len <= w.radius ? p : q + d * (w.radius / len);
        }
        case ShapeKind::Box:
            return geom::ClosestOnBox(p, w.center, w.basis, w.halfExtents);
        case ShapeKind::Mesh:
            // Meshes have no exact answer here and fall through to their bounding box.
            break;
    }
    return ClosestPointOnBounds(p);
}

}  // namespace engine
