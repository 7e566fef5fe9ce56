/*
 * Checks what rays, sphere casts, overlaps and fans report about small scenes whose answers can be
 * worked out by hand, then checks the same queries on a crowded pseudo-random scene against a loop
 * over every collider. Tests build colliders with the fixture's helpers, query through the static
 * Physics functions and compare colliders by pointer. A collider that has been moved, turned or
 * scaled needs a Step or Physics::SyncTransforms before the next query, while layer and enabled
 * changes are queried straight away. Closest-hit queries pick by distance, whereas those that
 * return several results keep creation order.
 */
#include <array>

#include "PhysicsFixture.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/Layers.h"

using namespace engine;

namespace {

// A layer other than 0 and the ignore-raycast layer, so that only an explicit mask decides whether
// it is hit.
constexpr int kEnemy = 9;

class QueriesTest : public PhysicsTest {};

// One row of the filter table: a single target, the filter passed to the query, and whether the
// target should be found.
struct MaskCase {
    const char* name;
    int layer;     // layer of the only target
    bool trigger;  // is the target a trigger
    bool useMask;  // pass `mask`, or call without one
    int mask;
    QueryTriggerInteraction triggers;
    bool hit;
};

// Runs each row through Raycast, RaycastAll and RaycastFan, which must agree on the filter. The
// target's front face is at z = 4.5, well within the reach of 10, so a miss can only come from the
// layer mask or the trigger rule.
TEST_F(QueriesTest, RayMasksLayerTwoAndTriggers) {
    const MaskCase cases[] = {
        {"default layer, no mask", 0, false, false, 0, QueryTriggerInteraction::UseGlobal, true},
        {"layer 2, no mask", Layers::kIgnoreRaycast, false, false, 0, QueryTriggerInteraction::UseGlobal,
         false},
        {"layer 2, mask names it", Layers::kIgnoreRaycast, false, true, 1 << Layers::kIgnoreRaycast,
         QueryTriggerInteraction::UseGlobal, true},
        {"layer 2, all layers", Layers::kIgnoreRaycast, false, true, Physics::kAllLayers,
         QueryTriggerInteraction::UseGlobal, true},
        {"enemy, mask without it", kEnemy, false, true, 1 << 0, QueryTriggerInteraction::UseGlobal, false},
        {"enemy, mask with it", kEnemy, false, true, (1 << 0) | (1 << kEnemy),
         QueryTriggerInteraction::UseGlobal, true},
        {"trigger, default switch", 0, true, false, 0, QueryTriggerInteraction::UseGlobal, true},
        {"trigger, ignored", 0, true, true, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore,
         false},
        {"trigger, collide", 0, true, true, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Collide,
         true},
        {"solid, triggers ignored", 0, false, true, Physics::kDefaultRaycastLayers,
         QueryTriggerInteraction::Ignore, true},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs an empty world, or the target of an earlier row would still be there to
        // answer the ray.
        ResetWorld();
        auto* target = Box("Target", {0, 0, 5}, {1, 1, 1}, c.layer);
        target->setIsTrigger(c.trigger);
        RaycastHit hit;
        // The call without a mask exercises the default arguments. Rows that take this path hold
        // UseGlobal, so the explicit arguments given to RaycastAll and RaycastFan below ask for
        // the same filter.
        bool got = c.useMask ? Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10, c.mask, c.triggers)
                             : Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10);
        EXPECT_EQ(got, c.hit);
        EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 10,
                                      c.useMask ? c.mask : Physics::kDefaultRaycastLayers, c.triggers)
                      .size(),
                  c.hit ? 1u : 0u);
        // The fan writes one result per direction, so both arrays have the same length, and it
        // returns how many directions hit: 1 or 0 here.
        const Vec3 fan[1] = {{0, 0, 1}};
        RaycastHit fanHit[1];
        EXPECT_EQ(Physics::RaycastFan({0, 0, 0}, fan, fanHit, 10,
                                      c.useMask ? c.mask : Physics::kDefaultRaycastLayers, c.triggers),
                  c.hit ? 1 : 0);
    }
}

// UseGlobal looks the switch up when the query runs, so the same call changes its answer once the
// switch is off. An explicit Collide overrides the switch.
TEST_F(QueriesTest, GlobalTriggerSwitchChangesTheDefault) {
    Box("Zone", {0, 0, 5}, {1, 1, 1})->setIsTrigger(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
    Physics::setQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Collide));
    // The sphere is centred on the zone, so only the switch can keep the overlap empty. This shows
    // that overlaps follow it as well as rays.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 1).size(), 0u);
}

// The farther box is created first, so a query that returned the first collider it met would fail.
// The sphere's near side is at 4 - 0.5 = 3.5, ahead of the box's face at 7.
TEST_F(QueriesTest, ClosestHitReportsWhatItHit) {
    Box("Far", {0, 0, 8}, {2, 2, 2});
    auto* near = Sphere("Near", {0, 0, 4}, 0.5f);
    auto* rb = near->gameObject()->AddComponent<Rigidbody>();
    rb->setIsKinematic(true);
    RaycastHit hit;
    // The direction has length 2 on purpose. The distance must still come out as 3.5 world units,
    // not 1.75 multiples of the direction.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, 20));
    EXPECT_EQ(hit.collider, near);
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.gameObject(), near->gameObject());
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 3.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);
    // Out of reach.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 3.4f));
}

// A ray that starts inside a collider passes out through it without a hit, which lets a character
// cast from its own centre without finding itself. The first ray therefore reports the wall behind
// the capsule.
TEST_F(QueriesTest, RayFromInsideAColliderMissesIt) {
    auto* own = Capsule("Player", {0, 1, 0}, 0.5f, 2);
    auto* wall = Box("Wall", {0, 1, 5}, {4, 4, 0.5f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1.5f, 0}, {0, 0, 1}, hit, 20));
    EXPECT_EQ(hit.collider, wall);
    // Straight up and down from inside: the capsule's own caps are not hit either.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 1, 0}, hit, 20));
    // Nothing else lies above or below the capsule, so a hit in either direction could only be its
    // own surface seen from within.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, -1, 0}, hit, 20));
    // From outside it is hit.
    ASSERT_TRUE(Physics::Raycast({0, 1, -3}, {0, 0, 1}, hit, 20));
    // The same capsule answers a ray that starts outside, so the misses above come from the
    // starting point and not from a collider that cannot be hit.
    EXPECT_EQ(hit.collider, own);
    // The same holds for boxes, spheres and sphere casts.
    EXPECT_FALSE(Physics::Raycast({0, 1, 5}, {0, 0, 1}, hit, 20));
    auto* ball = Sphere("Ball", {10, 0, 0}, 1);
    EXPECT_FALSE(Physics::Raycast({10, 0, 0}, {1, 0, 0}, hit, 20));
    EXPECT_FALSE(Physics::SphereCast({10, 0, 0}, 0.2f, {1, 0, 0}, hit, 20));
    // The cast stops when the centres are 0.5 + 1 = 1.5 apart, at x = 8.5, so the swept sphere's
    // centre has travelled 2.5 from x = 6. The distance is that of the centre, not of the contact
    // point.
    ASSERT_TRUE(Physics::SphereCast({6, 0, 0}, 0.5f, {1, 0, 0}, hit, 20));
    EXPECT_EQ(hit.collider, ball);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
}

TEST_F(QueriesTest, BuffersNeverOverflowAndKeepCreationOrder) {
    // Created far to near, so creation order and distance order disagree.
    BoxCollider* boxes[5];
    // Places the boxes at z = 10, 9, 8, 7 and 6, so boxes[0] is the farthest and boxes[4] the
    // nearest.
    for (int i = 0; i < 5; ++i)
        boxes[i] = Box("Box" + std::to_string(i), {0, 0, 10.f - i}, {0.5f, 0.5f, 0.5f});

    std::array<RaycastHit, 4> storage{};
    Collider* sentinel = boxes[4];
    // The fourth slot lies outside the span handed over, so its marker reveals a write past the
    // end without leaving the array.
    storage[3].collider = sentinel;
    // Five boxes are on the ray but only three fit. The return value is the number written, not
    // the number found, and what is kept is the first three created, not the nearest three.
    int n = Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, std::span(storage).first(3), 20);
    ASSERT_EQ(n, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(storage[i].collider, boxes[i]) << i;
    EXPECT_EQ(storage[3].collider, sentinel);  // past the span: untouched
    EXPECT_NEAR(storage[0].distance, 9.75f, 1e-4f);

    std::array<RaycastHit, 8> roomy{};
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, roomy, 20), 5);
    // An empty span is valid input: nothing is written and the count is 0.
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, std::span<RaycastHit>(), 20), 0);
    auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 20);
    ASSERT_EQ(all.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(all[i].collider, boxes[i]);

    std::array<Collider*, 3> overlaps{};
    // The sphere reaches from z = 5.6 to 10.4 and touches all five boxes, so the three slots again
    // fill with the earliest created.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 8}, 2.4f, overlaps), 3);
    EXPECT_EQ(overlaps[0], boxes[0]);
    EXPECT_EQ(overlaps[1], boxes[1]);
    EXPECT_EQ(overlaps[2], boxes[2]);
    std::array<Collider*, 10> wide{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 8}, 2.4f, wide), 5);
    // Reaches only from 7.9 to 8.1, which lies wholly inside boxes[2] (7.75 to 8.25). An overlap
    // therefore counts a sphere that is inside a solid, unlike a ray that starts there.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 8}, 0.1f, wide), 1);
    EXPECT_EQ(wide[0], boxes[2]);

    std::array<RaycastHit, 2> casts{};
    EXPECT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 0.3f, {0, 0, 1}, casts, 20), 2);
    EXPECT_EQ(casts[0].collider, boxes[0]);
    EXPECT_EQ(casts[1].collider, boxes[1]);
}

// The nearest points of the box and the ball are 2 from the origin and that of the capsule is 2.5.
// A radius of 1.9 touches none of them and 2.6 touches all three, in creation order.
TEST_F(QueriesTest, OverlapSphereTouchesEachShapeKind) {
    auto* box = Box("Box", {3, 0, 0}, {2, 2, 2});
    auto* ball = Sphere("Ball", {0, 3, 0}, 1);
    auto* pill = Capsule("Pill", {0, 0, 3}, 0.5f, 3);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.9f).size(), 0u);
    auto hits = Physics::OverlapSphere({0, 0, 0}, 2.6f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0], box);
    EXPECT_EQ(hits[1], ball);
    EXPECT_EQ(hits[2], pill);
    EXPECT_TRUE(Physics::CheckSphere({3, 0, 0}, 0.1f));
    // A rotated box: its corner reaches out along the diagonal.
    box->transform()->setRotation(math::Euler(0, 45, 0));
    // Pushes the new rotation to the physics side, since no Step runs between the edit and the
    // query. Turned by 45 degrees, the corner reaches x = 3 - 1.414 = 1.586, so the probe at 1.65
    // is inside. Unrotated, the face would be at x = 2, out of the probe's reach.
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::CheckSphere({3 - 1.35f, 0, 0}, 0.05f));
}

// Transform edits are picked up by the Step that follows them. The layer and enabled changes
// further down are tested without any step in between.
TEST_F(QueriesTest, MovedCollidersAndLayerChangesTakeEffectForTheNextQuery) {
    auto* door = Box("Door", {0, 0, 5}, {2, 2, 0.2f});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
    // At x = 5 the door spans 4 to 6, clear of the ray along x = 0.
    door->transform()->setPosition({5, 0, 5});  // a tween swings it open
    Step();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
    door->transform()->setPosition({0, 0, 5});
    Step();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
    door->gameObject()->setLayer(Layers::kIgnoreRaycast);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
    door->setEnabled(false);
    // The mask covers all layers, so the layer set above cannot be the reason for this miss; only
    // the disabled collider can.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, Physics::kAllLayers));
}

// The floor is a 10 x 10 square of two triangles, wound so that their normals point up.
TEST_F(QueriesTest, MeshCollidersAnswerRaysAndOverlaps) {
    auto* floor = Object("Level", {0, 0, 0})->AddComponent<MeshCollider>();
    floor->SetTriangles({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    // x equals z here, so the ray lands exactly on the diagonal shared by the two triangles. The
    // hit must not slip through the seam.
    ASSERT_TRUE(Physics::Raycast({1, 3, 1}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.collider, floor);
    EXPECT_NEAR(hit.distance, 3, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({7, 3, 1}, {0, -1, 0}, hit, 10));
    // The mesh is a sheet at y = 0, so a radius of 0.5 touches it from a height of 0.4 but not
    // from 0.6.
    EXPECT_TRUE(Physics::CheckSphere({0, 0.4f, 0}, 0.5f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0.6f, 0}, 0.5f));
    ASSERT_TRUE(Physics::SphereCast({0, 3, 0}, 0.5f, {0, -1, 0}, hit, 10));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    // Bad indices drop their triangle and are logged.
    floor->SetTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2, 0, 1, 7});
    EXPECT_EQ(floor->triangleCount(), 1);
}

// The box spans y = 0 to 2 and x = -1 to 1, which gives every expected value before the scaling.
TEST_F(QueriesTest, ColliderGeometryHelpers) {
    auto* box = Box("Box", {0, 1, 0}, {2, 2, 2});
    Bounds b = box->bounds();
    EXPECT_NEAR(b.center.y, 1, 1e-5f);
    EXPECT_NEAR(b.extents.x, 1, 1e-5f);
    Vec3 p = box->ClosestPointOnBounds({0, -10, 0});
    EXPECT_NEAR(p.y, 0, 1e-5f);
    EXPECT_NEAR(box->ClosestPoint({5, 1, 0}).x, 1, 1e-5f);
    RaycastHit hit;
    // Asks this one collider directly, without a search of the world. The brute-force test below
    // relies on the same call as its reference.
    EXPECT_TRUE(box->Raycast({-5, 1, 0}, {1, 0, 0}, hit, 10));
    EXPECT_NEAR(hit.point.x, -1, 1e-5f);
    // Size and scale multiply: half of 2 times 2 gives an extent of 2 along x. The sync is needed
    // before the bounds are read.
    box->transform()->setLocalScale({2, 1, 1});
    Physics::SyncTransforms();
    EXPECT_NEAR(box->bounds().extents.x, 2, 1e-5f);
}

}  // namespace

namespace {

// The cell walk must find exactly what testing every collider one by one finds.
TEST_F(QueriesTest, QueriesAgreeWithTestingEveryCollider) {
    // A fixed seed gives the same sequence of numbers on each run, so a failing ray index can be
    // looked at again. The generator relies on unsigned arithmetic wrapping around. The top 24
    // bits fit a float exactly, so the fraction taken from them stays below 1.
    uint32_t seed = 7;
    auto next = [&seed](float a, float b) {
        seed = seed * 1664525u + 1013904223u;
        return a + (b - a) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    // Holds the colliders in creation order, which the reference loops walk.
    std::vector<Collider*> all;
    all.push_back(Box("Floor", {0, -0.5f, 0}, {80, 1, 80}));  // spans many cells
    for (int i = 0; i < 60; ++i) {
        Vec3 p(next(-30, 30), next(0, 3), next(-30, 30));
        switch (i % 3) {
            case 0: {
                auto* b = Box("Box", p, {next(0.2f, 6), next(0.2f, 3), next(0.2f, 6)});
                b->transform()->setRotation(math::Euler(0, next(0, 90), 0));
                all.push_back(b);
                break;
            }
            case 1:
                all.push_back(Sphere("Ball", p, next(0.2f, 1.5f)));
                break;
            default:
                all.push_back(Capsule("Bot", p, next(0.2f, 0.6f), next(1, 2.5f)));
                break;
        }
    }
    // The boxes were rotated after they were created, so everything is synced once before the
    // first query.
    Physics::SyncTransforms();
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        Vec3 o(next(-35, 35), next(0.1f, 4), next(-35, 35));
        Vec3 d =
            i % 10 == 0 ? Vec3(0, -1, 0) : math::Normalized({next(-1, 1), next(-0.5f, 0.5f), next(-1, 1)});
        // Overrides both earlier choices, so ray 170, divisible by 10 and by 17, runs along x.
        // These axis-aligned rays have zero components, a case for the cell walk that random
        // directions would hardly ever give.
        if (i % 17 == 0) d = Vec3(1, 0, 0);
        float length = next(1, 40);
        float nearest = math::kInfinity;
        Collider* expected = nullptr;
        int crossing = 0;
        // The reference answer: each collider is tested alone, which gives both the nearest hit
        // and the number crossed. The strict comparison keeps the earlier created collider when
        // two distances are equal.
        for (Collider* c : all) {
            RaycastHit h;
            if (!c->Raycast(o, d, h, length)) continue;
            ++crossing;
            if (h.distance < nearest) nearest = h.distance, expected = c;
        }
        RaycastHit hit;
        bool got = Physics::Raycast(o, d, hit, length, Physics::kAllLayers);
        ASSERT_EQ(got, expected != nullptr) << "ray " << i;
        if (got) {
            ++hits;
            EXPECT_EQ(hit.collider, expected) << "ray " << i;
            EXPECT_NEAR(hit.distance, nearest, 1e-4f);
        }
        EXPECT_EQ(static_cast<int>(Physics::RaycastAll(o, d, length, Physics::kAllLayers).size()), crossing);

        // A fan round the same ray answers what one ray at a time answers, ray by ray.
        if (i % 4 == 0) {
            // Ray 8 uses the full random length and ray 4 a short one of 3, so fans are tried both
            // across many colliders and close to the origin.
            const float fanLength = i % 8 == 0 ? length : 3.f;
            Vec3 fan[9];
            RaycastHit fanHits[9];
            // Nine directions wind round the main ray at steps of 0.7 radians, 5.6 in all and so
            // just short of a full turn, while the tilt climbs from -0.4 to 0.4 before the scaling
            // by 0.6.
            for (int k = 0; k < 9; ++k)
                fan[k] =
                    math::Normalized(d + Vec3(std::cos(k * 0.7f), 0.1f * (k - 4), std::sin(k * 0.7f)) * 0.6f);
            const int fanned = Physics::RaycastFan(o, fan, fanHits, fanLength, Physics::kAllLayers);
            int single = 0;
            for (int k = 0; k < 9; ++k) {
                RaycastHit one;
                const bool hitOne = Physics::Raycast(o, fan[k], one, fanLength, Physics::kAllLayers);
                single += hitOne ? 1 : 0;
                // Results stay in the slot of their direction, and a direction that misses must
                // leave a null collider there.
                ASSERT_EQ(fanHits[k].collider, hitOne ? one.collider : nullptr)
                    << "ray " << i << " fan " << k;
                if (hitOne) {
                    EXPECT_NEAR(fanHits[k].distance, one.distance, 1e-5f);
                }
            }
            EXPECT_EQ(fanned, single);
        }

        float r = next(0.1f, 6);
        int touching = 0;
        for (Collider* c : all) {
            Vec3 q = c->ClosestPoint(o);
            // Compares squared lengths, which avoids a root, and counts a collider that lies at
            // exactly the radius as touching.
            if (glm::dot(q - o, q - o) <= r * r) ++touching;
        }
        EXPECT_EQ(static_cast<int>(Physics::OverlapSphere(o, r, Physics::kAllLayers).size()), touching) << i;
    }
    // Without this, a scene in which nearly every ray missed would pass while comparing nothing.
    EXPECT_GT(hits, 100);  // the scene is busy enough to mean something

    // Moving across cells, and a ray too long for the grid.
    auto* mover = Sphere("Mover", {100, 1, 100}, 0.5f);
    // The mover stands outside the 80-wide floor, so no other collider can answer these rays.
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({100, 1, 90}, {0, 0, 1}, hit, 20));
    EXPECT_EQ(hit.collider, mover);
    mover->transform()->setPosition({-100, 1, -100});
    Physics::SyncTransforms();
    // The old place must be vacated: a stale cell entry would still offer the mover here.
    EXPECT_FALSE(Physics::Raycast({100, 1, 90}, {0, 0, 1}, hit, 20));
    ASSERT_TRUE(Physics::Raycast({-100, 1, -3000}, {0, 0, 1}, hit, 5000));
    EXPECT_EQ(hit.collider, mover);
    // Thrown far beyond the level, where the cells do not reach.
    mover->transform()->setPosition({5000, 1, 5000});
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({5000, 1, 4990}, {0, 0, 1}, hit, 20));
    EXPECT_EQ(hit.collider, mover);
    EXPECT_EQ(Physics::OverlapSphere({5000, 1, 5000}, 1).size(), 1u);
    // Brings it back over the level, so the change from out of reach to an ordinary cell is
    // covered too. The ray meets its top at y = 50.5.
    mover->transform()->setPosition({0, 50, 0});
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 60, 0}, {0, -1, 0}, hit, 20));
    EXPECT_EQ(hit.collider, mover);
}

}  // namespace
