// The zone's blocker leaves its layer while the countdowns run.
#include <gtest/gtest.h>

#include "characters/ZombieDisabler.h"
#include "engine/physics/BoxCollider.h"
#include "tests/characters/CharacterWorld.h"

namespace {

// Wraps a blocker on layer 11 in an ObstacleHandler with the mask 1 << 11, then checks that
// OnEnter moves it to layer 0 and OnExit puts it back on 11.
class ZombieDisablerTest : public chartest::CharacterWorld {};

TEST_F(ZombieDisablerTest, TheZoneBlockerLeavesItsLayerWhileTheCountdownsRun) {
    auto* blocker = engine::GameObject::Create("Blocker");
    blocker->setLayer(11);
    auto* collider = blocker->AddComponent<engine::BoxCollider>();
    ZombieDisabler::ObstacleHandler handler(nullptr, collider, 1 << 11);
    handler.OnEnter();
    EXPECT_EQ(blocker->layer(), 0);
    handler.OnExit();
    EXPECT_EQ(blocker->layer(), 11);
}

}  // namespace
