/*
 * Answers ray, sphere-cast and overlap queries, and passes settings on to the one PhysicsWorld. A
 * query fills in a RayWalk or SphereWalk (mask, trigger choice, radius, where results go) and then
 * calls Run, which reads those fields, so they must be set first. Run syncs the world, then takes
 * candidates from the world's grid, or from Bullet's broadphase when the grid does not serve. Both
 * sources feed Visit, which filters by layer and trigger, does the exact shape test and stores the
 * result. RaycastFan gathers its candidates once and calls Visit directly.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Rays longer than this are cut here so the broadphase walk stays finite.
constexpr float kLongestRay = 1e5f;
// Rays longer than this walk Bullet's broadphase rather than the grid's cells.
constexpr float kLongestGridRay = 2000.f;

// Relies on each proxy's client object being a btCollisionObject whose user pointer was set from a
// Collider*. A null user pointer comes back as null, and both process methods skip it.
Collider* ColliderOf(const btBroadphaseProxy* proxy) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return static_cast<Collider*>(o->getUserPointer());
}

// Queries resolve this once before walking, so a single walk applies one trigger rule to its
// candidates.
bool HitsTriggers(QueryTriggerInteraction q) {
    if (q == QueryTriggerInteraction::UseGlobal) return PhysicsWorld::Get().queriesHitTriggers;
    return q == QueryTriggerInteraction::Collide;
}

// The & 31 keeps the shift below 32, since a wider shift of a 32-bit value is undefined. With mask
// 0x20, layer 5 gives 0x20 >> 5 = 1 and passes, while layer 4 gives 2, whose low bit is 0, and
// fails.
bool Selected(const Collider& c, uint32_t mask, bool triggers) {
    if (!triggers && c.isTrigger()) return false;
    return (mask >> (c.gameObject()->layer() & 31)) & 1u;
}

// Nearest hit of a triangle mesh along a ray in the mesh's own frame.
struct MeshRay final : btTriangleRaycastCallback {
    MeshRay(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to) {}
    bool hit = false;
    btVector3 normal;
    // Bullet stores the returned value as the new m_hitFraction. Returning the smaller fraction
    // therefore shortens the ray for later triangles, and returning the old one leaves the limit
    // as it was.
    btScalar reportHit(const btVector3& n, btScalar fraction, int, int) override {
        if (fraction < m_hitFraction) {
            hit = true;
            normal = n;
            return fraction;
        }
        return m_hitFraction;
    }
};

struct MeshSphere final : btTriangleCallback {
    btVector3 centre;
    float radius2 = 0;
    bool touching = false;
    // Bullet's callback returns void and so cannot end the walk; once touching is set, the
    // remaining triangles return at once. Centre and triangles are both in the mesh's frame, and
    // squared distances are compared to avoid a root.
    void processTriangle(btVector3* t, int, int) override {
        if (touching) return;
        Vec3 c = ToVec(centre);
        Vec3 q = geom::ClosestOnTriangle(c, ToVec(t[0]), ToVec(t[1]), ToVec(t[2]));
        if (glm::dot(q - c, q - c) <= radius2) touching = true;
    }
};

// Ray (radius 0) or swept sphere against one collider.
bool CastOne(const Collider& c, const Vec3& o, const Vec3& d, float maxT, float radius, float& t, Vec3& n) {
    // A swept sphere is treated as a ray against the shape grown by the sphere's radius: a sphere
    // of radius 1 and a cast of radius 0.5 become a ray against radius 1.5. Here t is how far the
    // moving centre travels.
    const WorldShape& w = c.worldShape();
    switch (w.kind) {
        case ShapeKind::Sphere:
            return geom::RaySphere(o, d, maxT, w.center, w.radius + radius, t, n);
        case ShapeKind::Capsule:
            return geom::RayCapsule(o, d, maxT, w.p0, w.p1, w.radius + radius, t, n);
        case ShapeKind::Box:
            // Growing a box by a radius rounds its edges and corners, so the sweep needs a test of
            // its own rather than larger half extents.
            return radius > 0
                       ? geom::RayRoundedBox(o, d, maxT, w.center, w.basis, w.halfExtents, radius, t, n)
                       : geom::RayBox(o, d, maxT, w.center, w.basis, w.halfExtents, t, n);
        case ShapeKind::Mesh:
            break;
    }
    return false;
}

// Mesh colliders go through Bullet; everything else is closed form.
bool CastCollider(const Collider& c, btCollisionObject* object, const Vec3& o, const Vec3& d, float maxT,
                  float radius, float& t, Vec3& n) {
    // The closed-form shapes need no Bullet object, so the null check comes only after this
    // branch.
    if (c.kind() != ShapeKind::Mesh) return CastOne(c, o, d, maxT, radius, t, n);
    if (!object) return false;
    auto* mesh = dynamic_cast<btBvhTriangleMeshShape*>(object->getCollisionShape());
    if (!mesh) return false;
    const btTransform& pose = object->getWorldTransform();
    // The ray is moved into the mesh's frame rather than the triangles into the world. The pose is
    // only a rotation and a translation, so lengths survive and the fraction scales straight back:
    // fraction 0.25 of maxT 10 is t = 2.5. The normal is a direction, so it takes the rotation
    // alone.
    if (radius <= 0) {
        btTransform inv = pose.inverse();
        btVector3 from = inv * ToBt(o), to = inv * ToBt(o + d * maxT);
        MeshRay ray(from, to);
        mesh->performRaycast(&ray, from, to);
        if (!ray.hit) return false;
        t = ray.m_hitFraction * maxT;
        n = math::Normalized(ToVec(pose.getBasis() * ray.normal));
        return true;
    }
    btSphereShape sphere(radius);
    btCollisionWorld::ClosestConvexResultCallback result(ToBt(o), ToBt(o + d * maxT));
    btTransform from(btQuaternion::getIdentity(), ToBt(o)),
        to(btQuaternion::getIdentity(), ToBt(o + d * maxT));
    btCollisionWorld::objectQuerySingle(&sphere, from, to, object, mesh, pose, result, 0);
    // A fraction of 0 means contact at the very start of the sweep. It is dropped, in keeping with
    // the rule that a cast starting inside a collider does not hit it.
    if (!result.hasHit() || result.m_closestHitFraction <= 0) return false;
    t = result.m_closestHitFraction * maxT;
    n = math::Normalized(ToVec(result.m_hitNormalWorld));
    return true;
}

// Walks the broadphase along a ray and tests what it finds. Closest mode keeps the nearest
// hit; buffer mode keeps the earliest-created colliders, one hit each, up to the buffer size.
struct RayWalk final : btBroadphaseRayCallback {
    Vec3 origin, dir, invDir;
    float maxT = 0, radius = 0;
    uint32_t mask = 0;
    bool triggers = true;
    // Chooses the mode. When true only best and found are written; when false hits go to all if it
    // is set, otherwise to buffer, with count as the number held. Neither destination is owned
    // here, so both must outlive Run.
    bool closest = true;
    RaycastHit best;
    bool found = false;
    std::span<RaycastHit> buffer;
    int count = 0;
    std::vector<RaycastHit>* all = nullptr;

    // Visit's distance is dropped, so this walk is not cut short as hits come in; the shrinking
    // limit inside Visit still rejects farther colliders.
    bool process(const btBroadphaseProxy* proxy) override {
        if (Collider* c = ColliderOf(proxy)) Visit(*c);
        return true;
    }
    // Answers the best distance so far (for the grid walk's early stop).
    float Visit(Collider& collider) {
        Collider* c = &collider;
        const float none = closest && found ? best.distance : math::kInfinity;
        // In closest mode each hit shortens the ray for the colliders after it: with a best of 4,
        // the next is tested only up to 4. Buffer mode keeps the full length, because a farther
        // hit on another collider still counts.
        float limit = closest && found ? best.distance : maxT;
        const WorldShape& w = c->worldShape();
        // The bounds first: they are in the collider, its layer is in its object.
        if (radius > 0 ? !geom::RayMeetsBounds(origin, invDir, limit, w.aabbMin - Vec3(radius),
                                               w.aabbMax + Vec3(radius))
                       : !geom::RayMeetsBounds(origin, invDir, limit, w.aabbMin, w.aabbMax))
            return none;
        if (!Selected(*c, mask, triggers)) return none;
        float t;
        Vec3 n;
        // The shortened limit is passed as maxT, so a mesh's hit fraction is scaled by that same
        // length and t stays a true distance.
        if (!CastCollider(*c, c->collisionObject(), origin, dir, limit, radius, t, n)) return none;
        RaycastHit h;
        h.collider = c;
        h.distance = t;
        h.normal = n;
        // The moving centre stops at origin + dir * t, and the contact lies one radius from it,
        // against the normal. A sphere of radius 0.5 moving along +x and stopped at x = 3 by a
        // face with normal -x gives x = 3.5. For a plain ray the last term is zero.
        h.point = origin + dir * t - n * radius;
        h.rigidbody = c->attachedRigidbody();
        if (closest) {
            // Equal distances go to the earlier-created collider, whatever order the walk took.
            if (!found || t < best.distance || (t == best.distance && c->serial() < best.collider->serial()))
                best = h, found = true;
            return best.distance;
        }
        if (all)
            all->push_back(h);
        else
            Insert(h);
        // Infinity gives the grid walk no reason to stop early: an earlier-created collider may
        // still turn up farther along the ray.
        return math::kInfinity;
    }
    // Keeps the first count entries sorted by serial. With room for three and serials 2, 5, 9
    // held, inserting 4 drops 9, shifts 5 up and leaves 2, 4, 5; inserting 11 changes nothing. The
    // zero-size check must come first, as cap - 1 is used as an index below.
    void Insert(const RaycastHit& h) {
        int cap = static_cast<int>(buffer.size());
        if (cap == 0) return;
        uint64_t s = h.collider->serial();
        if (count == cap) {
            if (buffer[cap - 1].collider->serial() < s) return;
            --count;  // the latest-created entry gives way
        }
        int i = count;
        while (i > 0 && buffer[i - 1].collider->serial() > s) {
            buffer[i] = buffer[i - 1];
            --i;
        }
        buffer[i] = h;
        ++count;
    }
    // The world is synced before the grid or any shape is read. The direction is normalised so
    // that t counts world units, whatever length the caller's vector had.
    void Run(const Vec3& o, const Vec3& d, float maxDistance) {
        PhysicsWorld& w = PhysicsWorld::Get();
        w.EnsureSynced();
        origin = o;
        dir = math::Normalized(d);
        maxT = std::min(maxDistance, kLongestRay);
        // Written as !(maxT >= 0) so that a NaN distance is refused along with a negative one;
        // std::min passes a NaN first argument through. An infinite distance has already become
        // kLongestRay.
        if (glm::dot(dir, dir) == 0 || !(maxT >= 0)) return;
        for (int i = 0; i < 3; ++i) {
            // Bullet's ray walk reads m_rayDirectionInverse and m_signs, so they must be filled
            // before rayTest. The separate invDir serves RayMeetsBounds and uses true infinity for
            // a zero component.
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
            invDir[i] = dir[i] == 0 ? math::kInfinity : 1.f / dir[i];
        }
        Vec3 end = origin + dir * maxT;
        if (radius <= 0 && maxT <= kLongestGridRay) {
            w.grid().Ray(origin, dir, maxT, [this](Collider& c) { return Visit(c); });
            return;
        }
        if (radius > 0) {
            Vec3 ext(radius);
            // A sweep asks the grid for everything in the box round its whole path, padded by the
            // radius. True from Box means the grid has handled the query; false sends it on to
            // Bullet.
            if (w.grid().Box(glm::min(origin, end) - ext, glm::max(origin, end) + ext,
                             [this](Collider& c) { Visit(c); }))
                return;
        }
        // Too long for the grid: walk Bullet's broadphase.
        m_lambda_max = maxT;
        // Widens the broadphase walk by the sphere's radius, so colliders beside the centre line
        // are found too. It is zero for a plain ray.
        btVector3 ext(radius, radius, radius);
        w.broadphase().rayTest(ToBt(origin), ToBt(end), *this, -ext, ext);
    }
};

// Finds the colliders that overlap a sphere. Results go to all when set, otherwise to buffer; any
// records an overlap in either case, even with no destination at all.
struct SphereWalk final : btBroadphaseAabbCallback {
    Vec3 centre;
    float radius = 0;
    uint32_t mask = 0;
    bool triggers = true;
    std::span<Collider*> buffer;
    int count = 0;
    std::vector<Collider*>* all = nullptr;
    bool any = false;
    bool stopAtFirst = false;

    // Exact test in which mere contact counts, since the comparisons use <=. Radii 1 and 0.5 give
    // r = 1.5, so centres 1.4 apart overlap (1.96 <= 2.25). A collider with no Bullet object never
    // touches, whatever its shape.
    bool Touches(const Collider& c, const btCollisionObject* object) const {
        if (!object) return false;
        const WorldShape& w = c.worldShape();
        switch (w.kind) {
            case ShapeKind::Sphere: {
                float r = w.radius + radius;
                return glm::dot(centre - w.center, centre - w.center) <= r * r;
            }
            case ShapeKind::Capsule: {
                Vec3 q = geom::ClosestOnSegment(centre, w.p0, w.p1);
                float r = w.radius + radius;
                return glm::dot(centre - q, centre - q) <= r * r;
            }
            case ShapeKind::Box: {
                Vec3 q = geom::ClosestOnBox(centre, w.center, w.basis, w.halfExtents);
                return glm::dot(centre - q, centre - q) <= radius * radius;
            }
            case ShapeKind::Mesh: {
                auto* mesh = dynamic_cast<const btBvhTriangleMeshShape*>(object->getCollisionShape());
                if (!mesh) return false;
                MeshSphere test;
                test.centre = object->getWorldTransform().inverse() * ToBt(centre);
                test.radius2 = radius * radius;
                btVector3 ext(radius, radius, radius);
                // The box only picks out candidate triangles, and MeshSphere then measures each
                // one. For radius 1, a triangle whose nearest point is (0.9, 0.9, 0) from the
                // centre is inside the box but about 1.27 away, so it does not touch.
                mesh->processAllTriangles(&test, test.centre - ext, test.centre + ext);
                return test.touching;
            }
        }
        return false;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (Collider* c = ColliderOf(proxy)) Visit(*c);
        return true;
    }
    void Visit(Collider& collider) {
        Collider* c = &collider;
        // The walk itself has no early exit, so once the answer is known the remaining candidates
        // are skipped before any shape test.
        if (stopAtFirst && any) return;
        if (!Selected(*c, mask, triggers)) return;
        if (!Touches(*c, c->collisionObject())) return;
        // Set before the buffer is looked at, because CheckSphere supplies none and leaves at the
        // cap == 0 return.
        any = true;
        if (all) {
            all->push_back(c);
            return;
        }
        int cap = static_cast<int>(buffer.size());
        if (cap == 0) return;
        uint64_t s = c->serial();
        // Same rule as RayWalk::Insert: sorted by serial, with the latest-created entry giving way
        // when full.
        if (count == cap) {
            if (buffer[cap - 1]->serial() < s) return;
            --count;
        }
        int i = count;
        while (i > 0 && buffer[i - 1]->serial() > s) {
            buffer[i] = buffer[i - 1];
            --i;
        }
        buffer[i] = c;
        ++count;
    }
    void Run(const Vec3& c, float r) {
        PhysicsWorld& w = PhysicsWorld::Get();
        w.EnsureSynced();
        centre = c;
        // With 0 as the first argument, std::max turns a negative or NaN radius into 0, and the
        // query becomes a point test. The boxes below use this clamped value, not r.
        radius = std::max(0.f, r);
        Vec3 e(radius);
        if (w.grid().Box(c - e, c + e, [this](Collider& x) { Visit(x); })) return;
        btVector3 ext(radius, radius, radius);
        w.broadphase().aabbTest(ToBt(c) - ext, ToBt(c) + ext, *this);
    }
};

}  // namespace

// ---------------------------------------------------------------- settings

Vec3 Physics::gravity() {
    return PhysicsWorld::Get().gravity();
}
void Physics::setGravity(const Vec3& g) {
    PhysicsWorld::Get().SetGravity(g);
}
bool Physics::queriesHitTriggers() {
    return PhysicsWorld::Get().queriesHitTriggers;
}
void Physics::setQueriesHitTriggers(bool hit) {
    PhysicsWorld::Get().queriesHitTriggers = hit;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // The world stores which layers do collide, hence the negation here and in the getter below.
    PhysicsWorld::Get().SetLayersCollide(a, b, !ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // A layer outside 0 to 31 is reported as not ignored. GetLayerCollisionMask clamps instead, so
    // layer 40 there answers for layer 31.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !PhysicsWorld::Get().LayersCollide(a, b);
}
int Physics::GetLayerCollisionMask(int layer) {
    return static_cast<int>(PhysicsWorld::Get().LayerMask(std::clamp(layer, 0, 31)));
}
void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    PhysicsWorld::Get().SetIgnorePair(a, b, ignore);
}

// Entries are handled independently: an absent key leaves its setting alone, and a bad one is
// logged and makes the answer false while the others still apply.
bool Physics::ApplySettings(const Json& s) {
    PhysicsWorld& w = PhysicsWorld::Get();
    if (!s.is_object()) {
        Log::Error("physics settings: expected an object; keeping the defaults");
        return false;
    }
    bool ok = true;
    if (auto it = s.find("gravity"); it != s.end()) {
        Vec3 g;
        std::string error;
        // Reads into a local, so a list that fails partway never reaches the world's gravity.
        // Passing &g.x with 3 relies on x, y and z lying next to each other.
        if (ReadFloats(*it, &g.x, 3, error)) {
            w.SetGravity(g);
        } else {
            Log::Error("physics settings: gravity: ", error, "; keeping ", w.gravity().y);
            ok = false;
        }
    }
    if (auto it = s.find("queriesHitTriggers"); it != s.end()) {
        if (it->is_boolean()) {
            w.queriesHitTriggers = it->get<bool>();
        } else {
            Log::Error("physics settings: queriesHitTriggers: expected a bool");
            ok = false;
        }
    }
    if (auto it = s.find("ignore"); it != s.end()) {
        // Turns a JSON value into a layer number: 9 gives 9, while 32, 2.5 or true give -1.
        // Strings are looked up by name.
        auto layerOf = [](const Json& j) {
            if (j.is_number_integer()) {
                int n = j.get<int>();
                return n >= 0 && n < 32 ? n : -1;
            }
            return j.is_string() ? Layers::NameToLayer(j.get<std::string>()) : -1;
        };
        if (!it->is_array()) {
            Log::Error("physics settings: ignore: expected a list of layer pairs");
            ok = false;
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const Json& pair = (*it)[i];
                // Shape and size are checked before indexing, because reading a missing element of
                // a const JSON array is undefined.
                int a = pair.is_array() && pair.size() == 2 ? layerOf(pair[0]) : -1;
                int b = pair.is_array() && pair.size() == 2 ? layerOf(pair[1]) : -1;
                if (a < 0 || b < 0) {
                    Log::Error("physics settings: ignore[", i, "]: expected two known layers, got ",
                               pair.dump());
                    ok = false;
                    continue;
                }
                // Only ever switches a pair off. Pairs ignored earlier stay ignored, and for that
                // reason LoadSettings resets before a repeat load.
                w.SetLayersCollide(a, b, false);
            }
        }
    }
    return ok;
}

void Physics::LoadSettings() {
    PhysicsWorld& w = PhysicsWorld::Get();
    if (w.settingsLoaded) w.ResetSettings();
    // Set before anything is read, so a load that finds no file or fails still counts, and the
    // next one resets first. loadedSettings is then an empty object, which changes nothing when
    // applied.
    w.settingsLoaded = true;
    w.loadedSettings() = Json::object();
    if (!Content::Locate("physics")) return;
    std::string error;
    auto j = Content::ReadJson("physics", error);
    if (!j) {
        Log::Error("physics settings: ", error, "; every layer collides with every layer");
        return;
    }
    // Keeps the JSON as read, even if ApplySettings goes on to reject some of its entries.
    w.loadedSettings() = *j;
    ApplySettings(*j);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Get().SyncAll();
}
void Physics::Simulate(float step) {
    PhysicsWorld::Get().Step(step);
}

// ---------------------------------------------------------------- rays

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // Still searches for the closest hit and then discards it; the search does not end at the
    // first collider found.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    RayWalk walk;
    walk.mask = static_cast<uint32_t>(layerMask);
    walk.triggers = HitsTriggers(triggers);
    walk.Run(origin, direction, maxDistance);
    // On a miss the caller's hit is left as it was.
    if (walk.found) hit = walk.best;
    return walk.found;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    RayWalk walk;
    walk.closest = false;
    walk.all = &out;
    walk.mask = static_cast<uint32_t>(layerMask);
    walk.triggers = HitsTriggers(triggers);
    walk.Run(origin, direction, maxDistance);
    // Candidates arrive in walk order, so they are sorted by creation, not by distance: serial 3
    // at distance 9 comes before serial 7 at distance 2.
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.collider->serial() != b.collider->serial() ? a.collider->serial() < b.collider->serial()
                                                            : a.distance < b.distance;
    });
    return out;
}

int Physics::RaycastNonAlloc(const Vec3& origin, const Vec3& direction, std::span<RaycastHit> results,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    RayWalk walk;
    walk.closest = false;
    walk.buffer = results;
    walk.mask = static_cast<uint32_t>(layerMask);
    walk.triggers = HitsTriggers(triggers);
    walk.Run(origin, direction, maxDistance);
    // Only the first count entries hold hits from this call; those beyond are not written.
    return walk.count;
}

int Physics::RaycastFan(const Vec3& origin, std::span<const Vec3> directions, std::span<RaycastHit> hits,
                        float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    const size_t n = std::min(directions.size(), hits.size());
    // Cleared before any early return, so a ray that misses or is never cast leaves a null
    // collider.
    for (size_t i = 0; i < n; ++i)
        hits[i] = RaycastHit{};
    const float maxT = std::min(maxDistance, kLongestRay);
    if (n == 0 || !(maxT >= 0)) return 0;
    PhysicsWorld& w = PhysicsWorld::Get();
    w.EnsureSynced();
    const uint32_t mask = static_cast<uint32_t>(layerMask);
    const bool hitTriggers = HitsTriggers(triggers);
    // The box round the whole fan, and what lies in it.
    Vec3 mn = origin, mx = origin;
    for (size_t i = 0; i < n; ++i) {
        const Vec3 end = origin + math::Normalized(directions[i]) * maxT;
        mn = glm::min(mn, end);
        mx = glm::max(mx, end);
    }
    // Borrowed from the world so that its capacity carries over between calls. Old contents mean
    // nothing, hence the clear.
    std::vector<Collider*>& near = w.queryScratch();
    near.clear();
    // The && skips the grid altogether for rays that are too long. If gathered is false, near is
    // not used and each ray runs by itself.
    const bool gathered = maxT <= kLongestGridRay && w.grid().Box(mn, mx, [&](Collider& c) {
        const WorldShape& s = c.worldShape();
        if (!Selected(c, mask, hitTriggers)) return;
        if (glm::any(glm::lessThan(s.aabbMax, mn)) || glm::any(glm::lessThan(mx, s.aabbMin))) return;
        near.push_back(&c);
    });
    int count = 0;
    for (size_t i = 0; i < n; ++i) {
        RayWalk walk;
        walk.mask = mask;
        walk.triggers = hitTriggers;
        if (!gathered) {
            walk.Run(origin, directions[i], maxDistance);  // too big a fan for the grid: one by one
        } else {
            // Repeats the setup Run would do, minus the sync and Bullet's fields, which Visit does
            // not need. Visit settles equal distances by serial, so the order of near does not
            // affect the answer.
            walk.origin = origin;
            walk.dir = math::Normalized(directions[i]);
            walk.maxT = maxT;
            if (glm::dot(walk.dir, walk.dir) == 0) continue;
            for (int k = 0; k < 3; ++k)
                walk.invDir[k] = walk.dir[k] == 0 ? math::kInfinity : 1.f / walk.dir[k];
            for (Collider* c : near)
                walk.Visit(*c);
        }
        if (walk.found) {
            hits[i] = walk.best;
            ++count;
        }
    }
    return count;
}

bool Physics::Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    // Run normalises the direction, so the length is passed separately: from (0,0,0) to (3,0,4) is
    // a ray of length 5 along (0.6, 0, 0.8). Equal end points give no direction and so no hit.
    return Raycast(start, end - start, hit, glm::length(end - start), layerMask, triggers);
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    RayWalk walk;
    // A negative radius becomes 0, which makes this an ordinary raycast. Run picks its route by
    // the radius, so it is set beforehand.
    walk.radius = std::max(0.f, radius);
    walk.mask = static_cast<uint32_t>(layerMask);
    walk.triggers = HitsTriggers(triggers);
    walk.Run(origin, direction, maxDistance);
    if (walk.found) hit = walk.best;
    return walk.found;
}

int Physics::SphereCastNonAlloc(const Vec3& origin, float radius, const Vec3& direction,
                                std::span<RaycastHit> results, float maxDistance, int layerMask,
                                QueryTriggerInteraction triggers) {
    RayWalk walk;
    // Keeps one hit for each collider the sphere would meet on its way, as if the others were not
    // there; nothing blocks the sweep.
    walk.closest = false;
    walk.buffer = results;
    walk.radius = std::max(0.f, radius);
    walk.mask = static_cast<uint32_t>(layerMask);
    walk.triggers = HitsTriggers(triggers);
    walk.Run(origin, direction, maxDistance);
    return walk.count;
}

// ---------------------------------------------------------------- overlaps

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    SphereWalk walk;
    walk.all = &out;
    walk.mask = static_cast<uint32_t>(layerMask);
    walk.triggers = HitsTriggers(triggers);
    walk.Run(center, radius);
    // Sorting makes the order independent of whether the grid or the broadphase supplied the
    // colliders.
    std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->serial() < b->serial(); });
    return out;
}

int Physics::OverlapSphereNonAlloc(const Vec3& center, float radius, std::span<Collider*> results,
                                   int layerMask, QueryTriggerInteraction triggers) {
    SphereWalk walk;
    walk.buffer = results;
    walk.mask = static_cast<uint32_t>(layerMask);
    walk.triggers = HitsTriggers(triggers);
    walk.Run(center, radius);
    return walk.count;
}

bool Physics::CheckSphere(const Vec3& center, float radius, int layerMask, QueryTriggerInteraction triggers) {
    SphereWalk walk;
    // With neither all nor buffer set, the walk records only any.
    walk.stopAtFirst = true;
    walk.mask = static_cast<uint32_t>(layerMask);
    walk.triggers = HitsTriggers(triggers);
    walk.Run(center, radius);
    return walk.any;
}

// ---------------------------------------------------------------- one collider

bool Collider::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance) const {
    // Tests this collider alone, with no layer mask or trigger filter, so a trigger or a collider
    // on an ignored layer can be hit. On any false return hit is left untouched.
    if (!inWorld_) return false;
    if (PhysicsWorld* w = PhysicsWorld::IfExists()) w->EnsureSynced();
    Vec3 d = math::Normalized(direction);
    if (glm::dot(d, d) == 0) return false;
    float t;
    Vec3 n;
    if (!CastCollider(*this, active_, origin, d, std::min(maxDistance, kLongestRay), 0, t, n)) return false;
    // The record holds a non-const pointer, while this method is const.
    hit.collider = const_cast<Collider*>(this);
    hit.distance = t;
    hit.normal = n;
    hit.point = origin + d * t;
    hit.rigidbody = body_;
    return true;
}

}  // namespace engine
