// The level's fall-back plane: a player falling into it loses, unless a result came first.
#include <gtest/gtest.h>

#include "characters/Character.h"
#include "core/match/FallBackPlane.h"
#include "engine/physics/BoxCollider.h"
#include "tests/core/match/RoadTestSupport.h"

namespace {

class FallBackPlaneTest : public roadtest::LobbyTest {};

TEST_F(FallBackPlaneTest, FallingIntoTheFallBackPlaneLosesUnlessAResultCameFirst) {
    gm->StartCurrentLevel();
    // Long enough to run through the countdowns into play.
    StepSeconds(4.2);
    auto* planeObject = engine::GameObject::Create("FallBackPlane");
    auto* plane = planeObject->AddComponent<FallBackPlane>();
    auto* botCollider = AddBot(Role::Sword)->gameObject()->AddComponent<engine::BoxCollider>();
    // The handler is called directly, so no physics contact is needed. A bot falling in must leave
    // the result undecided.
    plane->OnTriggerEnter(*botCollider);
    EXPECT_EQ(Level()->Result, LevelResult::NotDecided);
    auto* playerCollider = Level()->Player()->gameObject()->AddComponent<engine::BoxCollider>();
    Level()->EndGame(LevelResult::Win);
    plane->OnTriggerEnter(*playerCollider);
    EXPECT_EQ(Level()->Result, LevelResult::Win);
    // Reviving takes back the win, and once its countdown has run, the same collider that was
    // ignored before now brings the loss.
    gm->Revive();
    StepSeconds(2.1);
    plane->OnTriggerEnter(*playerCollider);
    EXPECT_EQ(Level()->Result, LevelResult::Lose);
}

}  // namespace
