// The pet follows its owner over a small baked floor, faster the further it lags.
#include <gtest/gtest.h>

#include "characters/Character.h"
#include "characters/PetController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Vec3;

// Bakes a flat floor once for each test, then lets a pet chase a Character that is moved by
// setting its position. One test reads the speed given to the agent for a known distance; the
// other lets the pet run for some seconds and checks where it ends up. Both step once between
// MakePet and Init, and the pet is moved away only after Init, which places it by its owner.
class PetControllerTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
        scene_ = engine::SceneManager::CreateScene("Level");
        auto* settings = engine::GameObject::Create("NavSettings")->AddComponent<engine::NavMeshSettings>();
        settings->settings.agentRadius = 0.3f;
        settings->settings.agentHeight = 1.0f;
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        // The slab is 0.2 thick, so a centre at -0.1 puts its top at height 0.
        floor->transform()->setPosition(Vec3(0, -0.1f, 0));
        floor->AddComponent<engine::NavMeshSource>()->size = Vec3(80, 0.2f, 80);
        // Has to come after the settings and the floor, since the bake works from what the scene
        // holds at that moment.
        ASSERT_TRUE(engine::NavMesh::Bake(*scene_));

        engine::GameObject* o = engine::GameObject::Create("Owner");
        owner = o->AddComponent<Character>();
        owner->roleSpeed = 5.5f;
    }
    // The animator sits on a child object, so it is handed to the pet by field, as the agent is,
    // before the first Step.
    PetController* MakePet() {
        engine::GameObject* g = engine::GameObject::Create("Pet");
        auto* agent = g->AddComponent<engine::NavMeshAgent>();
        agent->setRadius(0.25f);
        agent->setHeight(0.6f);
        agent->setAcceleration(200);
        agent->setObstacleAvoidance(false);
        engine::GameObject* model = engine::GameObject::Create("Model", g->transform());
        auto* animator = model->AddComponent<engine::Animator>();
        animator->setRuntimeAnimatorController(
            engine::Assets::Load<engine::AnimatorController>("Resources/Characters/Animators/ThirdPerson"));
        auto* pet = g->AddComponent<PetController>();
        pet->navMeshAgent = agent;
        pet->animator = animator;
        return pet;
    }

    engine::Scene* scene_ = nullptr;
    Character* owner = nullptr;
};

TEST_F(PetControllerTest, RunsFasterTheFurtherItLagsUpToTwenty) {
    struct Case {
        float distance;
        float ownerSpeed;
        float expected;
    };
    // min(max(owner, 8) x d / (2 x 3), 20)
    for (Case k : {Case{6, 5.5f, 8}, Case{30, 5.5f, 20}, Case{3, 5.5f, 4}, Case{6, 12, 12}}) {
        SCOPED_TRACE(k.distance);
        owner->roleSpeed = k.ownerSpeed;
        owner->transform()->setPosition(Vec3(0, 0, 0));
        PetController* pet = MakePet();
        Step();
        pet->Init(owner);
        pet->transform()->setPosition(Vec3(k.distance, 0, 0));
        // The agent keeps its own position on the mesh, so it is warped to the same point as the
        // transform.
        pet->navMeshAgent->Warp(Vec3(k.distance, 0, 0));
        // The speed is worked out anew in this frame from the new distance.
        Step();
        EXPECT_NEAR(pet->navMeshAgent->speed(), k.expected, 0.05f);
        // Removed at once, so each case has a single pet following the owner.
        engine::Object::DestroyImmediate(pet->gameObject());
    }
}

TEST_F(PetControllerTest, FollowsItsOwnerToASpotBehindAndStopsWhenTheOwnerIsGone) {
    owner->transform()->setPosition(Vec3(-20, 0, -20));
    PetController* pet = MakePet();
    Step();
    pet->Init(owner);
    EXPECT_LT(glm::length(pet->transform()->position() - Vec3(-20, 0, -20)), 0.5f);  // placed by the owner

    // The owner walks off; the pet catches up and keeps near a spot about 3 m away.
    owner->transform()->setPosition(Vec3(20, 0, 15));
    bool ran = false;
    for (int i = 0; i < 60 * 8; ++i) {
        Step();
        // Collected over all frames, because the pet may have stopped running by the time the loop
        // ends.
        ran = ran || pet->animator->GetBool("Run");
    }
    EXPECT_TRUE(ran);
    const float gap = glm::length(pet->transform()->position() - owner->transform()->position());
    // The spot lies 3 from the owner, so this allows the pet to be 1.5 short of it.
    EXPECT_LT(gap, 4.5f);
    EXPECT_NEAR(glm::length(pet->target - owner->transform()->position()), 3.f, 1e-3f);
    EXPECT_NEAR(pet->transform()->position().y, 0.f, 0.3f);

    // With the owner gone it stays where it is.
    engine::Object::DestroyImmediate(owner->gameObject());
    // One frame for the pet to notice the loss before its resting place is noted.
    Step();
    const Vec3 at = pet->transform()->position();
    Step(30);
    EXPECT_LT(glm::length(pet->transform()->position() - at), 1e-4f);
}

}  // namespace
