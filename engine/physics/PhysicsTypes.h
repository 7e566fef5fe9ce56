#pragma once
// Plain records that physics queries and callbacks hand to game code.
#include <cstdint>

#include "engine/base/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class CharacterController;
class GameObject;
class Transform;

// Whether a query sees trigger colliders. UseGlobal follows Physics::queriesHitTriggers (true
// unless content or code changes it), which is the default of every query.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

enum class ForceMode {
    Force,           // continuous, mass-dependent (newtons), applied over the next step
    Acceleration,    // continuous, ignores mass
    Impulse,         // instant, mass-dependent
    VelocityChange,  // instant, ignores mass
};

// An axis-aligned box in world space.
struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};  // half the size
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.f; }
    bool Contains(const Vec3& p) const;
    Vec3 ClosestPoint(const Vec3& p) const;
    bool Intersects(const Bounds& o) const;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
    Rigidbody* rigidbody = nullptr;  // the body carrying the collider, if any
    GameObject* gameObject() const;  // the collider's object (null when nothing was hit)
    Transform* transform() const;
};

struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0};  // points from the other collider toward this one
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter/Exit receive: the other side of the pair, seen from the receiver.
struct Collision {
    static constexpr int kMaxContacts = 4;
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vec3 relativeVelocity{0};  // the other body's velocity minus the receiver's
    Vec3 impulse{0};           // total impulse the solver applied this step (zero on exit)
    int contactCount = 0;
    ContactPoint contacts[kMaxContacts];
    ContactPoint GetContact(int i) const { return contacts[i]; }
};

struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;    // what the controller ran into
    Rigidbody* rigidbody = nullptr;  // its body, if any (null for static geometry)
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vec3 point{0};
    Vec3 normal{0};
    Vec3 moveDirection{0};  // direction of the part of the move that hit
    float moveLength = 0;   // how far that part still had to go
};

// Which parts of a character controller's capsule touched something during a move.
enum CollisionFlags : uint32_t {
    kCollisionNone = 0,
    kCollisionSides = 1,
    kCollisionAbove = 2,
    kCollisionBelow = 4,
};

}  // namespace engine
