#include <algorithm>
#include <cmath>
#include <string>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

class HitLog : public Component {
  public:
    int hits = 0;
    ControllerColliderHit pushed;  // the last hit with a body
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        ++hits;
        // Hits on colliders without a body are counted but not kept, so they cannot overwrite the
        // stored one.
        if (!hit.rigidbody) return;
        pushed = hit;
        // VelocityChange ignores mass: each hit adds 2 m/s along the move, whatever the crate
        // weighs.
        hit.rigidbody->AddForce(hit.moveDirection * 2.f, ForceMode::VelocityChange);
    }
};

class CharacterControllerTest : public PhysicsTest {
  protected:
    // With a height of 2 and the centre 1 m up, the object's position is at the capsule's feet, so
    // tests can compare its y directly with the ground's height.
    CharacterController* Player(const Vec3& at) {
        auto* cc = Object("Player", at)->AddComponent<CharacterController>();
        cc->setHeight(2);
        cc->setRadius(0.5f);
        cc->setCenter({0, 1, 0});
        return cc;
    }
    // Walks `frames` frames at `speed` along `dir`, falling under gravity as the game does.
    void Walk(CharacterController* cc, const Vec3& dir, float speed, int frames) {
        for (int i = 0; i < frames; ++i) {
            // Move takes a distance, not a velocity, hence the division by 60. The constant 2 m/s
            // downward presses the player to the ground each frame; it does not build up like a
            // real fall.
            cc->Move(dir * (speed / 60.f) + Vec3(0, -2.f / 60, 0));
            Step();
        }
    }
    // A ramp rising along +x from x = 0 at `degrees`.
    void Ramp(float degrees) {
        float length = 10;
        auto* ramp = Box("Ramp", {0, 0, 0}, {length, 0.2f, 6});
        float a = degrees * math::kDeg2Rad;
        ramp->transform()->setRotation(math::AngleAxis(degrees, {0, 0, 1}));
        // The box turns about its middle, so that is moved half a length up the slope to keep the
        // low end near x = 0. At 30 degrees it lands at about (4.33, 2.4), the 0.1 being half the
        // slab's thickness.
        ramp->transform()->setPosition({std::cos(a) * length / 2, std::sin(a) * length / 2 - 0.1f, 0});
    }
};

TEST_F(CharacterControllerTest, GroundedOnAFloorNotInTheAir) {
    Floor();
    auto* cc = Player({0, 0.01f, 0});
    uint32_t flags = cc->Move({0, -0.1f, 0});
    EXPECT_TRUE(flags & kCollisionBelow);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->transform()->position().y, 0, 0.01f);
    // Standing still on the floor still counts as grounded.
    cc->Move({0, 0, 0});
    EXPECT_TRUE(cc->isGrounded());

    auto* flier = Player({5, 3, 0});
    flier->Move({0, -0.1f, 0});
    EXPECT_FALSE(flier->isGrounded());
    EXPECT_NEAR(flier->transform()->position().y, 2.9f, 1e-4f);  // the move took effect at once
    // From 2.9 this would end at -2.1; the floor must stop even one long move.
    flier->Move({0, -5, 0});
    EXPECT_TRUE(flier->isGrounded());
    EXPECT_NEAR(flier->transform()->position().y, 0, 0.01f);
}

TEST_F(CharacterControllerTest, ClimbsAStepOfThreeTenths) {
    Floor();
    Box("Step", {3, 0.15f, 0}, {2, 0.3f, 4});
    auto* cc = Player({0, 0, 0});
    // One second at 3 m/s ends near x = 3, still on the step, which spans x from 2 to 4.
    Walk(cc, {1, 0, 0}, 3, 60);
    EXPECT_GT(cc->transform()->position().x, 2.5f);
    EXPECT_NEAR(cc->transform()->position().y, 0.3f, 0.02f);
    EXPECT_TRUE(cc->isGrounded());

    // A step taller than the offset blocks.
    auto* other = Player({0, 0, 10});
    Box("Ledge", {3, 0.3f, 10}, {2, 0.6f, 4});
    Walk(other, {1, 0, 0}, 3, 60);
    // The ledge's face is at x = 2, so a radius of 0.5 stops the centre near 1.5.
    EXPECT_LT(other->transform()->position().x, 1.6f);
    EXPECT_NEAR(other->transform()->position().y, 0, 0.02f);
    EXPECT_TRUE(other->collisionFlags() & kCollisionSides);
}

TEST_F(CharacterControllerTest, SlidesAlongAWall) {
    Floor();
    Box("Wall", {2, 2, 0}, {1, 4, 20});  // its face is at x = 1.5
    auto* cc = Player({0, 0, 0});
    Vec3 dir = glm::normalize(Vec3(1, 0, 1));
    // The normalized direction gives about 2.83 m along each axis in one second. The wall takes
    // the x part beyond 1.0, while z should keep most of its own.
    Walk(cc, dir, 4, 60);
    Vec3 p = cc->transform()->position();
    EXPECT_NEAR(p.x, 1.0f, 0.05f);  // against the wall, radius 0.5
    EXPECT_GT(p.z, 2.f);            // kept going along it
    EXPECT_TRUE(cc->collisionFlags() & kCollisionSides);
}

// Bullet's bounds of what moved are brought up to date only when something reads them: a
// wall moved between steps must stop the controller where it now stands.
TEST_F(CharacterControllerTest, AWallMovedBetweenStepsBlocksWhereItNowStands) {
    Floor();
    for (bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic ? "a kinematic body" : "a plain collider");
        const float z = kinematic ? 10.f : -10.f;
        auto* wall = Box(kinematic ? "Body" : "Wall", {15, 2, z}, {1, 4, 4});
        if (kinematic) wall->gameObject()->AddComponent<Rigidbody>()->setIsKinematic(true);
        auto* cc = Player({0, 0, z});
        Step();
        wall->transform()->setPosition({2, 2, z});  // its face now at x = 1.5
        Physics::SyncTransforms();
        cc->Move({3, 0, 0});
        EXPECT_NEAR(cc->transform()->position().x, 1.0f, 0.05f);
        EXPECT_TRUE(cc->collisionFlags() & kCollisionSides);
    }
}

TEST_F(CharacterControllerTest, SlopesBelowTheLimitAreWalkedAboveItStop) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (Case c : {Case{30, true}, Case{60, false}}) {
        SCOPED_TRACE(c.degrees);
        ResetWorld();
        Floor();
        Ramp(c.degrees);
        auto* cc = Player({-2, 0, 0});
        cc->setSlopeLimit(45);
        Walk(cc, {1, 0, 0}, 3, 150);
        Vec3 p = cc->transform()->position();
        if (c.climbs) {
            EXPECT_GT(p.x, 3.f);
            EXPECT_GT(p.y, 1.5f);
        } else {
            EXPECT_LT(p.x, 0.5f);
            EXPECT_LT(p.y, 0.5f);
        }
    }
}

TEST_F(CharacterControllerTest, HitCallbackReportsThePushedRigidbody) {
    Floor();
    auto* crate = Box("Crate", {2, 0.5f, 0}, {1, 1, 1});
    auto* rb = crate->gameObject()->AddComponent<Rigidbody>();
    auto* cc = Player({0, 0, 0});
    auto* log = cc->gameObject()->AddComponent<HitLog>();
    // The gap to the crate's face is 1 m and each frame covers 0.05 m, so contact comes after
    // about 20 of the 30 frames.
    Walk(cc, {1, 0, 0}, 3, 30);
    EXPECT_GT(log->hits, 0);
    EXPECT_EQ(log->pushed.rigidbody, rb);
    EXPECT_EQ(log->pushed.collider, crate);
    EXPECT_EQ(log->pushed.gameObject, crate->gameObject());
    EXPECT_EQ(log->pushed.controller, cc);
    // The requested move also points down, so a value this close to 1 means that the sideways part
    // is reported by itself, at unit length.
    EXPECT_NEAR(log->pushed.moveDirection.x, 1.f, 1e-3f);
    EXPECT_LT(log->pushed.normal.x, -0.5f);
    EXPECT_GT(crate->transform()->position().x, 2.2f);  // the handler pushed it
}

TEST_F(CharacterControllerTest, TransformMovesTheCapsuleAndDisabledMeansNoCollision) {
    auto* cc = Player({0, 0, 0});
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 1, 0}, {1, 0, 0}, hit, 10));
    EXPECT_EQ(hit.collider, cc);
    cc->transform()->setPosition({0, 0, 5});
    // Carries the new position to the physics side without stepping, so the ray at z = 0 must
    // miss.
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast({-5, 1, 0}, {1, 0, 0}, hit, 10));
    // A move right after setting the transform starts from the new place.
    cc->Move({1, 0, 0});
    EXPECT_NEAR(cc->transform()->position().x, 1, 1e-4f);
    EXPECT_NEAR(cc->transform()->position().z, 5, 1e-4f);
    EXPECT_GT(cc->velocity().x, 1.f);

    cc->setEnabled(false);
    // No step or sync comes between, so disabling has to reach queries at once.
    EXPECT_FALSE(Physics::Raycast({-5, 1, 5}, {1, 0, 0}, hit, 10));
    EXPECT_EQ(cc->Move({1, 0, 0}), kCollisionNone);
    EXPECT_NEAR(cc->transform()->position().x, 1, 1e-4f);
    cc->setEnabled(true);
    EXPECT_TRUE(Physics::Raycast({-5, 1, 5}, {1, 0, 0}, hit, 10));
}

}  // namespace

namespace {

// A character's own body parts (a ragdoll's colliders under it) overlap its capsule: a standing
// move leaves it where it is, and a walk is not held back by them; someone else's body does push.
TEST_F(CharacterControllerTest, ItsOwnBodyPartsNeitherPushNorBlockIt) {
    Floor();
    auto* cc = Player({0, 0, 0});
    for (const Vec3& at : {Vec3(0, 1, 0), Vec3(0.4f, 1.2f, 0), Vec3(-0.4f, 1.2f, 0)}) {
        auto* part = Object("Part", at)->AddComponent<BoxCollider>();
        part->setSize({0.3f, 0.8f, 0.3f});
        part->transform()->SetParent(cc->transform(), true);
    }
    Step();
    cc->Move({0, 0, 0});
    EXPECT_NEAR(glm::length(cc->transform()->position()), 0.f, 1e-3f) << "a zero move stays put";
    Walk(cc, {1, 0, 0}, 3.f, 60);
    EXPECT_NEAR(cc->transform()->position().x, 3.f, 0.1f);

    auto* other =
        Object("Other", cc->transform()->position() + Vec3(0, 1, 0.3f))->AddComponent<BoxCollider>();
    other->setSize({0.3f, 0.8f, 0.3f});
    Step();
    const Vec3 before = cc->transform()->position();
    cc->Move({0, 0, 0});
    EXPECT_GT(glm::length(cc->transform()->position() - before), 0.05f) << "a stranger's collider pushes";
}

}  // namespace

// Another character's capsule, carried into the player by its transform (as a bot's agent
// carries it), shoves the player out of the way but never into or through the walls behind,
// also where two wall boxes meet: end to end in one straight wall, or at a corner.
TEST_F(CharacterControllerTest, ACapsuleCarriedIntoThePlayerNeverShovesItIntoTheWalls) {
    struct Case {
        const char* what;
        Vec3 from, along;  // where the shover starts, and which way it is carried
    };
    const Case cases[] = {
        {"straight at a seam", {0, 0, -2}, {0, 0, 1}},
        {"aslant at a seam", {-1.5f, 0, -1.5f}, glm::normalize(Vec3(1, 0, 1))},
        {"into a corner", {-1.5f, 0, -1.5f}, glm::normalize(Vec3(1, 0, 1))},
    };
    Floor();
    float x0 = -12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec3 o(x0, 0, 0);
        x0 += 12;
        const bool corner = std::string(c.what) == "into a corner";
        // Faces at z = 0.5 (and at x = 0.5 for the corner), split at x = 0 in the straight wall.
        Box("WallWest", o + Vec3(-2.5f, 2, 1), {5, 4, 1});
        if (corner)
            Box("WallEast", o + Vec3(1, 2, -2), {1, 4, 5});
        else
            Box("WallEast", o + Vec3(2.5f, 2, 1), {5, 4, 1});
        auto* player = Player(o + (corner ? Vec3(-0.1f, 0, -0.1f) : Vec3(0, 0, -0.1f)));
        auto* shover = Player(o + c.from);
        shover->gameObject()->setName("Shover");
        Step();
        // How far the player's centre got past where its capsule touches a wall.
        float deepest = -1;
        for (int i = 0; i < 60; ++i) {
            // Carried up to the walls, never into them, as an agent walks up to its mesh's edge.
            Vec3 at = shover->transform()->position() - o + c.along * (6.f / 60);
            at.z = std::min(at.z, 0.f);
            if (corner) at.x = std::min(at.x, 0.f);
            shover->transform()->setPosition(o + at);
            Step();
            player->Move(Vec3(0, -2.f / 60, 0));
            const Vec3 p = player->transform()->position() - o;
            deepest = std::max({deepest, p.z, corner ? p.x : -1.f});
        }
        EXPECT_LE(deepest, 0.02f);
        // Out of the shover's way, along the walls.
        Vec3 apart = player->transform()->position() - shover->transform()->position();
        apart.y = 0;
        EXPECT_GT(glm::length(apart), 0.95f);
    }
}
