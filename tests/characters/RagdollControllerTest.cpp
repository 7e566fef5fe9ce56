// The ragdoll switch: on and off restores the pose, and three seconds on freezes the bones out
// of the rays.
#include <gtest/gtest.h>

#include "characters/RagdollController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/characters/CharacterWorld.h"

namespace {

using chartest::CharacterWorld;

// Drives a RagdollController over a two-bone model through its switch, stepping world time to see
// the pose come back or the freeze set in. SetUp puts the bones at heights 1 and 2, and the tests
// read them back through Bone. The freeze is timed from the switch on, and a switch off before it
// is due cancels it.
class RagdollControllerTest : public CharacterWorld {
  protected:
    void SetUp() override {
        CharacterWorld::SetUp();
        auto* model = engine::GameObject::Create("Model");
        // The model stays inactive while the bones are added, so the list is complete before the
        // controller first becomes active.
        model->SetActive(false);
        ragdoll = model->AddComponent<RagdollController>();
        for (int i = 0; i < 2; ++i) {
            auto* boneObject = engine::GameObject::Create("Bone", model->transform());
            boneObject->transform()->setLocalPosition(engine::Vec3(0, static_cast<float>(i + 1), 0));
            boneObject->AddComponent<engine::BoxCollider>();
            ragdoll->ragdollRigidbodies.push_back(boneObject->AddComponent<engine::Rigidbody>());
        }
        model->SetActive(true);
    }
    engine::Rigidbody* Bone(int i) { return ragdoll->ragdollRigidbodies[static_cast<size_t>(i)].get(); }
    RagdollController* ragdoll = nullptr;
};

TEST_F(RagdollControllerTest, OnAndOffWithinThreeSecondsRestoresThePoseAndNeverFreezes) {
    EXPECT_TRUE(Bone(0)->isKinematic()) << "off at creation";
    ragdoll->SetRagdollActive(true);
    EXPECT_FALSE(Bone(0)->isKinematic());
    EXPECT_EQ(Bone(0)->gameObject()->layer(), RagdollController::RagdollLayer);
    Bone(1)->transform()->setLocalPosition(engine::Vec3(5, 0, 5));  // the body fell
    StepSeconds(2);
    ragdoll->SetRagdollActive(false);
    EXPECT_EQ(Bone(1)->transform()->localPosition(), engine::Vec3(0, 2, 0));
    EXPECT_TRUE(Bone(1)->isKinematic());
    // 2 s on and 2 s off pass the three-second mark, so a freeze still pending would show by now.
    StepSeconds(2);
    EXPECT_TRUE(Bone(1)->detectCollisions()) << "the freeze was cancelled";
    EXPECT_EQ(Bone(1)->gameObject()->layer(), RagdollController::RagdollLayer);
}

TEST_F(RagdollControllerTest, ThreeSecondsAfterGoingOnTheBonesFreezeOutOfTheRays) {
    ragdoll->SetRagdollActive(true);
    StepSeconds(2.9);
    EXPECT_FALSE(Bone(0)->isKinematic());
    // 2.9 + 0.2 = 3.1 s, so the freeze must fall between the two sets of checks.
    StepSeconds(0.2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(Bone(i)->isKinematic());
        EXPECT_FALSE(Bone(i)->detectCollisions());
        EXPECT_EQ(Bone(i)->gameObject()->layer(), RagdollController::IgnoreRaycastLayer);
    }
}

}  // namespace
