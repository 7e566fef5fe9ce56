#pragma once
// PhysicsWorld: the Bullet world behind the physics components (internal to engine/physics).
// It keeps every collider and body, syncs them with their transforms, runs the step in the
// fixed step, finds trigger and collision pairs and delivers their callbacks.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/base/Math.h"
#include "engine/base/Reflect.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/QueryGrid.h"
#include "engine/scene/Object.h"

namespace engine {

class Collider;
class Rigidbody;
class Joint;

inline btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 ToVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat ToQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

class PhysicsWorld {
  public:
    static PhysicsWorld& Get();
    // Null until the first physics component woke the world.
    static PhysicsWorld* IfExists();
    ~PhysicsWorld();

    btDiscreteDynamicsWorld& dynamics() { return *world_; }
    btDbvtBroadphase& broadphase() { return *broadphase_; }
    QueryGrid& grid() { return grid_; }

    // ---- membership ----
    void AddCollider(Collider& c);
    // keepPairs: the collider leaves only to join again at once (a new shape, a new carrier),
    // so its trigger and collision pairs stay and raise no second enter.
    void RemoveCollider(Collider& c, bool keepPairs = false);
    void ColliderShapeChanged(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    // Removes and re-adds an object so the broadphase pairs it anew (layer, trigger or
    // kinematic changes take effect for the next step).
    void Rejoin(btCollisionObject* object);
    void AddJoint(Joint& j);
    void RemoveJoint(Joint& j);

    // ---- settings ----
    Vec3 gravity() const { return gravity_; }
    void SetGravity(const Vec3& g);
    bool queriesHitTriggers = true;
    bool LayersCollide(int a, int b) const { return (matrix_[a & 31] >> (b & 31)) & 1u; }
    void SetLayersCollide(int a, int b, bool collide);
    uint32_t LayerMask(int layer) const { return matrix_[layer & 31]; }
    void SetIgnorePair(Collider& a, Collider& b, bool ignore);
    // Should these two colliders touch (layers, ignore lists, body switches)?
    bool PairAllowed(const Collider& a, const Collider& b) const;
    void ResetSettings();
    Json& loadedSettings() { return settings_; }
    bool settingsLoaded = false;

    // ---- sync ----
    // Brings a collider's world shape, Bullet pose and bounds up to its transform.
    void SyncCollider(Collider& c, bool force = false);
    void SyncAll();
    // One body and the collider it carries.
    void SyncBody(Rigidbody& rb);
    // Once per frame before the first query.
    void EnsureSynced();

    // ---- the step ----
    void Step(float dt);

    const std::vector<Collider*>& colliders() const { return colliders_; }
    // Reused by queries that gather colliders before testing them (never across a callback).
    std::vector<Collider*>& queryScratch() { return queryScratch_; }

  private:
    PhysicsWorld();
    void SyncBodyFromTransform(Rigidbody& rb);
    void WriteBackBodies();
    void FindTriggerPairs();
    void FindCollisionPairs();
    void Deliver();
    void Clear();

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    QueryGrid grid_;
    std::vector<Collider*> queryScratch_;

    std::vector<Collider*> colliders_;  // in the world, in joining order
    std::vector<Rigidbody*> bodies_;    // in the world
    bool bodiesSorted_ = true;          // bodies_ ordered parents before children
    std::vector<Joint*> joints_;
    Vec3 gravity_{0, -9.81f, 0};
    uint32_t matrix_[32];
    struct IgnorePair {
        uint64_t a, b;
    };
    std::vector<IgnorePair> ignored_;
    Json settings_;
    int syncedFrame_ = -1;
    int joinsSinceOptimize_ = 0;  // broadphase insertions since its trees were last rebuilt

    // A pair of colliders, smaller serial first.
    struct Pair {
        uint64_t a = 0, b = 0;
        Ref<Collider> ca, cb;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };
    struct Contact {
        Pair pair;
        Collision forA, forB;  // what each side receives
    };
    std::vector<Pair> triggerPairs_, triggerNow_;
    std::vector<Collider*> triggers_;  // triggers in the world at the last step (reused)
    std::vector<Contact> contacts_, contactsNow_;
    struct Event {
        enum Kind {
            TriggerEnter,
            TriggerStay,
            TriggerExit,
            CollisionEnter,
            CollisionStay,
            CollisionExit
        } kind;
        Ref<Collider> receiver, other;
        Collision collision;
    };
    std::vector<Event> events_;
    friend class Physics;
};

}  // namespace engine
