// A chase starts on a gated frame and ends at once when its target dies; combat reports turn
// chasers on nearby attackers, only between allies.
#include <gtest/gtest.h>

#include "characters/BotPerception.h"
#include "characters/ChaseBehaviour.h"
#include "tests/characters/BotWorld.h"

namespace {

using bottest::AllAllies;

class ChaseBehaviourTest : public bottest::BotWorld {};

TEST_F(ChaseBehaviourTest, AChaseStartsOnAGatedFrameAndEndsAtOnceWhenItsTargetDies) {
    Character* bot = Make("Bot", Role::NextBot, engine::Vec3(0));
    Character* player = Make("Player", Role::Human, engine::Vec3(0, 0, 6), true);
    int targeted = 0;
    broker->OnPlayerBeingTargeted.AddListener(broker, [&] { ++targeted; });
    auto* toChase = FirstTransition<ChaseTransition>(bot, 0);
    ASSERT_NE(toChase, nullptr);
    StepToPhase((toChase->UpdateFrame() + 1) % 3, 3);
    EXPECT_FALSE(toChase->IsConditionFullfilled());
    StepToPhase(toChase->UpdateFrame(), 3);
    EXPECT_TRUE(toChase->IsConditionFullfilled());
    EXPECT_EQ(State<ChaseBehaviour>(bot, 1)->Target(), player);
    EXPECT_EQ(targeted, 1);

    auto* over = FirstTransition<ChaseOverTransition>(bot, 1);
    // A door between them does not hide a chased target; dead, it ends the chase on any frame.
    Box("Door", {0, 1, 3}, {4, 4, 0.2f});
    Step();
    EXPECT_FALSE(BotPerception::IsObstructedForChase(bot, player));
    player->Die(nullptr);
    EXPECT_TRUE(over->IsConditionFullfilled());
}

TEST_F(ChaseBehaviourTest, CombatReportsTurnChasersOnNearbyAttackersOnlyBetweenAllies) {
    Character* bot = Make("Bot", Role::NextBot, engine::Vec3(0));
    Character* ally = Make("Ally", Role::Blue, engine::Vec3(3, 0, 0));
    Character* attacker = Make("Attacker", Role::Sword, engine::Vec3(0, 0, -8));
    Character* farAttacker = Make("Far", Role::Sword, engine::Vec3(0, 0, -30));
    auto* toChase = FirstTransition<ChaseTransition>(bot, 0);
    // Default rules: nobody is an ally, so nothing reacts, not even to an attack on the bot.
    broker->EmitCombatEvent(attacker, bot);
    EXPECT_FALSE(toChase->IsTriggerByEvent());

    auto* allies = level->gameObject()->AddComponent<AllAllies>();
    level->rulesController = allies;
    // Allies all round: the attacker is an ally too, so still nothing.
    broker->EmitCombatEvent(attacker, ally);
    EXPECT_FALSE(toChase->IsTriggerByEvent());

    // Only the attacker is an enemy: within aiDetectToChaseRange (10) it is remembered.
    class AllButOne : public RulesManager {
      public:
        const ICharacter* outsider = nullptr;
        const ICharacter* outsider2 = nullptr;
        bool IsAlly(const ICharacter* a, const ICharacter* b) const override {
            return a && b && a != outsider && b != outsider && a != outsider2 && b != outsider2;
        }
    };
    auto* split = level->gameObject()->AddComponent<AllButOne>();
    split->outsider = attacker;
    split->outsider2 = farAttacker;
    level->rulesController = split;
    broker->EmitCombatEvent(farAttacker, ally);
    EXPECT_FALSE(toChase->IsTriggerByEvent());
    broker->EmitCombatEvent(attacker, ally);
    EXPECT_TRUE(toChase->IsTriggerByEvent());
    StepToPhase(toChase->UpdateFrame(), 3);
    EXPECT_TRUE(toChase->IsConditionFullfilled());
    EXPECT_EQ(State<ChaseBehaviour>(bot, 1)->Target(), attacker);
}

}  // namespace
