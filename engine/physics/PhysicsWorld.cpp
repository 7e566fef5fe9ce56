/*
 * Keeps a Bullet dynamics world in step with the engine's scene objects and turns what touches
 * into enter, stay and exit callbacks. Colliders, bodies and joints join and leave through the Add
 * and Remove methods; a Rigidbody carries at most one collider, and the others stand in the world
 * as objects of their own. A step copies changed Transforms into Bullet, simulates, writes dynamic
 * poses back, compares the touching pairs with those of the step before, and delivers the queued
 * events last, because handlers may change the very lists the earlier passes walk. Transform
 * versions decide what has to be copied, so a pose written back must also be marked as seen.
 * Bullet supplies the solid contacts, while trigger overlaps come from a separate pass with its
 * own sweep for fast movers.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

PhysicsWorld* g_world = nullptr;

// Longest move in one step that trigger detection sweeps (250 units/s at 50 steps a second).
constexpr float kLongestSweep = 5.f;

// The user pointer is the only link from Bullet back to the engine. It is null for a body that
// carries no collider, so callers must expect a null result.
Collider* ColliderOf(const btCollisionObject* o) {
    return o ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}

// Bullet pairs only what its solver needs: a dynamic body against something solid. Triggers,
// character controllers against static geometry and static against static are handled by our
// own passes (or not at all).
struct PairFilter final : btOverlapFilterCallback {
    // Once this callback is set, Bullet's pair cache asks it instead of comparing group and mask
    // bits, so the 1 and -1 given to the add calls do not decide which pairs form.
    PhysicsWorld* world;
    explicit PairFilter(PhysicsWorld* w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        Collider* a = ColliderOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        Collider* b = ColliderOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b || a->isTrigger() || b->isTrigger()) return false;
        bool dynA = a->attachedRigidbody() && !a->attachedRigidbody()->isKinematic();
        bool dynB = b->attachedRigidbody() && !b->attachedRigidbody()->isKinematic();
        if (!dynA && !dynB) return false;
        return world->PairAllowed(*a, *b);
    }
};

// Collects the colliders whose broadphase boxes overlap a box.
struct AabbCollector final : btBroadphaseAabbCallback {
    std::vector<Collider*>* out;
    bool process(const btBroadphaseProxy* proxy) override {
        // A body still on its placeholder shape has no collider behind it and drops out here.
        if (Collider* c = ColliderOf(static_cast<btCollisionObject*>(proxy->m_clientObject)))
            out->push_back(c);
        return true;
    }
};

// Contact points may be reported with a small gap, so the distance decides: 0.0005 counts as
// touching, 0.01 does not. One such point is enough.
struct TouchCallback final : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() <= 0.001f) touching = true;
        return 0;
    }
};

// Everything a convex shape passes on its way from one pose to another.
struct SweepAll final : btCollisionWorld::ConvexResultCallback {
    const btCollisionObject* self = nullptr;
    std::vector<Collider*>* out = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The moving object starts inside its own shape and would otherwise be its own first hit.
        return o != self && ColliderOf(o) != nullptr;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        out->push_back(ColliderOf(r.m_hitCollisionObject));
        // This fraction starts at 1 and is never lowered here, so the sweep keeps its full length.
        // Returning the fraction of a hit at 0.3 would cut off another object at 0.6. One collider
        // may be reported several times; the caller removes duplicates.
        return m_closestHitFraction;  // keep looking
    }
};

// A kinematic body counts as a mover too, unlike in PairFilter, where only dynamic bodies do. A
// character controller moves without any Rigidbody, hence the cast.
bool IsMover(const Collider& c) {
    return c.attachedRigidbody() != nullptr || dynamic_cast<const CharacterController*>(&c) != nullptr;
}

// Number of ancestors: 0 for a root, 1 for its child. WriteBackBodies sorts by it.
int Depth(const Transform* t) {
    int d = 0;
    for (t = t->parent(); t; t = t->parent())
        ++d;
    return d;
}

template <class F>
void SendToObject(Collider* receiver, const char* what, F&& fn) {
    // A handler may destroy the object (or deactivate it): look again before every call.
    Ref<GameObject> object = receiver->gameObject();
    // Walks by index and reads the size again each round, since a handler may add or remove
    // components and so invalidate an iterator.
    for (size_t i = 0;; ++i) {
        GameObject* g = object.get();
        if (!g || i >= g->components().size() || !g->activeInHierarchy()) return;
        Component* c = g->components()[i].get();
        Errors::GuardLazy([&] { return c->Describe() + " " + what; }, [&] { fn(*c); });
    }
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: objects that outlive main's scope may still leave the world at exit.
    if (!g_world) {
        g_world = new PhysicsWorld();
        // Runs after g_world is set, so that code reached from here can call Get() again without
        // constructing a second world.
        Physics::LoadSettings();
    }
    return *g_world;
}
// Null until the first Get(). Unlike Get(), this never creates the world.
PhysicsWorld* PhysicsWorld::IfExists() {
    return g_world;
}

// Bullet keeps plain pointers to the parts handed to it, so they are members that live as long as
// the world. ResetSettings comes after world_ is built because it sets the gravity there.
PhysicsWorld::PhysicsWorld() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    filter_ = std::make_unique<PairFilter>(this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    ResetSettings();
    // The physics step hangs on the scene's fixed step, and Clear on its reset, so nothing else
    // has to drive this class.
    World::Get().AddSystem(
        FramePhase::FixedStep, "physics", [this] { Step(Time::fixedDeltaTime()); }, 0);
    World::Get().AddResetHook([this] { Clear(); });
}

PhysicsWorld::~PhysicsWorld() = default;

// ---------------------------------------------------------------- settings

void PhysicsWorld::ResetSettings() {
    for (auto& row : matrix_)
        row = ~0u;
    ignored_.clear();
    queriesHitTriggers = true;
    SetGravity({0, -9.81f, 0});
}

void PhysicsWorld::SetGravity(const Vec3& g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
    // Bullet's own setGravity passes over sleeping bodies. This loop reaches them and wakes them,
    // or a body resting under the old gravity would stay where it is.
    for (Rigidbody* rb : bodies_) {
        if (rb->isKinematic() || !rb->useGravity()) continue;
        rb->body_->setGravity(ToBt(g));
        rb->body_->activate(true);
    }
}

// Bit b of row a and bit a of row b change together, so the matrix stays symmetric and the order
// of arguments in a lookup does not matter. Switching off 3 and 5 clears bit 5 of row 3 and bit 3
// of row 5. A layer outside 0 to 31 is ignored, which also keeps the shifts valid.
void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (collide) {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
    // Pairs Bullet already keeps are re-examined.
    for (Collider* c : colliders_) {
        int l = c->gameObject()->layer();
        if ((l == a || l == b) && c->active_) Rejoin(c->active_);
    }
}

void PhysicsWorld::SetIgnorePair(Collider& a, Collider& b, bool ignore) {
    // The smaller serial goes first, so (7, 3) and (3, 7) both become the entry {3, 7} and a pair
    // is stored once. PairAllowed orders its serials the same way and must keep doing so.
    uint64_t x = std::min(a.serial(), b.serial()), y = std::max(a.serial(), b.serial());
    auto it = std::find_if(ignored_.begin(), ignored_.end(),
                           [&](const IgnorePair& p) { return p.a == x && p.b == y; });
    if (ignore && it == ignored_.end()) ignored_.push_back({x, y});
    if (!ignore && it != ignored_.end()) ignored_.erase(it);
    // Rejoining one side is enough: its cached pairs go, the one with b among them, and the filter
    // is asked again.
    if (a.active_) Rejoin(a.active_);
}

// The one rule for who may meet whom, shared by Bullet's pair filter and the trigger pass. It does
// not look at triggers or at movement; the callers do that.
bool PhysicsWorld::PairAllowed(const Collider& a, const Collider& b) const {
    if (&a == &b) return false;
    if (!LayersCollide(a.gameObject()->layer(), b.gameObject()->layer())) return false;
    // Group 0 means no group, so two colliders left at 0 still meet.
    if (a.ignoreGroup_ != 0 && a.ignoreGroup_ == b.ignoreGroup_) return false;
    if (a.body_ && !a.body_->detectCollisions()) return false;
    if (b.body_ && !b.body_->detectCollisions()) return false;
    if (!ignored_.empty()) {
        uint64_t x = std::min(a.serial(), b.serial()), y = std::max(a.serial(), b.serial());
        for (const IgnorePair& p : ignored_)
            if (p.a == x && p.b == y) return false;
    }
    return true;
}

// ---------------------------------------------------------------- membership

void PhysicsWorld::Rejoin(btCollisionObject* o) {
    // No broadphase handle means the object is not in the Bullet world, and adding it here would
    // bring in something that has not joined.
    if (!o || o->getBroadphaseHandle() == nullptr) return;
    if (auto* body = btRigidBody::upcast(o)) {
        // Removing the object drops its cached pairs and adding it asks PairFilter about each
        // overlap afresh. Bodies need their own pair of calls because the dynamics world keeps a
        // separate list of them.
        world_->removeRigidBody(body);
        world_->addRigidBody(body, 1, -1);
    } else {
        world_->removeCollisionObject(o);
        world_->addCollisionObject(o, 1, -1);
    }
}

namespace {
void ApplyStandaloneFlags(Collider& c, btCollisionObject& o) {
    // The object is kept and used again when a collider rejoins, so the old flags are cleared
    // first. A collider that was a trigger before would otherwise keep CF_NO_CONTACT_RESPONSE.
    int flags = o.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (dynamic_cast<CharacterController*>(&c)) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // A controller is moved from outside the solver, so it must not be put to sleep by it.
        o.setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
}
}  // namespace

// Puts a collider into the world in one of two ways: as the shape of the Rigidbody on its object,
// or as a Bullet object of its own. The body takes it only if the body is in the world, carries
// nothing yet, and the collider is neither a mesh nor a character controller. The second box on an
// object therefore becomes a standalone object.
void PhysicsWorld::AddCollider(Collider& c) {
    if (c.inWorld_) return;
    c.inWorld_ = true;
    // The centre remembered from an earlier stay is void, or the trigger pass would sweep from
    // where the collider was when it left.
    c.hasStepCenter_ = false;
    colliders_.push_back(&c);
    // Forced, so the shape and world_ are fresh before either branch below uses them. active_ is
    // still null here, so nothing is written to Bullet yet.
    SyncCollider(c, true);
    if (!c.shape_) return;  // an empty mesh: nothing to add until it gets triangles
    Rigidbody* rb = c.gameObject()->GetComponent<Rigidbody>();
    bool carriable = c.kind_ != ShapeKind::Mesh && !dynamic_cast<CharacterController*>(&c);
    if (rb && rb->inWorld_ && !rb->collider_ && carriable) {
        // The body leaves the world while its shape changes and comes back at the end, so Bullet
        // works out its bounds and pairs from the new shape.
        world_->removeRigidBody(rb->body_.get());
        rb->collider_ = &c;
        c.body_ = rb;
        c.active_ = rb->body_.get();
        rb->body_->setCollisionShape(c.shape_.get());
        rb->body_->setUserPointer(&c);
        rb->ApplyMassProperties();
        rb->ApplyFlags();
        // No real version is expected to equal this value, so SyncBodyFromTransform cannot return
        // early. It has to run even if the Transform stood still, because the new collider changes
        // the centre offset. collider_ must be set by then, as the offset is read from it.
        rb->seenVersion_ = ~0ull;
        SyncBodyFromTransform(*rb);
        world_->addRigidBody(rb->body_.get(), 1, -1);
    } else {
        if (!c.object_) c.object_ = std::make_unique<btCollisionObject>();
        btCollisionObject& o = *c.object_;
        o.setCollisionShape(c.shape_.get());
        o.setUserPointer(&c);
        ApplyStandaloneFlags(c, o);
        o.setWorldTransform(btTransform(ToBt(c.world_.rotation), ToBt(c.world_.center)));
        c.active_ = &o;
        world_->addCollisionObject(&o, 1, -1);
    }
    c.seenLayer_ = c.gameObject()->layer();
    ++joinsSinceOptimize_;
    grid_.Insert(c);
}

// With keepPairs the remembered pairs survive, so a collider that leaves and rejoins at once gets
// a stay event and not a second enter. Without it they are forgotten silently: no exit event
// follows, since the later comparison no longer finds the old pair.
void PhysicsWorld::RemoveCollider(Collider& c, bool keepPairs) {
    if (!c.inWorld_) return;
    c.inWorld_ = false;
    colliders_.erase(std::find(colliders_.begin(), colliders_.end(), &c));
    if (Rigidbody* rb = c.body_) {
        world_->removeRigidBody(rb->body_.get());
        rb->collider_ = nullptr;
        // The body must not keep pointing at a shape the collider owns, nor at the collider
        // itself, so it falls back to its placeholder and a null user pointer.
        rb->body_->setCollisionShape(rb->placeholder_.get());
        rb->body_->setUserPointer(nullptr);
        c.body_ = nullptr;
        // RemoveBody clears this flag before it calls here, which keeps a departing body from
        // being added again.
        if (rb->inWorld_) {
            rb->ApplyMassProperties();
            rb->ApplyFlags();
            world_->addRigidBody(rb->body_.get(), 1, -1);
            // Another collider on the object takes over.
            for (auto& comp : rb->gameObject()->components()) {
                auto* other = dynamic_cast<Collider*>(comp.get());
                if (!other || other == &c || !other->inWorld_ || other->body_ || !other->object_ ||
                    other->kind_ == ShapeKind::Mesh || dynamic_cast<CharacterController*>(other))
                    continue;
                // The other collider has no body_, so this nested call only takes its own object
                // out and does not reach this loop again. AddCollider then finds the body free and
                // lets it carry the collider.
                RemoveCollider(*other, true);
                AddCollider(*other);
                break;
            }
        }
    } else if (c.object_ && c.object_->getBroadphaseHandle()) {
        world_->removeCollisionObject(c.object_.get());
    }
    c.active_ = nullptr;
    grid_.Remove(c);
    if (keepPairs) return;
    auto involves = [&c](const Pair& p) { return p.a == c.serial() || p.b == c.serial(); };
    triggerPairs_.erase(std::remove_if(triggerPairs_.begin(), triggerPairs_.end(), involves),
                        triggerPairs_.end());
    contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                   [&](const Contact& k) { return involves(k.pair); }),
                    contacts_.end());
}

void PhysicsWorld::ColliderShapeChanged(Collider& c) {
    if (!c.inWorld_) return;
    // Leaving and joining again rebuilds the shape and the carrier's mass.
    RemoveCollider(c, true);
    AddCollider(c);
}

// The body first joins with its placeholder shape. Then the first suitable collider already in the
// world leaves and rejoins, and AddCollider hands it to the body. The order in which body and
// collider are enabled therefore does not matter.
void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.inWorld_) return;
    rb.inWorld_ = true;
    bodies_.push_back(&rb);
    // The new body sits at the end of the list whatever its depth, so the next write-back has to
    // sort again.
    bodiesSorted_ = false;
    rb.seenVersion_ = ~0ull;
    rb.body_->setCollisionShape(rb.placeholder_.get());
    rb.body_->setUserPointer(nullptr);
    rb.ApplyMassProperties();
    rb.ApplyFlags();
    SyncBodyFromTransform(rb);
    world_->addRigidBody(rb.body_.get(), 1, -1);
    for (auto& comp : rb.gameObject()->components()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        if (!c || !c->inWorld_ || c->body_ || c->kind_ == ShapeKind::Mesh ||
            dynamic_cast<CharacterController*>(c))
            continue;
        RemoveCollider(*c, true);
        AddCollider(*c);
        break;
    }
    // Joints are built last, when the body is in the world with its final shape and mass.
    for (Joint* j : joints_)
        j->Build();
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    if (!rb.inWorld_) return;
    // Constraints hold pointers to the Bullet body, so the joints using it let go before it
    // leaves.
    for (Joint* j : joints_)
        if (j->Uses(rb)) j->Release();
    // Must come before the calls below: RemoveCollider would otherwise add the body again, and
    // AddCollider would give the collider back to it.
    rb.inWorld_ = false;
    if (Collider* c = rb.collider_) {
        RemoveCollider(*c, true);  // hands the collider back as static geometry
        world_->removeRigidBody(rb.body_.get());
        AddCollider(*c);
    } else {
        world_->removeRigidBody(rb.body_.get());
    }
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), &rb));
}

void PhysicsWorld::AddJoint(Joint& j) {
    // Adding the same joint twice leaves one entry, so a pass over the list meets it once.
    if (std::find(joints_.begin(), joints_.end(), &j) == joints_.end()) joints_.push_back(&j);
}
void PhysicsWorld::RemoveJoint(Joint& j) {
    j.Release();
    joints_.erase(std::remove(joints_.begin(), joints_.end(), &j), joints_.end());
}

// ---------------------------------------------------------------- sync

void PhysicsWorld::SyncCollider(Collider& c, bool force) {
    Transform* t = c.transform();
    // Checked before the version, because a new layer must take effect even if the Transform has
    // not moved.
    if (c.active_ && c.gameObject()->layer() != c.seenLayer_) {
        c.seenLayer_ = c.gameObject()->layer();
        Rejoin(c.active_);
    }
    uint64_t version = t->version();
    if (!force && version == c.seenVersion_) return;
    c.seenVersion_ = version;

    Collider::LocalShape ls = c.localShape();
    // Mirrored scales become positive, so a scale of -2 gives the same extents as 2.
    Vec3 scale = glm::abs(t->lossyScale());
    // AddCollider calls back with force set, which skips this branch and so ends the recursion.
    // That forced call has done all the work below, hence the return.
    if (!force && c.active_ && scale != c.builtScale_) {
        // The scale changed under a collider in the world: leave and join again with a new shape.
        ColliderShapeChanged(c);
        return;
    }
    Quat rot = ls.upright ? Quat(1, 0, 0, 0) : t->rotation();
    Vec3 pos = t->position();
    WorldShape& w = c.world_;
    w.kind = c.kind_;
    w.rotation = rot;
    w.basis = glm::mat3_cast(rot);
    // The local centre is scaled, then rotated, then moved. With centre (0, 1, 0), scale 2, no
    // rotation and a position at height 3, the result is at height 5.
    w.center = pos + rot * (ls.center * scale);
    bool rebuild = force || scale != c.builtScale_ || !c.shape_;
    switch (c.kind_) {
        case ShapeKind::Box: {
            w.halfExtents = ls.size * 0.5f * scale;
            // Bounds of a turned box: each axis adds its half extent along the world directions it
            // points in. Half extents (2, 1, 0.5) turned 90 degrees about y give e = (0.5, 1, 2).
            Vec3 e = glm::abs(w.basis[0]) * w.halfExtents.x + glm::abs(w.basis[1]) * w.halfExtents.y +
                     glm::abs(w.basis[2]) * w.halfExtents.z;
            w.aabbMin = w.center - e;
            w.aabbMax = w.center + e;
            // The lower limit keeps a box flattened by a zero scale from giving Bullet an extent
            // of zero. world_ keeps the unclamped value.
            if (rebuild) c.shape_ = std::make_unique<btBoxShape>(ToBt(glm::max(w.halfExtents, Vec3(1e-4f))));
            break;
        }
        case ShapeKind::Sphere: {
            // A sphere stays a sphere under uneven scale and takes the largest axis: radius 0.5
            // with scale (1, 3, 2) becomes 1.5.
            w.radius = ls.radius * std::max({scale.x, scale.y, scale.z});
            w.aabbMin = w.center - Vec3(w.radius);
            w.aabbMax = w.center + Vec3(w.radius);
            if (rebuild) c.shape_ = std::make_unique<btSphereShape>(std::max(w.radius, 1e-4f));
            break;
        }
        case ShapeKind::Capsule: {
            int d = ls.direction;
            // The two axes across the capsule; for direction 1 (y) these are z and x. The larger
            // widens the radius, while the scale along the axis stretches only the height.
            float s1 = scale[(d + 1) % 3], s2 = scale[(d + 2) % 3];
            w.radius = ls.radius * std::max(s1, s2);
            float h = ls.height * scale[d];
            // Height runs from tip to tip and the segment lies between the cap centres. Height 2
            // and radius 0.5 give a half segment of 0.5. Height 1 and radius 0.8 would give -0.3,
            // which is clamped to 0 and leaves a sphere.
            w.halfSegment = std::max(0.f, h * 0.5f - w.radius);
            Vec3 local(0);
            local[d] = 1;
            w.axis = rot * local;
            w.p0 = w.center - w.axis * w.halfSegment;
            w.p1 = w.center + w.axis * w.halfSegment;
            Vec3 e = glm::abs(w.axis) * w.halfSegment + Vec3(w.radius);
            w.aabbMin = w.center - e;
            w.aabbMax = w.center + e;
            if (rebuild) {
                // Bullet's capsule height also counts only the part between the cap centres, so
                // the full segment is passed, not h.
                float r = std::max(w.radius, 1e-4f), len = 2 * w.halfSegment;
                if (d == 0)
                    c.shape_ = std::make_unique<btCapsuleShapeX>(r, len);
                else if (d == 2)
                    c.shape_ = std::make_unique<btCapsuleShapeZ>(r, len);
                else
                    c.shape_ = std::make_unique<btCapsuleShape>(r, len);
            }
            break;
        }
        case ShapeKind::Mesh: {
            // A mesh has no centre offset of its own here, so this replaces the value computed
            // above. The scale goes into the built shape, and Bullet supplies the bounds.
            w.center = pos;
            if (rebuild) c.shape_ = c.BuildMeshShape(scale);
            if (c.shape_) {
                btVector3 mn, mx;
                c.shape_->getAabb(btTransform(ToBt(rot), ToBt(pos)), mn, mx);
                w.aabbMin = ToVec(mn);
                w.aabbMax = ToVec(mx);
            } else {
                // A mesh without triangles has no shape, so its bounds shrink to a point at the
                // object's position.
                w.aabbMin = w.aabbMax = pos;
            }
            break;
        }
    }
    c.builtScale_ = scale;
    grid_.Update(c);
    if (!c.active_) return;
    if (c.body_) return;  // the body's pose is kept by SyncBodyFromTransform
    c.active_->setWorldTransform(btTransform(ToBt(w.rotation), ToBt(w.center)));
    // Refreshes the broadphase bounds at once, so that a query made before the next simulation
    // finds the collider in its new place.
    world_->updateSingleAabb(c.active_);
}

// Copies the Transform's pose to the Bullet body if it has changed since it was last seen. The
// collider's shape is attached without an offset, so the body's origin lies at the collider's
// centre; centerOffset_ keeps the difference for the way back in WriteBackBodies.
void PhysicsWorld::SyncBodyFromTransform(Rigidbody& rb) {
    Transform* t = rb.transform();
    uint64_t version = t->version();
    if (version == rb.seenVersion_) return;
    rb.seenVersion_ = version;
    Vec3 offset(0);
    if (Collider* c = rb.collider_) offset = c->localShape().center * glm::abs(t->lossyScale());
    rb.centerOffset_ = offset;
    Quat rot = t->rotation();
    btTransform pose(ToBt(rot), ToBt(t->position() + rot * offset));
    btRigidBody& body = *rb.body_;
    body.setWorldTransform(pose);
    // A dynamic body is placed outright, so both poses are set to match and it is woken. For a
    // kinematic body the old interpolation pose is left alone, since Bullet derives such a body's
    // velocity from the difference between the two.
    if (!rb.isKinematic()) {
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
    }
    // AddBody and AddCollider call this while the body is outside the world, where there are no
    // bounds to update yet.
    if (body.getBroadphaseHandle()) world_->updateSingleAabb(&body);
}

void PhysicsWorld::SyncBody(Rigidbody& rb) {
    if (!rb.inWorld_) return;
    SyncBodyFromTransform(rb);
    if (rb.collider_) SyncCollider(*rb.collider_);
}

void PhysicsWorld::SyncAll() {
    // Bullet looks for new pairs at every bounds write that leaves the fattened box. Our pair
    // filter pairs only dynamic bodies, so without one in the world that search can find
    // nothing, and the writes below skip it (the bounds themselves are written as always).
    // Bullet's clean-up at the next step sweeps as many pairs as were found since the last one;
    // the cache is empty while nothing is dynamic, so every pair it then holds was found, and
    // counted, after a dynamic body joined: the sweep covers the same pairs as before.
    const bool anyDynamic = std::any_of(bodies_.begin(), bodies_.end(), [](const Rigidbody* rb) {
        return rb->inWorld_ && !rb->isKinematic();
    });
    // A guard object, so the flag is put back however the function is left. If it stayed set, a
    // later join would not find its pairs.
    struct SkipPairSearch {
        btDbvtBroadphase& broadphase;
        ~SkipPairSearch() { broadphase.m_deferedcollide = false; }
    } skip{*broadphase_};
    broadphase_->m_deferedcollide = !anyDynamic;
    for (size_t i = 0; i < bodies_.size(); ++i)
        SyncBodyFromTransform(*bodies_[i]);
    // By index, because SyncCollider takes a collider out and appends it again when its scale has
    // changed, which would invalidate an iterator.
    for (size_t i = 0; i < colliders_.size(); ++i)
        SyncCollider(*colliders_[i]);
}

// Syncs at most once per frame through this path, and not at all if Step has already run in the
// frame. A Transform moved afterwards in the same frame is not picked up here; SyncBody does that
// for a single body.
void PhysicsWorld::EnsureSynced() {
    int frame = World::Get().frame();
    if (frame == syncedFrame_) return;
    syncedFrame_ = frame;
    SyncAll();
}

void PhysicsWorld::WriteBackBodies() {
    // Parents come first: writing a parent also moves its children, so a child body's own pose has
    // to be written after it or it would be shifted away from where Bullet put it.
    if (!bodiesSorted_) {
        std::stable_sort(bodies_.begin(), bodies_.end(), [](Rigidbody* a, Rigidbody* b) {
            return Depth(a->transform()) < Depth(b->transform());
        });
        bodiesSorted_ = true;
    }
    for (Rigidbody* rb : bodies_) {
        // Kinematic bodies follow their Transform and not the other way round, and a sleeping body
        // has not moved.
        if (rb->isKinematic() || !rb->body_->isActive()) continue;
        const btTransform& pose = rb->body_->getWorldTransform();
        Quat rot = glm::normalize(ToQuat(pose.getRotation()));
        // Undoes the offset of SyncBodyFromTransform: the body's origin is the collider's centre,
        // and the Transform's position lies one rotated offset away from it.
        rb->transform()->SetPositionAndRotation(ToVec(pose.getOrigin()) - rot * rb->centerOffset_, rot);
    }
    // Writing a parent moved its children: every version is taken as seen once all are written.
    for (Rigidbody* rb : bodies_) {
        if (rb->isKinematic()) continue;
        // Otherwise the next sync would take this write for a move by the game, send the pose back
        // and wake the body, and it would never come to rest.
        rb->seenVersion_ = rb->transform()->version();
        if (rb->collider_) SyncCollider(*rb->collider_);
    }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Step(float dt) {
    SyncAll();
    // Trees grown one insertion at a time (a level loading) make every ray walk slower;
    // rebuild them once the membership has changed a good deal.
    if (joinsSinceOptimize_ > 8 + static_cast<int>(colliders_.size()) / 8) {
        broadphase_->optimize();
        joinsSinceOptimize_ = 0;
    }
    // Without a dynamic body Bullet has nothing to simulate: kinematic bodies and colliders
    // were posed by SyncAll, and contacts need a dynamic body; triggers and queries are ours.
    const bool anyDynamic = std::any_of(bodies_.begin(), bodies_.end(), [](const Rigidbody* rb) {
        return rb->inWorld_ && !rb->isKinematic();
    });
    // With zero substeps Bullet advances once by exactly dt and neither saves up time nor
    // interpolates. The fixed step is the engine's own.
    if (dt > 0 && anyDynamic) world_->stepSimulation(dt, 0, dt);
    WriteBackBodies();
    // Everything is in line now, so EnsureSynced has nothing left to do in this frame.
    syncedFrame_ = World::Get().frame();
    FindCollisionPairs();
    FindTriggerPairs();
    // Taken before Deliver, so a collider moved by a handler is swept from where this step left
    // it.
    for (Collider* c : colliders_) {
        c->stepCenter_ = c->world_.center;
        c->hasStepCenter_ = true;
    }
    Deliver();
}

void PhysicsWorld::FindCollisionPairs() {
    contactsNow_.clear();
    // Bullet keeps a manifold while two bounding boxes overlap, even without a contact, so both
    // the number of points and their distance are checked.
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        if (points == 0) continue;
        Collider* a = ColliderOf(m->getBody0());
        Collider* b = ColliderOf(m->getBody1());
        if (!a || !b) continue;
        bool touching = false;
        for (int k = 0; k < points; ++k)
            touching = touching || m->getContactPoint(k).getDistance() <= 0.01f;
        if (!touching) continue;
        // Ordered by serial, so a pair has the same key in each step whichever body Bullet lists
        // first. forA belongs to the lower serial.
        bool swap = a->serial() > b->serial();
        Contact k;
        k.pair.a = swap ? b->serial() : a->serial();
        k.pair.b = swap ? a->serial() : b->serial();
        k.pair.ca = swap ? b : a;
        k.pair.cb = swap ? a : b;
        Vec3 va = a->body_ ? ToVec(a->body_->body_->getLinearVelocity()) : Vec3(0);
        Vec3 vb = b->body_ ? ToVec(b->body_->body_->getLinearVelocity()) : Vec3(0);
        // Builds the collision as one side sees it. Relative velocity is the other's minus its
        // own: falling at -5 onto something still gives +5. The impulse sums all points, including
        // those beyond kMaxContacts that are not stored.
        auto fill = [&](Collision& col, Collider* self, Collider* other, float sign, const Vec3& vs,
                        const Vec3& vo) {
            col.collider = other;
            col.rigidbody = other->body_;
            col.gameObject = other->gameObject();
            col.transform = other->transform();
            col.relativeVelocity = vo - vs;
            col.contactCount = std::min(points, Collision::kMaxContacts);
            Vec3 impulse(0);
            for (int p = 0; p < points; ++p) {
                const btManifoldPoint& mp = m->getContactPoint(p);
                Vec3 normal = ToVec(mp.m_normalWorldOnB) * sign;
                impulse += normal * mp.getAppliedImpulse();
                if (p >= Collision::kMaxContacts) continue;
                ContactPoint& cp = col.contacts[p];
                cp.point = (ToVec(mp.getPositionWorldOnA()) + ToVec(mp.getPositionWorldOnB())) * 0.5f;
                cp.normal = normal;
                cp.separation = mp.getDistance();
                cp.thisCollider = self;
                cp.otherCollider = other;
            }
            col.impulse = impulse;
        };
        // The manifold normal points from body 1 toward body 0.
        fill(swap ? k.forB : k.forA, a, b, 1.f, va, vb);
        fill(swap ? k.forA : k.forB, b, a, -1.f, vb, va);
        contactsNow_.push_back(std::move(k));
    }
    std::sort(contactsNow_.begin(), contactsNow_.end(),
              [](const Contact& x, const Contact& y) { return x.pair < y.pair; });
    // Two manifolds for the same pair would raise two events, so only one entry stays. unique
    // compares neighbours only and relies on the sort.
    contactsNow_.erase(std::unique(contactsNow_.begin(), contactsNow_.end(),
                                   [](const Contact& x, const Contact& y) { return x.pair == y.pair; }),
                       contactsNow_.end());

    // Walks two sorted lists side by side. With 1-2 and 3-4 before and 1-2 and 5-6 now, 1-2 stays,
    // 3-4 exits and 5-6 enters. Each change queues one event per side.
    size_t i = 0, j = 0;
    auto push = [this](Event::Kind kind, const Contact& k) {
        events_.push_back({kind, k.pair.ca, k.pair.cb, k.forA});
        events_.push_back({kind, k.pair.cb, k.pair.ca, k.forB});
    };
    while (i < contacts_.size() || j < contactsNow_.size()) {
        if (j >= contactsNow_.size() || (i < contacts_.size() && contacts_[i].pair < contactsNow_[j].pair)) {
            // There is no contact any more, so the exit event carries the last known data with its
            // points and impulse set to zero.
            Contact gone = contacts_[i++];
            gone.forA.contactCount = gone.forB.contactCount = 0;
            gone.forA.impulse = gone.forB.impulse = Vec3(0);
            push(Event::CollisionExit, gone);
        } else if (i >= contacts_.size() || contactsNow_[j].pair < contacts_[i].pair) {
            push(Event::CollisionEnter, contactsNow_[j++]);
        } else {
            push(Event::CollisionStay, contactsNow_[j++]);
            ++i;
        }
    }
    // This step's list becomes the old one for the next. Swapping keeps both buffers allocated.
    contacts_.swap(contactsNow_);
}

void PhysicsWorld::FindTriggerPairs() {
    triggerNow_.clear();
    static std::vector<Collider*> candidates;  // reused between steps
    auto consider = [this](Collider& x, Collider& y) {
        if (&x == &y || !x.inWorld_ || !y.inWorld_) return false;
        if (!x.isTrigger() && !y.isTrigger()) return false;
        // A trigger and a wall that both have no body or controller never report each other, even
        // when they overlap.
        if (!IsMover(x) && !IsMover(y)) return false;
        return PairAllowed(x, y);
    };
    auto add = [this](Collider& x, Collider& y) {
        Pair p;
        bool swap = x.serial() > y.serial();
        p.a = swap ? y.serial() : x.serial();
        p.b = swap ? x.serial() : y.serial();
        p.ca = swap ? &y : &x;
        p.cb = swap ? &x : &y;
        triggerNow_.push_back(p);
    };
    // Triggers in the world this step, the layers they report, and their bounds: a mover is
    // swept only when its swept bounds meet one of them.
    triggers_.clear();
    uint32_t triggerLayers = 0;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider& t = *colliders_[i];
        if (!t.isTrigger() || !t.active_) continue;
        triggers_.push_back(&t);
        // Gathers the layers that at least one trigger can meet, so the sweep below can pass over
        // a mover on any other layer with a single bit test.
        triggerLayers |= matrix_[t.gameObject()->layer() & 31];
        candidates.clear();
        AabbCollector collect;
        collect.out = &candidates;
        // The box test only narrows the field; contactPairTest below decides on the real shapes.
        // Two overlapping triggers find each other twice, which the unique pass below removes.
        broadphase_->aabbTest(ToBt(t.world_.aabbMin), ToBt(t.world_.aabbMax), collect);
        for (Collider* o : candidates) {
            if (!consider(t, *o) || !o->active_) continue;
            TouchCallback touch;
            world_->contactPairTest(t.active_, o->active_, touch);
            if (touch.touching) add(t, *o);
        }
    }
    // Whatever moved more than about half its size since the last step is swept along its
    // path, so a fast trigger (or a fast body through a trigger) still meets what it passed.
    // A jump longer than kLongestSweep in one step is a teleport (a respawn): not swept. A mover
    // that is no trigger is swept only when its layer can meet a trigger's and its swept bounds
    // touch that trigger's bounds (ragdoll bones falling far from any trigger cost nothing).
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i];
        // A collider that has just joined has no earlier centre to sweep from, and a mesh is not
        // convex, which the sweep requires.
        if (!c.active_ || !c.hasStepCenter_ || c.kind_ == ShapeKind::Mesh) continue;
        const bool trigger = c.isTrigger();
        if (!trigger && (triggers_.empty() || !((triggerLayers >> (c.gameObject()->layer() & 31)) & 1u)))
            continue;
        if (!trigger && !IsMover(c)) continue;
        const WorldShape& w = c.world_;
        float size = w.kind == ShapeKind::Box ? std::min({w.halfExtents.x, w.halfExtents.y, w.halfExtents.z})
                                              : w.radius;
        Vec3 moved = w.center - c.stepCenter_;
        float moved2 = glm::dot(moved, moved);
        // Squared on both sides to avoid a root. A sphere of radius 0.4 is swept once it has moved
        // more than 0.2, and no longer when it has moved more than 5.
        if (moved2 <= size * size * 0.25f || moved2 > kLongestSweep * kLongestSweep) continue;
        if (!trigger) {
            // The swept bounds: the shape's bounds now, stretched back to where it was.
            const Vec3 sweptMin = glm::min(w.aabbMin, w.aabbMin - moved);
            const Vec3 sweptMax = glm::max(w.aabbMax, w.aabbMax - moved);
            bool near = false;
            for (size_t k = 0; k < triggers_.size() && !near; ++k) {
                const WorldShape& tw = triggers_[k]->world_;
                near = glm::all(glm::lessThanEqual(sweptMin, tw.aabbMax)) &&
                       glm::all(glm::lessThanEqual(tw.aabbMin, sweptMax)) && PairAllowed(c, *triggers_[k]);
            }
            if (!near) continue;
        }
        auto* convex = dynamic_cast<btConvexShape*>(c.shape_.get());
        if (!convex) continue;
        candidates.clear();
        SweepAll sweep;
        sweep.self = c.active_;
        sweep.out = &candidates;
        btQuaternion q = ToBt(w.rotation);
        // The present rotation is used at both ends, so the path is swept but the turning is not.
        world_->convexSweepTest(convex, btTransform(q, ToBt(c.stepCenter_)), btTransform(q, ToBt(w.center)),
                                sweep);
        // The sweep also hits plain geometry, so the pair rules are applied again. A pair passed
        // in one step enters now and, if it no longer overlaps at the next step, exits then.
        for (Collider* o : candidates)
            if (o && consider(c, *o)) add(c, *o);
    }
    std::sort(triggerNow_.begin(), triggerNow_.end());
    triggerNow_.erase(std::unique(triggerNow_.begin(), triggerNow_.end()), triggerNow_.end());

    size_t i = 0, j = 0;
    auto push = [this](Event::Kind kind, const Pair& p) {
        events_.push_back({kind, p.ca, p.cb, {}});
        events_.push_back({kind, p.cb, p.ca, {}});
    };
    while (i < triggerPairs_.size() || j < triggerNow_.size()) {
        if (j >= triggerNow_.size() || (i < triggerPairs_.size() && triggerPairs_[i] < triggerNow_[j])) {
            push(Event::TriggerExit, triggerPairs_[i++]);
        } else if (i >= triggerPairs_.size() || triggerNow_[j] < triggerPairs_[i]) {
            push(Event::TriggerEnter, triggerNow_[j++]);
        } else {
            push(Event::TriggerStay, triggerNow_[j++]);
            ++i;
        }
    }
    triggerPairs_.swap(triggerNow_);
}

void PhysicsWorld::Deliver() {
    // Callbacks may queue more work (or destroy objects); walk a private copy.
    static std::vector<Event> batch;
    batch.clear();
    batch.swap(events_);
    for (Event& e : batch) {
        Collider* self = e.receiver.get();
        Collider* other = e.other.get();
        // Either side may have been destroyed by an earlier handler of this same batch; its
        // remaining events are dropped.
        if (!self || !other) continue;
        switch (e.kind) {
            case Event::TriggerEnter:
                SendToObject(self, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(*other); });
                break;
            case Event::TriggerStay:
                SendToObject(self, "OnTriggerStay", [&](Component& c) { c.OnTriggerStay(*other); });
                break;
            case Event::TriggerExit:
                SendToObject(self, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(*other); });
                break;
            case Event::CollisionEnter:
                SendToObject(self, "OnCollisionEnter",
                             [&](Component& c) { c.OnCollisionEnter(e.collision); });
                break;
            case Event::CollisionStay:
                SendToObject(self, "OnCollisionStay", [&](Component& c) { c.OnCollisionStay(e.collision); });
                break;
            case Event::CollisionExit:
                SendToObject(self, "OnCollisionExit", [&](Component& c) { c.OnCollisionExit(e.collision); });
                break;
        }
    }
    // Empties the static buffer now, so it does not hold on to the events until the next step.
    batch.clear();
}

void PhysicsWorld::Clear() {
    // World::Reset destroyed every object first, so only stray state is left here.
    triggerPairs_.clear();
    contacts_.clear();
    grid_.Clear();
    events_.clear();
    // No real frame is expected to have this number, so the first EnsureSynced after a reset syncs
    // even if the frame count starts over.
    syncedFrame_ = -1;
    // The defaults come first and the loaded settings go on top, so changes made at run time do
    // not carry over past a reset.
    ResetSettings();
    if (settingsLoaded) Physics::ApplySettings(settings_);
}

}  // namespace engine
