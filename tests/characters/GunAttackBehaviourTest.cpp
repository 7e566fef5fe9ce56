// A gunner bot leaves its attack with an empty magazine or a target out of range.
#include <gtest/gtest.h>

#include "characters/GunAttackBehaviour.h"
#include "tests/characters/BotWorld.h"
#include "weapons/RaycastWeapon.h"

namespace {

// Puts an M16 bot and a human player 6 units apart and asks the transition out of the attack state
// directly, changing one thing at a time. The last checks cover the upper bound of the reaction
// time by level.
class GunAttackBehaviourTest : public bottest::BotWorld {};

TEST_F(GunAttackBehaviourTest, AGunnerLeavesItsAttackWithAnEmptyMagazineOrOutOfRange) {
    Character* bot = Make("Gunner", Role::M16, engine::Vec3(0));
    Character* player = Make("Player", Role::Human, engine::Vec3(0, 0, 6), true);
    auto* attack = State<GunAttackBehaviour>(bot, 1);
    attack->SetTarget(player->transform());
    auto* over = FirstTransition<GunAttackOverTransition>(bot, 1);
    auto* gun = WeaponOf<RaycastWeapon>(bot);
    ASSERT_NE(gun, nullptr);
    // Bullets left and a near target: the case in which neither reason to leave holds.
    gun->CurrentBulletCount = 3;
    Step();
    EXPECT_FALSE(over->IsConditionFullfilled());
    gun->CurrentBulletCount = 0;
    EXPECT_TRUE(over->IsConditionFullfilled());
    // Refilled first, so that only the distance can fulfil the condition next.
    gun->CurrentBulletCount = 3;
    // Taken from the gun's own data, so the target is one unit too far whatever the range is.
    player->transform()->setPosition(engine::Vec3(0, 0, gun->GunData->range + 1));
    EXPECT_TRUE(over->IsConditionFullfilled());

    // Reaction times: [1, 1.45] on level 1, 1 from level 10 on.
    EXPECT_FLOAT_EQ(GunAttackBehaviour::MaxReactTime(1), 1.45f);
    EXPECT_FLOAT_EQ(GunAttackBehaviour::MaxReactTime(10), 1.f);
    EXPECT_FLOAT_EQ(GunAttackBehaviour::MaxReactTime(40), 1.f);
}

}  // namespace
