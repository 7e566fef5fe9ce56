/*
 * Checks how bodies turn forces, gravity, drag and contacts into motion, and how the global
 * physics settings change that. Two clocks are used: Physics::Simulate(0.02f) runs one step of
 * known length, so a velocity can be compared with a formula, while Step runs whole world frames,
 * 30 of them making half a second, and also carries motion between body and transform. Settings
 * such as gravity and ignored layers are global and hold until the world is reset.
 */
#include <cmath>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

class RigidbodyTest : public PhysicsTest {
  protected:
    // Without gravity and with nothing to touch, the body's velocity changes only through what the
    // test does to it.
    Rigidbody* FreeBody(float mass) {
        auto* ball = Sphere("Ball", {0, 10, 0}, 0.5f);
        auto* rb = ball->gameObject()->AddComponent<Rigidbody>();
        rb->setMass(mass);
        rb->setUseGravity(false);
        return rb;
    }
};

// Force divides by mass and multiplies by time (0.1), Acceleration skips the mass (0.2), Impulse
// skips the time (5) and VelocityChange skips both (10). A mass of 2 keeps the four results
// distinct.
TEST_F(RigidbodyTest, ForceModesScaleByMassAndTime) {
    struct Case {
        ForceMode mode;
        float expected;  // speed after one step of 0.02 s, for 10 units on a mass of 2
    };
    const Case cases[] = {
        {ForceMode::Force, 10.f / 2 * 0.02f},
        {ForceMode::Acceleration, 10.f * 0.02f},
        {ForceMode::Impulse, 10.f / 2},
        {ForceMode::VelocityChange, 10.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        ResetWorld();
        Rigidbody* rb = FreeBody(2);
        rb->AddForce({10, 0, 0}, c.mode);
        Physics::Simulate(0.02f);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f);
        // Continuous forces last one step only.
        float v = rb->velocity().x;
        // No force is added before this second step, so the speed must stay as it was. A Force or
        // Acceleration left over from the first step would double it.
        Physics::Simulate(0.02f);
        EXPECT_NEAR(rb->velocity().x, v, 1e-4f);
    }
}

// Takes one crate through the three ways of moving: falling, kinematic and coasting. The order
// matters, as each part starts from where the last one left the crate.
TEST_F(RigidbodyTest, DynamicBodiesMoveTheirTransformKinematicOnesFollowIt) {
    Floor();
    auto* crate = Box("Crate", {0, 5, 0}, {1, 1, 1});
    auto* rb = crate->gameObject()->AddComponent<Rigidbody>();
    // Half a second of falling covers about 1.2 units, so the crate is still in the air and
    // between the two limits.
    Step(30);
    float y = crate->transform()->position().y;
    EXPECT_LT(y, 5.f);
    EXPECT_GT(y, 0.f);
    Step(120);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);  // resting on the floor

    // Kinematic: the transform leads, gravity does nothing, rays see it where it was put.
    rb->setIsKinematic(true);
    crate->transform()->setPosition({3, 4, 0});
    Step(10);
    EXPECT_NEAR(crate->transform()->position().y, 4.f, 1e-4f);
    EXPECT_NEAR(rb->position().x, 3.f, 1e-4f);
    // The crate's top is at 4.5, a distance of 5.5. The reach of 6 stops short of the floor, so
    // only the crate can give this hit.
    EXPECT_TRUE(Physics::Raycast({3, 10, 0}, {0, -1, 0}, 6.f));
    rb->MovePosition({6, 4, 0});  // seen at once, within the same frame
    EXPECT_TRUE(Physics::Raycast({6, 10, 0}, {0, -1, 0}, 6.f));
    EXPECT_FALSE(Physics::Raycast({3, 10, 0}, {0, -1, 0}, 6.f));
    rb->MovePosition({3, 4, 0});

    // Gravity off, velocity set: a straight line.
    rb->setIsKinematic(false);
    rb->setUseGravity(false);
    rb->setVelocity({1, 0, 0});
    Step(30);  // 0.5 s
    EXPECT_NEAR(crate->transform()->position().x, 3.5f, 0.03f);
    EXPECT_NEAR(crate->transform()->position().y, 4.f, 1e-3f);
}

// Each step divides the speed by 1 + 2 * 0.02 = 1.04, which leaves about 1.407 after 50 steps. The
// smooth decay 10 * e^-2, about 1.353, lies just outside the tolerance, so the test pins this
// per-step form.
TEST_F(RigidbodyTest, DragShrinksVelocityEachStep) {
    Rigidbody* rb = FreeBody(1);
    rb->setDrag(2);
    rb->setVelocity({10, 0, 0});
    for (int i = 0; i < 50; ++i)
        Physics::Simulate(0.02f);
    EXPECT_NEAR(rb->velocity().x, 10 * std::pow(1 / 1.04f, 50.f), 0.05f);
}

// Frames go on while scaled time stands still, so the ball must not move at all. With the scale
// back at 1, the same 30 frames drop it by more than a unit.
TEST_F(RigidbodyTest, TimeScaleZeroHoldsTheSimulation) {
    auto* ball = Sphere("Ball", {0, 10, 0}, 0.5f);
    ball->gameObject()->AddComponent<Rigidbody>();
    Time::setTimeScale(0);
    Step(30);
    EXPECT_FLOAT_EQ(ball->transform()->position().y, 10.f);
    Time::setTimeScale(1);
    Step(30);
    EXPECT_LT(ball->transform()->position().y, 9.f);
}

TEST_F(RigidbodyTest, GravityCanBeReadAndSet) {
    EXPECT_NEAR(Physics::gravity().y, -9.81f, 1e-5f);
    Rigidbody* rb = FreeBody(1);
    rb->setUseGravity(true);
    // One step then adds -20 * 0.02 = -0.4 to the vertical speed.
    Physics::setGravity({0, -20, 0});
    Physics::Simulate(0.02f);
    EXPECT_NEAR(rb->velocity().y, -0.4f, 1e-3f);
    Physics::setGravity({0, 0, 0});
    rb->setVelocity({0, 0, 0});
    Physics::Simulate(0.02f);
    EXPECT_NEAR(rb->velocity().y, 0, 1e-5f);
    World::Get().Reset();
    EXPECT_NEAR(Physics::gravity().y, -9.81f, 1e-5f);  // reset restores the settings
}

TEST_F(RigidbodyTest, FrozenRotationExplosionAndSleep) {
    Floor();
    auto* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    auto* rb = crate->gameObject()->AddComponent<Rigidbody>();
    rb->setFreezeRotation(true);
    // The push acts 0.5 above the crate's centre, so it has a lever arm. With rotation frozen it
    // must give forward speed and no spin.
    rb->AddForceAtPosition({0, 0, 5}, {0, 1, 0}, ForceMode::Impulse);  // would tip it over
    Step(5);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 0, 1e-4f);
    EXPECT_GT(rb->velocity().z, 0.5f);

    auto* other = Sphere("Other", {3, 0.5f, 0}, 0.5f);
    auto* orb = other->gameObject()->AddComponent<Rigidbody>();
    auto* far = Sphere("Far", {15, 0.5f, 0}, 0.5f);
    auto* frb = far->gameObject()->AddComponent<Rigidbody>();
    // Both bodies get the same blast at x = 1 with radius 5. The orb is 2 away and is thrown along
    // +x, while the far ball is 14 away and must get exactly nothing. The speeds are read without
    // a step in between, so an impulse has to act at once.
    orb->AddExplosionForce(10, {1, 0.5f, 0}, 5, 0, ForceMode::Impulse);
    frb->AddExplosionForce(10, {1, 0.5f, 0}, 5, 0, ForceMode::Impulse);
    EXPECT_GT(orb->velocity().x, 1.f);
    EXPECT_EQ(frb->velocity().x, 0.f);

    orb->Sleep();
    EXPECT_TRUE(orb->IsSleeping());
    orb->WakeUp();
    EXPECT_FALSE(orb->IsSleeping());
    Step(400);  // everything settles and sleeps
    EXPECT_TRUE(frb->IsSleeping());
}

// Three crates fall side by side, too far apart to touch. A has its own collisions off, B is on an
// ignored layer, and C is an ordinary crate which shows that the floor still holds.
TEST_F(RigidbodyTest, DetectCollisionsOffAndIgnoredLayersFallThrough) {
    Floor();
    auto* a = Box("A", {0, 2, 0}, {1, 1, 1});
    auto* ra = a->gameObject()->AddComponent<Rigidbody>();
    ra->setDetectCollisions(false);
    auto* b = Box("B", {3, 2, 0}, {1, 1, 1}, 9);
    b->gameObject()->AddComponent<Rigidbody>();
    ASSERT_TRUE(Physics::ApplySettings(Json::parse(R"({"ignore": [[0, 9]]})")));
    // The setting names the pair as 0 and 9 and is read back as 9 and 0, so the rule has to work
    // in both orders.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 0));
    auto* c = Box("C", {-3, 2, 0}, {1, 1, 1});
    c->gameObject()->AddComponent<Rigidbody>();
    Step(90);
    EXPECT_LT(a->transform()->position().y, -1.f);
    EXPECT_LT(b->transform()->position().y, -1.f);
    EXPECT_NEAR(c->transform()->position().y, 0.5f, 0.05f);
}

// While nothing in the world is dynamic, kinematic moves form no pairs; what they moved to must
// still be met (and what they left must not hold on) once a body falls.
TEST_F(RigidbodyTest, KinematicMovesWhileNothingIsDynamicCountOnceABodyFalls) {
    auto* platform = Box("Platform", {10, 0, 0}, {2, 0.2f, 2});
    platform->gameObject()->AddComponent<Rigidbody>()->setIsKinematic(true);
    auto* crate = Box("Crate", {0, 1, 0}, {1, 1, 1});
    auto* rb = crate->gameObject()->AddComponent<Rigidbody>();
    rb->setIsKinematic(true);
    // Moves in 20 even steps, for example 10 to 0 in steps of 0.5, with a frame after each, so the
    // physics sees every position on the way. The last step lands exactly on the target.
    auto slide = [&](float from, float to) {
        for (int i = 1; i <= 20; ++i) {
            platform->transform()->setPosition({from + (to - from) * static_cast<float>(i) / 20, 0, 0});
            Step();
        }
    };
    // The platform's top is at 0.1 and the crate's bottom at 0.5, so the two never touch during
    // the slide. The contact can only come from the fall, which ends at 0.1 + 0.5 = 0.6.
    slide(10, 0);  // under the crate
    rb->setIsKinematic(false);
    Step(90);
    EXPECT_NEAR(crate->transform()->position().y, 0.6f, 0.05f);  // resting on the platform

    rb->setIsKinematic(true);
    // There is no floor in this scene, so once the platform has gone nothing may stop the crate. A
    // contact kept from before would hold it at 0.6.
    slide(0, -10);  // away again
    rb->setIsKinematic(false);
    Step(60);
    EXPECT_LT(crate->transform()->position().y, -1.f);
}

// The input has a gravity of the wrong type, an unknown layer name and a pair with one entry. The
// call returns false and none of them leaves a trace in the settings. A top-level array is refused
// as well.
TEST_F(RigidbodyTest, BadSettingsAreReportedAndKeepDefaults) {
    EXPECT_FALSE(
        Physics::ApplySettings(Json::parse(R"({"gravity": "down", "ignore": [["NoSuchLayer", 0], [1]]})")));
    EXPECT_NEAR(Physics::gravity().y, -9.81f, 1e-5f);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 1));
    EXPECT_FALSE(Physics::ApplySettings(Json::array()));
}

}  // namespace
