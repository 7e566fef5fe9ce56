// The ranged monsters' attack transition reacts to attacks on NextBots, never on themselves.
#include <gtest/gtest.h>

#include "characters/BotTransitions.h"
#include "tests/characters/BotWorld.h"

namespace {

// Sends three combat events through the shared broker and reads the trigger on the first
// transition of a ranged character's first state. The order matters: the two events that must
// leave it unset come before the one that sets it.
class BotTransitionsTest : public bottest::BotWorld {};

TEST_F(BotTransitionsTest, RangedMonstersReactToAttacksOnNextBotsButNeverTargetThemselves) {
    Character* ranged = Make("Ranged", Role::Evil, engine::Vec3(0));
    Character* nextBot = Make("NextBot", Role::NextBot, engine::Vec3(2, 0, 0));
    Character* human = Make("Human", Role::Human, engine::Vec3(4, 0, 0));
    auto* toAttack = FirstTransition<ZombieRangeAttackTransition>(ranged, 0);
    broker->EmitCombatEvent(ranged, nextBot);
    EXPECT_FALSE(toAttack->IsTriggerByEvent());
    broker->EmitCombatEvent(nextBot, human);
    EXPECT_FALSE(toAttack->IsTriggerByEvent());
    // Attacker and victim are both others here, and the victim is a NextBot.
    broker->EmitCombatEvent(human, nextBot);
    EXPECT_TRUE(toAttack->IsTriggerByEvent());
    EXPECT_TRUE(toAttack->IsConditionFullfilled());
}

}  // namespace
