// The view cone of the cone melee weapons: its reach and fan, what a sword strike hits, and
// the bat's immunity window.
#include <gtest/gtest.h>

#include "characters/Health.h"
#include "tests/characters/BotWorld.h"
#include "weapons/ConeFOVWeapon.h"

namespace {

// Checks cone weapons by calling OnAttackFrame or Execute directly, so no attack animation has to
// play and the tests' Step calls set the time between strikes. The weapon is read back from the
// character with WeaponOf, and results are read from the victim's health and position. Victims
// whose later state matters get enough health to outlive the strike.
class ConeFOVWeaponTest : public bottest::BotWorld {};

TEST_F(ConeFOVWeaponTest, TheConeReachesAndFansAsItsShapeSays) {
    Character* player = Make("Player", Role::Sword, engine::Vec3(0), true);
    Character* bot = Make("Bot", Role::Bat, engine::Vec3(20, 0, 0));
    FieldOfView& cone = WeaponOf<ConeFOVWeapon>(player)->FieldOfView();
    EXPECT_FLOAT_EQ(cone.ViewDistance(), 8);
    EXPECT_FLOAT_EQ(WeaponOf<ConeFOVWeapon>(bot)->FieldOfView().ViewDistance(), 7);
    bot->ScaleRatio = 2;
    EXPECT_FLOAT_EQ(WeaponOf<ConeFOVWeapon>(bot)->FieldOfView().ViewDistance(), 14);
    // The angle runs from +x toward +z, so forward is 90 degrees and the fan spreads 75 degrees
    // around it. Fifty rays leave 49 gaps, which puts ray 2 about 1.53 degrees below ray 1.
    EXPECT_FLOAT_EQ(cone.RayAngle(1), 127.5f);
    EXPECT_FLOAT_EQ(cone.RayAngle(50), 52.5f);
    EXPECT_NEAR(cone.RayAngle(2), 127.5f - 75.f / 49.f, 1e-4f);
    // Ray 1 leans left of forward (+z), the last right.
    EXPECT_LT(cone.RayDirection(1).x, 0);
    EXPECT_GT(cone.RayDirection(50).x, 0);

    struct Case {
        engine::Vec3 at;
        bool in;
    };
    // With size 0.5, a target at z = 9 still starts 8.5 away, past the reach of 8. The point (6,
    // 0, 2) is near enough but lies at about 18 degrees, outside the fan's edge at 52.5.
    for (const Case& c : std::vector<Case>{{{0, 0, 7}, true},
                                           {{0, 0, 9}, false},
                                           {{0, 0, -0.8f}, true},  // touching the wielder
                                           {{0, 0, -3}, false},
                                           {{6, 0, 2}, false},
                                           {{-6, 0, 2}, false},
                                           {{2, 0, 5}, true}}) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.z));
        EXPECT_EQ(cone.IsInRange(c.at, 0.5f), c.in);
    }
}

TEST_F(ConeFOVWeaponTest, ASwordStrikeHitsWhatTheConeHoldsWithAStunAndAKnockBack) {
    Character* player = Make("Player", Role::Sword, engine::Vec3(0), true);
    Character* inCone = Make("InCone", Role::Bat, engine::Vec3(0, 0, 3));
    Character* behind = Make("Behind", Role::Bat, engine::Vec3(0, 0, -5));
    // A thin wall between: the rays miss, the strike still lands.
    Box("Wall", {0, 1, 1.5f}, {0.5f, 0.5f, 0.05f});
    inCone->Health()->MaxHealth = 1000;
    inCone->Health()->HealFull();
    behind->Health()->HealFull();
    Step();
    const float before = inCone->Health()->CurrentHealth();
    WeaponOf<ConeFOVWeapon>(player)->OnAttackFrame();
    EXPECT_LT(inCone->Health()->CurrentHealth(), before);
    EXPECT_FLOAT_EQ(behind->Health()->CurrentHealth(), behind->Health()->MaxHealth);
    // Time for the knock back to finish: 1.5 units away from the wielder, from z = 3 to 4.5.
    StepSeconds(0.35);
    EXPECT_NEAR(inCone->transform()->position().z, 4.5f, 0.05f);
}

TEST_F(ConeFOVWeaponTest, APlayerIsImmuneToBatsForAWindowAndAMonsterPlayerKillsInOneStrike) {
    Character* player = Make("Player", Role::Human, engine::Vec3(0, 0, 2), true);
    Character* bat = Make("Bat", Role::Bat, engine::Vec3(0));
    player->Health()->MaxHealth = 1000;
    player->Health()->HealFull();
    Step(60);
    auto* weapon = WeaponOf<BatWeapon>(bat);
    weapon->Execute(player);
    const float once = player->Health()->CurrentHealth();
    EXPECT_LT(once, 1000);
    StepSeconds(0.9);
    weapon->Execute(player);
    EXPECT_FLOAT_EQ(player->Health()->CurrentHealth(), once);
    // Now 1.1 seconds after the strike that landed. The refused strike at 0.9 seconds did not
    // restart the window, or this one would be refused too.
    StepSeconds(0.2);
    weapon->Execute(player);
    EXPECT_LT(player->Health()->CurrentHealth(), once);

    Character* monster = Make("Monster", Role::Blue, engine::Vec3(10, 0, 0), false);
    monster->Health()->MaxHealth = 1e6f;
    monster->Health()->HealFull();
    player->SetRole(Role::NextBot);
    WeaponOf<ZombieWeapon>(player)->Execute(monster);
    EXPECT_FALSE(monster->IsAlive());
}

}  // namespace
