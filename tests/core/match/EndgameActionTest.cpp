// The end-of-match burst of a body: onto its ragdoll, with blood on it.
#include <gtest/gtest.h>

#include "characters/BloodController.h"
#include "characters/RagdollController.h"
#include "core/hub/PrefabStorage.h"
#include "core/match/EndgameAction.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/characters/CharacterWorld.h"

namespace {

class EndgameActionTest : public chartest::CharacterWorld {};

TEST_F(EndgameActionTest, AMatchEndBurstPutsTheBodyOnItsRagdollWithBloodOnIt) {
    auto* storage = engine::GameObject::Create("PrefabStorage")->AddComponent<PrefabStorage>();
    // The blood template is registered in the storage before the burst, and is kept inactive so
    // that only a copy in play can be the active splash.
    auto* bloodPrefab = engine::GameObject::Create("Blood");
    bloodPrefab->SetActive(false);
    bloodPrefab->AddComponent<BloodController>();
    storage->BloodController = bloodPrefab;
    Character* bot = Make(Role::NextBot, false);
    auto* model = engine::GameObject::Create("Model", bot->transform());
    auto* ragdoll = model->AddComponent<RagdollController>();
    auto* bone = engine::GameObject::Create("Hip", model->transform());
    bone->AddComponent<engine::BoxCollider>();
    // The list is filled by hand here, so the hip is the only body part the ragdoll knows.
    ragdoll->ragdollRigidbodies.push_back(bone->AddComponent<engine::Rigidbody>());
    bot->ragdollController = ragdoll;
    // The burst is meant for a dead body, so the test stops here if the bot did not die.
    ASSERT_TRUE(bot->Die(nullptr));
    EndgameAction::BurstBody(bot);
    EXPECT_TRUE(ragdoll->IsActive());
    // Searching from the hip, not from the bot, proves that the splash hangs on the bone and moves
    // with it.
    BloodController* blood = bone->GetComponentInChildren<BloodController>();
    ASSERT_NE(blood, nullptr) << "the splash sticks to the body";
    EXPECT_TRUE(blood->IsPlaying());
    // A renewed character stands up again.
    bot->Renew(true);
    EXPECT_FALSE(ragdoll->IsActive());
}

}  // namespace
