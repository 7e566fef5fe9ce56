/*
 * Builds a small jointed figure and takes it through the whole ragdoll cycle: held in its pose,
 * switched on to fall, then switched off to stand again. Figure creates the transforms first and
 * then describes a bone for each by its path. The test addresses the bones by their index in that
 * list.
 */
#include "PhysicsFixture.h"
#include "engine/physics/Ragdoll.h"

using namespace engine;

namespace {

class RagdollTest : public PhysicsTest {};

// A figure of primitives: hips, a torso and a head above them, two legs below.
Ragdoll* Figure(const Vec3& at) {
    GameObject* root = GameObject::Create("Figure");
    root->transform()->setPosition(at);
    auto part = [](const char* name, Transform* parent, const Vec3& local) {
        GameObject* g = GameObject::Create(name, parent);
        g->transform()->setLocalPosition(local);
        return g->transform();
    };
    // Offsets add up along the chain: the head sits at 1 + 0.2 + 0.6 = 1.8 above the root, which
    // gives the 1.85 the test expects when the root is at 0.05.
    Transform* hips = part("Hips", root->transform(), {0, 1, 0});
    Transform* torso = part("Torso", hips, {0, 0.2f, 0});
    part("Head", torso, {0, 0.6f, 0});
    part("LegL", hips, {-0.15f, -0.1f, 0});
    part("LegR", hips, {0.15f, -0.1f, 0});
    auto* ragdoll = root->AddComponent<Ragdoll>();
    // The parent is an index into the same list, with -1 for the hips, which have none. Paths
    // start below the figure's root.
    auto bone = [](const char* path, int parent, const char* shape, Vec3 center, float radius, float height,
                   const char* joint) {
        RagdollBone b;
        b.path = path;
        b.parent = parent;
        b.shape = shape;
        b.center = center;
        b.radius = radius;
        b.height = height;
        b.size = {0.3f, 0.2f, 0.2f};
        b.joint = joint;
        b.axis = {1, 0, 0};
        return b;
    };
    // Order matters: parents come before their children, and the test relies on 0 for the hips, 1
    // for the torso and 2 for the head. Each leg capsule is centred 0.4 below its joint and is 0.8
    // long, so it hangs from the joint downwards.
    ragdoll->bones = {
        bone("Hips", -1, "box", {0, 0, 0}, 0.1f, 0, ""),
        bone("Hips/Torso", 0, "capsule", {0, 0.25f, 0}, 0.15f, 0.5f, "coneTwist"),
        bone("Hips/Torso/Head", 1, "sphere", {0, 0.1f, 0}, 0.12f, 0, "coneTwist"),
        bone("Hips/LegL", 0, "capsule", {0, -0.4f, 0}, 0.08f, 0.8f, "hinge"),
        bone("Hips/LegR", 0, "capsule", {0, -0.4f, 0}, 0.08f, 0.8f, "hinge"),
    };
    return ragdoll;
}

TEST_F(RagdollTest, SwitchedOnItFallsAndComesToRestOnTheFloor) {
    Floor();
    Ragdoll* ragdoll = Figure({0, 0.05f, 0});
    // Off: kinematic bones hold the pose.
    Step(30);
    ASSERT_EQ(ragdoll->boneCount(), 5);
    Transform* head = ragdoll->boneTransform(2);
    float standing = head->position().y;
    EXPECT_NEAR(standing, 1.85f, 1e-3f);
    EXPECT_TRUE(ragdoll->body(0)->isKinematic());

    // The switch comes before the shove, so that the impulse meets a body that is already dynamic.
    ragdoll->SetRagdoll(true);
    ragdoll->AddImpulse(1, {0, 0, 3});  // a shove on the torso
    EXPECT_FALSE(ragdoll->body(0)->isKinematic());
    // Five seconds, enough for the figure to drop and for its speeds to die away.
    Step(300);
    EXPECT_LT(head->position().y, 0.6f);  // it fell
    for (int i = 0; i < ragdoll->boneCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(ragdoll->boneTransform(i)->position().y, -0.05f);  // on the floor, not through it
        EXPECT_LT(glm::length(ragdoll->body(i)->velocity()), 0.2f);  // at rest
    }

    // Off again: the pose comes back and the bones follow the figure.
    ragdoll->SetRagdoll(false);
    // One frame is enough for the pose to return, with the head back at its standing height.
    Step();
    EXPECT_NEAR(head->position().y, standing, 1e-3f);
    EXPECT_TRUE(ragdoll->body(2)->isKinematic());
}

}  // namespace
