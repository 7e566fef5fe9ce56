/*
 * Keeps a Bullet constraint in step with the joint's settings and its enabled state. The setters
 * end in Rebuild, which releases the old constraint and builds a new one from the current pose.
 * Build gives up quietly while a needed body is out of the world, so a joint can be enabled yet
 * not built.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

Joint::Joint() = default;

Joint::~Joint() {
    if (constraint_)
        if (PhysicsWorld* w = PhysicsWorld::IfExists()) w->RemoveJoint(*this);
}

void Joint::setConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    Rebuild();
}
void Joint::setAnchor(const Vec3& a) {
    anchor_ = a;
    Rebuild();
}
void Joint::setAxis(const Vec3& a) {
    axis_ = math::Normalized(a);
    // A zero axis has no direction to keep, so x stands in.
    if (glm::dot(axis_, axis_) == 0) axis_ = Vec3(1, 0, 0);
    Rebuild();
}
void Joint::setEnableCollision(bool enable) {
    enableCollision_ = enable;
    Rebuild();
}

void Joint::OnEnable() {
    // The joint is registered even if Build then finds a body that is not in the world.
    PhysicsWorld::Get().AddJoint(*this);
    Build();
}
void Joint::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::IfExists()) w->RemoveJoint(*this);
}

void Joint::Rebuild() {
    Release();
    if (isActiveAndEnabled()) Build();
}

void Joint::Release() {
    if (!constraint_) return;
    // The dynamics world holds a bare pointer, so the constraint has to leave it before being
    // destroyed.
    PhysicsWorld::Get().dynamics().removeConstraint(constraint_.get());
    constraint_.reset();
    builtA_ = builtB_ = nullptr;
}

void Joint::Build() {
    if (constraint_ || !isActiveAndEnabled()) return;
    Rigidbody* a = GetComponent<Rigidbody>();
    Rigidbody* b = connectedBody_.get();
    if (!a || !a->inWorld_ || (b && !b->inWorld_) || a == b) return;
    PhysicsWorld& w = PhysicsWorld::Get();
    // Sync before reading the body poses below, or the frames could be taken from stale ones.
    w.SyncAll();
    Vec3 worldAxis = transform()->rotation() * axis_;
    Quat frameRot = math::FromToRotation(frameAxis(), math::Normalized(worldAxis));
    btTransform frame(ToBt(frameRot), ToBt(transform()->TransformPoint(anchor_)));
    btRigidBody& ba = *a->body_;
    btRigidBody& bb = b ? *b->body_ : btTypedConstraint::getFixedBody();
    // Both frames describe the same world pose, so the joint starts at rest. With unrotated bodies
    // at x = 1 and x = 5 and the anchor at x = 3, the local origins are x = 2 and x = -2.
    btTransform frameA = ba.getWorldTransform().inverse() * frame;
    btTransform frameB = bb.getWorldTransform().inverse() * frame;
    constraint_ = Create(ba, bb, frameA, frameB);
    builtA_ = a;
    builtB_ = b;
    w.dynamics().addConstraint(constraint_.get(), !enableCollision_);
    // A sleeping body would not respond to the new constraint until something woke it.
    ba.activate(true);
    if (b) bb.activate(true);
}

void Joint::Reflect(Reflector& r) {
    Component::Reflect(r);
    r.Field("connectedBody", connectedBody_);
    r.Field("anchor", anchor_);
    r.Field("axis", axis_);
    r.Field("enableCollision", enableCollision_);
}

}  // namespace engine
