#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Errors.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Gap kept between the capsule and what it touches, so the next sweep starts outside.
constexpr float kGap = 0.002f;

// Relies on the user pointer of a collision object being its Collider; objects without one give
// null and are filtered out below.
Collider* ColliderOf(const btCollisionObject* o) {
    return o ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}

// The nearest solid thing the capsule meets on its way, ignoring contacts it is leaving.
struct CapsuleSweep final : btCollisionWorld::ClosestConvexResultCallback {
    CapsuleSweep(const btVector3& from, const btVector3& to, const Collider& self, const btVector3& dir)
        : ClosestConvexResultCallback(from, to), self_(self), dir_(dir) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        Collider* c = ColliderOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!c || c == &self_ || c->isTrigger() || !c->inWorld()) return false;
        // The controller's own body (a ragdoll's parts under it) never pushes it out.
        if (c->transform()->IsChildOf(self_.transform())) return false;
        return PhysicsWorld::Get().PairAllowed(self_, *c);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(dir_) > -1e-4f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

  private:
    const Collider& self_;
    btVector3 dir_;
};

// What can shove a controller: other controllers and bodies, which move by themselves. The
// rest (walls, floors, props) only ever stands in its way.
bool Shoves(const Collider& c) {
    return c.attachedRigidbody() || dynamic_cast<const CharacterController*>(&c);
}

// How far the capsule is inside the things of one kind (what shoves it, or what stands).
struct Penetration final : btCollisionWorld::ContactResultCallback {
    Penetration(const Collider& self, bool shovers) : self_(self), shovers_(shovers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        Collider* c = ColliderOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!c || c == &self_ || c->isTrigger() || !c->inWorld()) return false;
        if (Shoves(*c) != shovers_) return false;
        // The controller's own body (a ragdoll's parts under it) never pushes it out.
        if (c->transform()->IsChildOf(self_.transform())) return false;
        return PhysicsWorld::Get().PairAllowed(self_, *c);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float depth = -cp.getDistance();
        if (depth <= kGap) return 0;
        // The normal points from B toward A; push the capsule out along it.
        Vec3 n = ToVec(cp.m_normalWorldOnB);
        if (ColliderOf(a->getCollisionObject()) != &self_) n = -n;
        push += n * (depth - kGap * 0.5f);
        touched = true;
        return 0;
    }
    Vec3 push{0};
    bool touched = false;

  private:
    const Collider& self_;
    bool shovers_;
};

}  // namespace

void CharacterController::setRadius(float r) {
    radius_ = std::max(0.f, r);
    ShapeChanged();
}
void CharacterController::setHeight(float h) {
    height_ = std::max(0.f, h);
    ShapeChanged();
}
void CharacterController::setCenter(const Vec3& c) {
    center_ = c;
    ShapeChanged();
}
void CharacterController::setSlopeLimit(float degrees) {
    slopeLimit_ = std::clamp(degrees, 0.f, 180.f);
}
void CharacterController::setStepOffset(float offset) {
    stepOffset_ = std::max(0.f, offset);
}
// The floor keeps the ground probe in Move longer than the fall itself. No ShapeChanged is needed,
// as localShape does not use the skin width.
void CharacterController::setSkinWidth(float width) {
    skinWidth_ = std::max(0.0001f, width);
}

Collider::LocalShape CharacterController::localShape() const {
    LocalShape s;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = 1;
    s.upright = true;
    return s;
}

void CharacterController::OnDisable() {
    Collider::OnDisable();
    // With the flags cleared, a controller enabled again is not grounded until a Move finds
    // ground, so its first move cannot climb a step.
    flags_ = kCollisionNone;
    velocity_ = Vec3(0);
}

bool CharacterController::Sweep(const Vec3& from, const Vec3& delta, float& distance, Vec3& normal,
                                Vec3& point, Collider*& hit) const {
    float len = glm::length(delta);
    // Guards the division by len below; so short a move counts as meeting nothing.
    if (len < 1e-7f) return false;
    // Only convex shapes can be swept. A null shape also fails the cast and reports no hit.
    auto* capsule = dynamic_cast<btConvexShape*>(shape_.get());
    if (!capsule) return false;
    btVector3 a = ToBt(from), b = ToBt(from + delta);
    CapsuleSweep sweep(a, b, *this, ToBt(delta / len));
    btTransform ta(btQuaternion::getIdentity(), a), tb(btQuaternion::getIdentity(), b);
    PhysicsWorld::Get().dynamics().convexSweepTest(capsule, ta, tb, sweep, 0);
    if (!sweep.hasHit()) return false;
    // The hit fraction runs from 0 to 1 along the sweep: 0.25 of a length of 2 is a distance of
    // 0.5.
    distance = sweep.m_closestHitFraction * len;
    normal = math::Normalized(ToVec(sweep.m_hitNormalWorld));
    point = ToVec(sweep.m_hitPointWorld);
    hit = ColliderOf(sweep.m_hitCollisionObject);
    return hit != nullptr;
}

void CharacterController::Recover() {
    PhysicsWorld& w = PhysicsWorld::Get();
    // Out of what stands (a wall moved onto the capsule) straight away.
    for (int i = 0; i < 4; ++i) {
        Penetration pen(*this, false);
        w.dynamics().contactTest(active_, pen);
        if (!pen.touched) break;
        Place(world_.center + pen.push);
    }
    // Out of what shoved into the capsule (another character, a body) by sliding: walls stop
    // the way out, so a shove never puts the capsule into or through one, also where two wall
    // boxes meet. Squeezed against a wall it stays overlapped with the shover.
    Penetration pen(*this, true);
    w.dynamics().contactTest(active_, pen);
    if (!pen.touched) return;
    uint32_t flags = 0;
    Place(Slide(world_.center, Vec3(pen.push.x, std::max(0.f, pen.push.y), pen.push.z), flags, 4));
    hitCount_ = 0;  // what the shove ran into is not this move's hits
}

void CharacterController::Place(const Vec3& centre) {
    // The target is the capsule's centre, not the object's origin. With the origin at (0, 0, 0)
    // and the centre at (0, 1, 0), a target of (3, 1, 0) puts the origin at (3, 0, 0). The sync
    // then refreshes world_, which Recover and Move read next.
    Vec3 offset = world_.center - transform()->position();
    transform()->setPosition(centre - offset);
    PhysicsWorld::Get().SyncCollider(*this);
}

void CharacterController::RecordHit(Collider* c, const Vec3& point, const Vec3& normal, const Vec3& dir,
                                    float length) {
    // Hits beyond the fixed array are dropped; this affects reporting, not the movement.
    if (hitCount_ >= kMaxHits || !c) return;
    ControllerColliderHit& h = hits_[hitCount_++];
    h.controller = this;
    h.collider = c;
    h.rigidbody = c->attachedRigidbody();
    h.gameObject = c->gameObject();
    h.transform = c->transform();
    h.point = point;
    h.normal = normal;
    h.moveDirection = dir;
    h.moveLength = length;
}

// Works on a position passed by value and leaves the transform alone, so Move can discard the
// outcome. Each pass goes up to the next obstacle, then bends the rest of the motion along it.
Vec3 CharacterController::Slide(Vec3 p, const Vec3& delta, uint32_t& flags, int maxIterations) {
    const float walkable = std::cos(slopeLimit_ * math::kDeg2Rad);
    Vec3 remaining = delta;
    for (int i = 0; i < maxIterations; ++i) {
        float len = glm::length(remaining);
        if (len < 1e-6f) break;
        Vec3 dir = remaining / len;
        float dist;
        Vec3 n, point;
        Collider* hit;
        if (!Sweep(p, remaining, dist, n, point, hit)) {
            p += remaining;
            break;
        }
        float travel = std::max(0.f, dist - kGap);
        p += dir * travel;
        RecordHit(hit, point, n, dir, len - travel);
        // Walkable slopes met here count as sides too; kCollisionBelow comes only from the
        // downward sweep in Move.
        flags |= n.y < -0.7f ? kCollisionAbove : kCollisionSides;
        remaining = dir * (len - travel);
        if (n.y >= walkable) {
            // Removing the part along the normal turns the motion up the slope: (1, 0, 0) against
            // a normal of (-0.5, 0.866, 0) becomes about (0.75, 0.433, 0).
            remaining -= n * glm::dot(remaining, n);
        } else {
            // Too steep to walk: a wall. Slide along it without gaining height.
            Vec3 nh(n.x, 0, n.z);
            float l = glm::length(nh);
            if (l < 1e-5f) break;
            nh /= l;
            remaining -= nh * glm::dot(remaining, nh);
            // An earlier pass over a walkable slope may have added upward motion, which a wall
            // must not carry on.
            remaining.y = std::min(remaining.y, 0.f);
        }
        // Stops once the bent motion no longer advances along the requested one, which keeps the
        // capsule from being turned back in corners.
        if (glm::dot(remaining, delta) <= 0) break;
    }
    return p;
}

// A contact on an edge has a tilted normal even when the ground is flat; a short ray straight
// down beside the contact, toward the capsule's axis, reads the surface itself.
bool CharacterController::SteepUnder(Collider* hit, const Vec3& point, const Vec3& centre,
                                     float walkable) const {
    if (!hit) return false;
    Vec3 toAxis(centre.x - point.x, 0, centre.z - point.z);
    float l = glm::length(toAxis);
    Vec3 from = point + Vec3(0, 0.05f, 0) + (l > 1e-5f ? toAxis / l * 0.01f : Vec3(0));
    RaycastHit ground;
    // A ray that finds nothing is not proof of a steep surface, so the step is not rejected for
    // it.
    if (!hit->Raycast(from, {0, -1, 0}, ground, 0.2f)) return false;
    return ground.normal.y < walkable;
}

uint32_t CharacterController::Move(const Vec3& displacement) {
    if (!isActiveAndEnabled() || !inWorld() || !active_) return kCollisionNone;
    PhysicsWorld& w = PhysicsWorld::Get();
    w.SyncCollider(*this);  // the transform may have been set since the last move
    hitCount_ = 0;
    Recover();

    const Vec3 start = world_.center;
    const float walkable = std::cos(slopeLimit_ * math::kDeg2Rad);
    const Vec3 horizontal(displacement.x, 0, displacement.z);
    const float rise = std::max(0.f, displacement.y), fall = std::max(0.f, -displacement.y);
    const bool moving = glm::dot(horizontal, horizontal) > 1e-12f;
    // flags_ still holds the previous move's result here, as it is overwritten only near the end.
    // Rising or airborne capsules therefore get no step.
    const bool canStep = moving && displacement.y <= 0 && stepOffset_ > 0 && isGrounded();

    // Highest point a step may land on. With feet at height 0 and the default settings this is 0.3
    // + 0.08 = 0.38.
    const float stepTop = start.y - world_.halfSegment - world_.radius + stepOffset_ + skinWidth_;
    struct Result {
        Vec3 p;
        uint32_t flags = 0;
        bool badStep = false;
        int hits = 0;
    };
    // Tries the whole move from start without touching the transform, so it can run twice. Its one
    // lasting effect is the hit list, which must be emptied before a second run.
    auto attempt = [&](float step) {
        Result r;
        Vec3 p = start;
        float dist;
        Vec3 n, point;
        Collider* hit;
        // Up: the rise of the move plus the step height.
        float up = rise + step;
        float climbed = 0;
        if (up > 0) {
            if (Sweep(p, Vec3(0, up, 0), dist, n, point, hit)) {
                climbed = std::max(0.f, dist - kGap);
                // Only a blocked rise is a ceiling hit; a low ceiling that merely shortens the
                // step goes unreported.
                if (rise > 0 && climbed < rise) {
                    r.flags |= kCollisionAbove;
                    RecordHit(hit, point, n, Vec3(0, 1, 0), up - climbed);
                }
            } else {
                climbed = up;
            }
            p.y += climbed;
        }
        // Only the height really gained beyond the rise is given back on the way down.
        float stepped = std::max(0.f, climbed - rise);
        // Sides.
        if (moving) p = Slide(p, horizontal, r.flags, 4);
        // Down: the step taken back, plus the fall; a little further looks for the ground.
        float down = stepped + fall;
        // The extra reach finds ground even when down is 0, which keeps a standing capsule
        // grounded. The drop is capped at down, so the probe itself does not lower the capsule.
        float probe = down + skinWidth_;
        if (Sweep(p, Vec3(0, -probe, 0), dist, n, point, hit)) {
            float drop = std::min(std::max(0.f, dist - kGap), down);
            p.y -= drop;
            r.flags |= kCollisionBelow;
            // A step is good when it lands on walkable ground no higher than the step offset.
            if (stepped > 0)
                r.badStep = (n.y < walkable && SteepUnder(hit, point, p, walkable)) || point.y > stepTop;
            RecordHit(hit, point, n, Vec3(0, -1, 0), down - drop);
        } else {
            p.y -= down;
        }
        r.p = p;
        return r;
    };

    Result r = attempt(canStep ? stepOffset_ + skinWidth_ * 0.5f : 0.f);
    if (r.badStep && r.p.y > start.y + 1e-3f) {
        // The step put us onto a slope too steep to walk or a ledge too high: move as if there
        // were no step.
        hitCount_ = 0;
        r = attempt(0.f);
    }
    Place(r.p);
    flags_ = r.flags;
    float dt = Time::deltaTime();
    // Measured from the position after Recover, so being pushed out of an overlap does not count
    // as speed. A frame time of zero gives zero velocity.
    velocity_ = dt > 0 ? (world_.center - start) / dt : Vec3(0);

    // Hits go out once the capsule is where it ends up; a handler may move it again.
    int count = hitCount_;
    // Handlers get a copy because a nested Move refills hits_.
    ControllerColliderHit hits[kMaxHits];
    std::copy(hits_, hits_ + count, hits);
    Ref<GameObject> object = gameObject();
    for (int i = 0; i < count; ++i) {
        // The object, its component count and its active state are read again for each call, since
        // a handler may change them.
        for (size_t k = 0;; ++k) {
            GameObject* g = object.get();
            if (!g || k >= g->components().size() || !g->activeInHierarchy()) break;
            Component* c = g->components()[k].get();
            Errors::GuardLazy([&] { return c->Describe() + " OnControllerColliderHit"; },
                              [&] { c->OnControllerColliderHit(hits[i]); });
        }
    }
    return flags_;
}

void CharacterController::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("radius", radius_);
    r.Field("height", height_);
    r.Field("center", center_);
    r.Field("slopeLimit", slopeLimit_);
    r.Field("stepOffset", stepOffset_);
    r.Field("skinWidth", skinWidth_);
    if (r.loading()) ShapeChanged();
}

}  // namespace engine
