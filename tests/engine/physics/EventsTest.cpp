#include <vector>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

// Counts the physics callbacks its object receives.
class Recorder : public Component {
  public:
    int enters = 0, exits = 0, stays = 0, collisionEnters = 0, collisionExits = 0;
    std::vector<Collider*> entered;
    void OnTriggerEnter(Collider& other) override {
        ++enters;
        entered.push_back(&other);
    }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider&) override { ++exits; }
    void OnCollisionEnter(const Collision& c) override {
        ++collisionEnters;
        last = c;
    }
    void OnCollisionExit(const Collision&) override { ++collisionExits; }
    Collision last;
};

// Destroys its own object on the first contact, the way a projectile explodes.
class Exploder : public Component {
  public:
    bool immediate = false;
    static int explosions;
    void OnTriggerEnter(Collider& other) override {
        ++explosions;
        if (immediate)
            Object::DestroyImmediate(other.gameObject());
        else
            Object::Destroy(gameObject());
    }
};
int Exploder::explosions = 0;

class EventsTest : public PhysicsTest {};

TEST_F(EventsTest, TriggerEnterAndExitOncePerPair) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->setIsTrigger(true);
    auto* zoneLog = zone->gameObject()->AddComponent<Recorder>();
    // A kinematic body walked through the zone by code, and a static collider that never counts.
    auto* walker = Sphere("Walker", {-5, 0, 0}, 0.3f);
    walker->gameObject()->AddComponent<Rigidbody>()->setIsKinematic(true);
    auto* walkerLog = walker->gameObject()->AddComponent<Recorder>();
    Box("Static", {0.5f, 0, 0}, {0.2f, 0.2f, 0.2f});
    for (int i = 0; i <= 100; ++i) {
        walker->transform()->setPosition({-5 + i * 0.1f, 0, 0});
        Step();
    }
    EXPECT_EQ(zoneLog->enters, 1);
    EXPECT_EQ(zoneLog->exits, 1);
    EXPECT_GT(zoneLog->stays, 5);
    EXPECT_EQ(walkerLog->enters, 1);
    EXPECT_EQ(walkerLog->exits, 1);
    ASSERT_EQ(zoneLog->entered.size(), 1u);
    EXPECT_EQ(zoneLog->entered[0], walker);
    EXPECT_EQ(walkerLog->entered[0], zone);
}

TEST_F(EventsTest, ReshapingOrReCarryingKeepsPairs) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->setIsTrigger(true);
    auto* log = zone->gameObject()->AddComponent<Recorder>();
    auto* walker = Sphere("Walker", {0, 0, 0}, 0.3f);
    walker->gameObject()->AddComponent<Rigidbody>()->setIsKinematic(true);
    Step(3);
    ASSERT_EQ(log->enters, 1);
    for (int i = 0; i < 20; ++i) {
        zone->transform()->setLocalScale(Vec3(1 + i * 0.05f));  // a tween grows the zone
        Step();
    }
    zone->setSize({3, 3, 3});
    walker->setRadius(0.35f);  // its body takes the new shape
    Step(3);
    EXPECT_EQ(log->enters, 1);
    EXPECT_EQ(log->exits, 0);
    // Without its body the sphere is static geometry, which triggers do not report.
    walker->GetComponent<Rigidbody>()->setEnabled(false);
    Step(3);
    EXPECT_EQ(log->exits, 1);
}

TEST_F(EventsTest, CharacterControllerWalkingThroughATrigger) {
    Floor();
    auto* zone = Box("Zone", {0, 1, 0}, {1, 2, 1});
    zone->setIsTrigger(true);
    auto* zoneLog = zone->gameObject()->AddComponent<Recorder>();
    auto* cc = Object("Player", {-4, 0, 0})->AddComponent<CharacterController>();
    cc->setCenter({0, 1, 0});
    cc->setRadius(0.4f);
    auto* ccLog = cc->gameObject()->AddComponent<Recorder>();
    for (int i = 0; i < 120; ++i) {
        cc->Move({4.f / 60, -0.1f, 0});
        Step();
    }
    EXPECT_GT(cc->transform()->position().x, 3.f);  // triggers do not block
    EXPECT_EQ(zoneLog->enters, 1);
    EXPECT_EQ(zoneLog->exits, 1);
    EXPECT_EQ(ccLog->enters, 1);
    EXPECT_EQ(ccLog->exits, 1);
}

TEST_F(EventsTest, FastTriggerReportsWhatItPassed) {
    // A projectile moved by a tween at 70 units/s: 1.4 m per physics step, far more than
    // the target is thick.
    auto* target = Capsule("Bot", {0, 0, 5}, 0.3f, 1.8f);
    target->gameObject()->AddComponent<Rigidbody>()->setIsKinematic(true);
    auto* targetLog = target->gameObject()->AddComponent<Recorder>();
    auto* shot = Sphere("Shot", {0, 0, 0}, 0.1f);
    shot->setIsTrigger(true);
    shot->gameObject()->AddComponent<Rigidbody>()->setIsKinematic(true);
    auto* shotLog = shot->gameObject()->AddComponent<Recorder>();
    for (int i = 1; i <= 12; ++i) {
        shot->transform()->setPosition({0, 0, 70.f * i / 60});
        Step();
    }
    EXPECT_EQ(shotLog->enters, 1);
    EXPECT_EQ(targetLog->enters, 1);
    EXPECT_EQ(shotLog->exits, 1);

    // A teleport across the target is not a pass through it.
    shot->transform()->setPosition({0, 0, -20});
    Step();
    shot->transform()->setPosition({0, 0, 20});
    Step();
    EXPECT_EQ(targetLog->enters, 1);
}

TEST_F(EventsTest, FastBodyThroughAThinTriggerMeetsItOnlyWhereItCan) {
    // A kinematic ball jumps 1.5 m a step across a 10 cm trigger plate: neither pose touches it,
    // so only the sweep finds it, and the sweep runs only where the pair is possible.
    struct Case {
        const char* name;
        float offsetX;      // the ball's lane beside the plate's centre
        bool ignoreLayers;  // the ball's layer does not meet the plate's
        int enters;
    };
    const Case cases[] = {{"through the plate", 0.f, false, 1},
                          {"through it on a layer that ignores the plate", 0.f, true, 0},
                          {"in a lane beside the plate", 6.f, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Reset();
        Physics::IgnoreLayerCollision(9, 10, c.ignoreLayers);
        auto* plate = Box("Plate", {0, 0, 5}, {4, 4, 0.1f}, 10);
        plate->setIsTrigger(true);
        auto* plateLog = plate->gameObject()->AddComponent<Recorder>();
        auto* ball = Sphere("Ball", {c.offsetX, 0, 0}, 0.2f, 9);
        ball->gameObject()->AddComponent<Rigidbody>()->setIsKinematic(true);
        for (int i = 1; i <= 8; ++i) {
            ball->transform()->setPosition({c.offsetX, 0, 1.5f * i});
            Step();
        }
        EXPECT_EQ(plateLog->enters, c.enters);
        EXPECT_EQ(plateLog->exits, c.enters);
    }
    Physics::IgnoreLayerCollision(9, 10, false);
}

TEST_F(EventsTest, CollisionEnterAndExitReachBothObjects) {
    auto* floor = Floor();
    auto* floorLog = floor->gameObject()->AddComponent<Recorder>();
    auto* crate = Box("Crate", {0, 2, 0}, {1, 1, 1});
    auto* rb = crate->gameObject()->AddComponent<Rigidbody>();
    auto* crateLog = crate->gameObject()->AddComponent<Recorder>();
    Step(120);
    EXPECT_EQ(crateLog->collisionEnters, 1);
    EXPECT_EQ(floorLog->collisionEnters, 1);
    EXPECT_EQ(crateLog->last.collider, floor);
    EXPECT_EQ(floorLog->last.rigidbody, rb);
    EXPECT_GT(crateLog->last.contactCount, 0);
    EXPECT_GT(crateLog->last.contacts[0].normal.y, 0.9f);  // from the floor toward the crate
    rb->setVelocity({0, 8, 0});
    Step(20);
    EXPECT_EQ(crateLog->collisionExits, 1);
    EXPECT_EQ(floorLog->collisionExits, 1);
}

TEST_F(EventsTest, IgnoredLayersRaiseNoTriggerEvents) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 8);
    zone->setIsTrigger(true);
    auto* log = zone->gameObject()->AddComponent<Recorder>();
    Physics::IgnoreLayerCollision(8, 9);
    auto* walker = Sphere("Walker", {0, 0, 0}, 0.3f, 9);
    walker->gameObject()->AddComponent<Rigidbody>()->setIsKinematic(true);
    Step(5);
    EXPECT_EQ(log->enters, 0);
    walker->gameObject()->setLayer(0);  // takes effect for the next step
    Step(5);
    EXPECT_EQ(log->enters, 1);
    walker->setEnabled(false);  // a disabled collider leaves quietly
    Step(5);
    EXPECT_EQ(log->exits, 0);
}

}  // namespace

namespace {

TEST_F(EventsTest, HandlersMayDestroyWhatTheyTouch) {
    Exploder::explosions = 0;
    // Three shots into one crowd: one destroys itself later, one destroys its target at once.
    std::vector<Collider*> bots;
    for (int i = 0; i < 3; ++i) {
        auto* bot = Capsule("Bot", {i * 0.5f, 0, 5}, 0.3f, 1.8f);
        bot->gameObject()->AddComponent<Rigidbody>()->setIsKinematic(true);
        bot->gameObject()->AddComponent<Recorder>();
        bots.push_back(bot);
    }
    for (int i = 0; i < 2; ++i) {
        auto* shot = Sphere("Shot", {i * 1.0f, 0, 4.6f}, 0.3f);
        shot->setIsTrigger(true);
        shot->gameObject()->AddComponent<Rigidbody>()->setIsKinematic(true);
        shot->gameObject()->AddComponent<Exploder>()->immediate = i == 1;
    }
    Step(3);
    EXPECT_GE(Exploder::explosions, 2);
    EXPECT_EQ(GameObject::Find("Shot") != nullptr, true);  // the immediate one keeps itself
    Step(3);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({-5, 0, 5}, {1, 0, 0}, hit, 20));  // what is left still answers
}

}  // namespace
