#pragma once
// Collider: the base of every collision shape on an object (box, sphere, capsule, triangle mesh,
// and the character controller's capsule). An enabled collider on an active object is in the
// physics world: rays and overlaps find it, bodies bounce off it, triggers report it.
//
// A collider without a rigidbody on its object is static geometry that follows its transform
// when code or tweens move it (door leaves, lids). A collider whose object has a Rigidbody is
// carried by that body (one collider per body: the first enabled one; further colliders on the
// same object follow the transform like static ones). Colliders on child objects of a body are
// not merged into it.
#include <cstdint>
#include <memory>

#include "engine/base/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

// A collider's shape in world space, recomputed whenever its transform or size changes.
struct WorldShape {
    ShapeKind kind = ShapeKind::Box;
    Vec3 center{0};  // world centre of the shape
    Quat rotation{1, 0, 0, 0};
    Mat3 basis{1};          // rotation as a matrix (columns are the shape's local axes)
    Vec3 halfExtents{0};    // box: scaled half size
    float radius = 0;       // sphere, capsule
    float halfSegment = 0;  // capsule: half the distance between the two cap centres
    Vec3 axis{0, 1, 0};     // capsule: unit world axis
    Vec3 p0{0}, p1{0};      // capsule: cap centres
    Vec3 aabbMin{0}, aabbMax{0};
};

class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);

    // The rigidbody carrying this collider, or null.
    Rigidbody* attachedRigidbody() const { return body_; }

    // World-space box around the shape (as of the last physics sync or change).
    Bounds bounds() const;
    // The point of the shape closest to p (p itself when inside). Mesh colliders answer the
    // closest point of their bounds.
    Vec3 ClosestPoint(const Vec3& p) const;
    Vec3 ClosestPointOnBounds(const Vec3& p) const { return bounds().ClosestPoint(p); }
    // A ray against this collider alone (layers and triggers do not matter).
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance) const;

    ShapeKind kind() const { return kind_; }
    // Creation order, used to order query results. Never reused within a run.
    uint64_t serial() const { return serial_; }
    const WorldShape& worldShape() const { return world_; }
    // In the physics world now (enabled, on an active object).
    bool inWorld() const { return inWorld_; }
    // The Bullet object that stands for it (its own, or its body's); null while out of the world.
    btCollisionObject* collisionObject() const { return active_; }

    void Reflect(Reflector& r) override;

  protected:
    explicit Collider(ShapeKind kind);
    void OnEnable() override;
    void OnDisable() override;

    // Derived types fill in the shape's size from their own fields (scale not yet applied).
    struct LocalShape {
        Vec3 center{0};
        Vec3 size{1};  // box
        float radius = 0.5f;
        float height = 2;      // capsule, caps included
        int direction = 1;     // capsule axis: 0 x, 1 y, 2 z
        bool upright = false;  // capsule ignores the transform's rotation (character controller)
    };
    virtual LocalShape localShape() const = 0;
    // Mesh colliders build their own Bullet shape.
    virtual std::unique_ptr<btCollisionShape> BuildMeshShape(const Vec3& scale);
    // Call after a field that changes the shape was set.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class CharacterController;
    friend class Ragdoll;
    friend class QueryGrid;

    ShapeKind kind_;
    bool isTrigger_ = false;
    uint64_t serial_ = 0;
    bool inWorld_ = false;
    Rigidbody* body_ = nullptr;                  // carrier, when a body took this collider
    std::unique_ptr<btCollisionShape> shape_;    // the scaled shape
    std::unique_ptr<btCollisionObject> object_;  // own object, when no body carries it
    btCollisionObject* active_ = nullptr;        // object_ or the body's object
    WorldShape world_;
    Vec3 builtScale_{0};            // scale the shape was built for
    LocalShape builtLocal_;         // local shape the shape was built for
    uint64_t seenVersion_ = ~0ull;  // transform version the world shape reflects
    int seenLayer_ = -1;            // layer when it joined the broadphase
    Vec3 stepCenter_{0};            // centre at the previous physics step (trigger sweeps)
    bool hasStepCenter_ = false;
    int ignoreGroup_ = 0;  // colliders sharing a non-zero group never collide (ragdolls)
    // Query grid bookkeeping.
    bool inGrid_ = false;
    bool gridBig_ = false;     // in the list every query tests
    bool gridMoved_ = false;   // has changed cells: counted among the grid's movers
    int gridCells_[4] = {};    // x0, z0, x1, z1 of the cells it is listed in
    uint32_t queryStamp_ = 0;  // the last query that visited it
};

}  // namespace engine
