#pragma once
// Rigidbody: puts its object under the physics simulation. A dynamic body moves its transform
// after each physics step; a kinematic body follows its transform (code, tweens, animation)
// and pushes dynamic bodies out of its way. The body carries the first enabled collider on its
// own object; without one it still falls but touches nothing.
#include <cstdint>
#include <memory>

#include "engine/base/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

class btRigidBody;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsWorld;

// Axes a body may not move along or turn about.
enum RigidbodyConstraints : uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody final : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    // Off: the body touches nothing (it still moves and falls).
    bool detectCollisions() const { return detectCollisions_; }
    void setDetectCollisions(bool detect);
    bool freezeRotation() const { return (constraints_ & kFreezeRotation) == kFreezeRotation; }
    void setFreezeRotation(bool freeze);
    uint32_t constraints() const { return constraints_; }
    void setConstraints(uint32_t constraints);
    // Linear and angular drag: velocity shrinks by v * drag per second (at small drags).
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // radians per second
    void setAngularVelocity(const Vec3& w);

    // The body's pose (the collider centre is kept where the transform puts it).
    Vec3 position() const;
    Quat rotation() const;
    // Moves the body and its transform at once (a teleport for dynamic bodies).
    void MovePosition(const Vec3& p);
    void MoveRotation(const Quat& q);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    // A push away from `position` that fades linearly to zero at `radius` (from the body's
    // closest collider point); upwardsModifier lowers the apparent centre of the blast so
    // bodies are also thrown up. Bodies beyond the radius get nothing.
    void AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // The collider this body carries, or null.
    Collider* carriedCollider() const { return collider_; }

    void Reflect(Reflector& r) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class Joint;
    void ApplyMassProperties();
    void ApplyFlags();
    void Refresh(bool rejoin);
    btCollisionShape* shape() const;

    float mass_ = 1;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool detectCollisions_ = true;
    uint32_t constraints_ = kFreezeNone;
    float drag_ = 0;
    float angularDrag_ = 0.05f;

    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCollisionShape> placeholder_;  // shape while no collider is carried
    Collider* collider_ = nullptr;
    bool inWorld_ = false;
    uint64_t seenVersion_ = ~0ull;  // transform version the body pose reflects
    Vec3 centerOffset_{0};          // collider centre in the object's frame (scaled)
};

}  // namespace engine
