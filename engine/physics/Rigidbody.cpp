/*
 * Wraps one Bullet body and keeps mass, drag, constraints and switches in its own fields, from
 * which the Bullet state is derived again after a change. Setters store a value and call Refresh,
 * which applies mass, then flags, and rejoins the world where pairing may change. Forces and
 * velocities go straight to the Bullet body instead; they are ignored while it is kinematic and
 * wake it when they are not zero. The body is in the world between enable and disable.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

Rigidbody::Rigidbody() {
    // Bullet needs a shape at construction, before a collider is known, so a small sphere stands
    // in.
    placeholder_ = std::make_unique<btSphereShape>(0.05f);
    btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, placeholder_.get(), btVector3(1, 1, 1));
    body_ = std::make_unique<btRigidBody>(info);
    // Lower than Bullet's defaults of 0.8 and 1.0, so a slowly moving body stays awake longer.
    body_->setSleepingThresholds(0.2f, 0.3f);
}

Rigidbody::~Rigidbody() {
    // The world lists bodies by raw pointer, so this one must leave before body_ is freed.
    // IfExists avoids creating a world just to leave it.
    if (inWorld_)
        if (PhysicsWorld* w = PhysicsWorld::IfExists()) w->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().AddBody(*this);
}
void Rigidbody::OnDisable() {
    if (inWorld_) PhysicsWorld::Get().RemoveBody(*this);
}

btCollisionShape* Rigidbody::shape() const {
    return body_->getCollisionShape();
}

void Rigidbody::ApplyMassProperties() {
    // Bullet reads mass 0 as immovable, which suits a kinematic body; the floor keeps a dynamic
    // one from becoming static by accident.
    float m = isKinematic_ ? 0.f : std::max(mass_, 1e-4f);
    btVector3 inertia(0, 0, 0);
    // Without a collider the inertia is that of a solid sphere of radius 0.5: mass 5 gives 0.5 on
    // each axis.
    if (m > 0) {
        if (collider_)
            shape()->calculateLocalInertia(m, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.1f * m);
    }
    body_->setMassProps(m, inertia);
    body_->updateInertiaTensor();
}

void Rigidbody::ApplyFlags() {
    btRigidBody& b = *body_;
    // Only these two bits are decided here; the others stay, such as the static bit that
    // setMassProps sets or clears.
    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!collider_ || collider_->isTrigger() || !detectCollisions_)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.setCollisionFlags(flags);
    if (isKinematic_) {
        b.setActivationState(DISABLE_DEACTIVATION);
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        // Forced, because setActivationState cannot leave DISABLE_DEACTIVATION, the state a
        // kinematic body was in. It also means that any Refresh wakes a sleeping dynamic body.
        b.forceActivationState(ACTIVE_TAG);
        b.setDeactivationTime(0);
    }
    int bflags = b.getFlags();
    if (useGravity_) {
        b.setFlags(bflags & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(ToBt(PhysicsWorld::Get().gravity()));
    } else {
        // Without this flag Bullet would hand the body world gravity again whenever it is added to
        // the world.
        b.setFlags(bflags | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
    // Bullet multiplies motion by these factors for each axis: freezing only position Y gives a
    // linear factor of (1, 0, 1).
    auto axis = [this](uint32_t bit) { return (constraints_ & bit) ? 0.f : 1.f; };
    b.setLinearFactor(btVector3(axis(kFreezePositionX), axis(kFreezePositionY), axis(kFreezePositionZ)));
    b.setAngularFactor(btVector3(axis(kFreezeRotationX), axis(kFreezeRotationY), axis(kFreezeRotationZ)));
    // Bullet damps by (1 - d)^dt; drag shrinks velocity by 1 / (1 + drag * dt) per step.
    float dt = Time::fixedDeltaTime();
    // Solves the two formulas for d. With drag 1 and dt 0.02, one step keeps 1 / 1.02 = 0.980 of
    // the velocity, 50 steps keep 0.372, so d is 0.628.
    auto damping = [dt](float drag) {
        if (drag <= 0) return 0.f;
        return std::clamp(1.f - std::pow(1.f / (1.f + drag * dt), 1.f / dt), 0.f, 1.f);
    };
    b.setDamping(damping(drag_), damping(angularDrag_));
}

// Changes that alter how the broadphase pairs the body rejoin the world.
void Rigidbody::Refresh(bool rejoin) {
    // Mass goes first: setGravity in ApplyFlags turns the acceleration into a force using the mass
    // set here.
    ApplyMassProperties();
    ApplyFlags();
    if (inWorld_ && rejoin) PhysicsWorld::Get().Rejoin(body_.get());
}

void Rigidbody::setMass(float mass) {
    mass_ = std::max(mass, 1e-4f);
    Refresh(false);
}
void Rigidbody::setIsKinematic(bool kinematic) {
    // Returning early keeps a repeated call from clearing velocities and rejoining the world.
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (!kinematic) seenVersion_ = ~0ull;  // start from where the transform is now, at rest
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    Refresh(true);
}
void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    Refresh(false);
}
void Rigidbody::setDetectCollisions(bool detect) {
    if (detect == detectCollisions_) return;
    detectCollisions_ = detect;
    Refresh(true);
}
void Rigidbody::setFreezeRotation(bool freeze) {
    setConstraints(freeze ? (constraints_ | kFreezeRotation) : (constraints_ & ~kFreezeRotation));
}
void Rigidbody::setConstraints(uint32_t constraints) {
    constraints_ = constraints;
    Refresh(false);
}
void Rigidbody::setDrag(float drag) {
    drag_ = std::max(0.f, drag);
    Refresh(false);
}
void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = std::max(0.f, drag);
    Refresh(false);
}

Vec3 Rigidbody::velocity() const {
    return ToVec(body_->getLinearVelocity());
}
void Rigidbody::setVelocity(const Vec3& v) {
    if (isKinematic_) return;
    body_->setLinearVelocity(ToBt(v));
    // A zero velocity does not wake the body, so stopping a sleeping one leaves it asleep.
    if (glm::dot(v, v) > 0) body_->activate(true);
}
Vec3 Rigidbody::angularVelocity() const {
    return ToVec(body_->getAngularVelocity());
}
void Rigidbody::setAngularVelocity(const Vec3& w) {
    if (isKinematic_) return;
    body_->setAngularVelocity(ToBt(w));
    if (glm::dot(w, w) > 0) body_->activate(true);
}

Vec3 Rigidbody::position() const {
    const btTransform& t = body_->getWorldTransform();
    // The Bullet origin lies centerOffset_ away from the transform, turned with the body. With
    // offset (0, 1, 0), origin (0, 5, 0) and no rotation, the position is (0, 4, 0).
    return ToVec(t.getOrigin()) - ToQuat(t.getRotation()) * centerOffset_;
}
Quat Rigidbody::rotation() const {
    return ToQuat(body_->getWorldTransform().getRotation());
}

void Rigidbody::MovePosition(const Vec3& p) {
    transform()->setPosition(p);
    // Synced at once, so the Bullet pose need not wait for the next sync; outside the world only
    // the transform changes.
    if (inWorld_) PhysicsWorld::Get().SyncBody(*this);
}
void Rigidbody::MoveRotation(const Quat& q) {
    transform()->setRotation(q);
    if (inWorld_) PhysicsWorld::Get().SyncBody(*this);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (isKinematic_ || glm::dot(force, force) == 0) return;
    btRigidBody& b = *body_;
    float m = std::max(mass_, 1e-4f);
    // Force and Acceleration add up until the step uses them, while the impulse modes change
    // velocity at once. Multiplying by mass cancels Bullet's division: VelocityChange 3 on mass 2
    // is impulse 6, which adds a speed of 3.
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            b.applyCentralForce(ToBt(force * m));
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            b.applyCentralImpulse(ToBt(force * m));
            break;
    }
    b.activate(true);
}

void Rigidbody::AddRelativeForce(const Vec3& force, ForceMode mode) {
    AddForce(transform()->rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (isKinematic_ || glm::dot(torque, torque) == 0) return;
    btRigidBody& b = *body_;
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(ToBt(torque));
            break;
        case ForceMode::Acceleration:
            b.applyTorque(ToBt(torque * std::max(mass_, 1e-4f)));
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::VelocityChange:
            b.applyTorqueImpulse(ToBt(torque * std::max(mass_, 1e-4f)));
            break;
    }
    b.activate(true);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    if (isKinematic_ || glm::dot(force, force) == 0) return;
    btRigidBody& b = *body_;
    float m = std::max(mass_, 1e-4f);
    // Bullet wants the point relative to the centre of mass, in world axes. The farther the line
    // of force passes from the centre, the more spin it adds.
    btVector3 rel = ToBt(position) - b.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            b.applyForce(ToBt(force), rel);
            break;
        case ForceMode::Acceleration:
            b.applyForce(ToBt(force * m), rel);
            break;
        case ForceMode::Impulse:
            b.applyImpulse(ToBt(force), rel);
            break;
        case ForceMode::VelocityChange:
            b.applyImpulse(ToBt(force * m), rel);
            break;
    }
    b.activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (isKinematic_) return;
    Vec3 centre = ToVec(body_->getCenterOfMassPosition());
    // Lowering the source tilts the push upwards; distance and falloff still use the real
    // position.
    Vec3 from = position - Vec3(0, upwardsModifier, 0);
    Vec3 closest = collider_ ? collider_->ClosestPoint(position) : centre;
    float distance = glm::length(closest - position);
    if (radius > 0 && distance > radius) return;
    // Falls off linearly to the nearest point of the collider: force 100, radius 4 and distance 1
    // give 75. A radius of 0 or less means full force at any distance.
    float falloff = radius > 0 ? 1.f - distance / radius : 1.f;
    Vec3 dir = centre - from;
    float len = glm::length(dir);
    // With the centre on the source there is no direction to normalise, so the push goes straight
    // up.
    dir = len > 1e-6f ? dir / len : Vec3(0, 1, 0);
    AddForceAtPosition(dir * (force * falloff), closest, mode);
}

bool Rigidbody::IsSleeping() const {
    return body_->getActivationState() == ISLAND_SLEEPING;
}
void Rigidbody::Sleep() {
    if (isKinematic_) return;
    // Cleared so that the body does not resume its old motion when woken.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}
void Rigidbody::WakeUp() {
    if (!isKinematic_) body_->activate(true);
}

void Rigidbody::Reflect(Reflector& r) {
    Component::Reflect(r);
    r.Field("mass", mass_);
    r.Field("isKinematic", isKinematic_);
    r.Field("useGravity", useGravity_);
    r.Field("detectCollisions", detectCollisions_);
    r.Field("constraints", constraints_);
    r.Field("drag", drag_);
    r.Field("angularDrag", angularDrag_);
    // Loading writes the fields past the setters, so the Bullet body has to be brought up to date
    // here. The freezeRotation key is only read, and only adds bits to constraints_; saving covers
    // it through constraints.
    if (r.loading()) {
        bool freeze = false;
        r.Field("freezeRotation", freeze);
        if (freeze) constraints_ |= kFreezeRotation;
        ApplyMassProperties();
        ApplyFlags();
    }
}

}  // namespace engine
