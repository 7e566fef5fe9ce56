// The hit steps every weapon shares: a killing hit runs the kill, the combat event, the blood
// and the ragdoll; an immune player vibrates but takes nothing; armour never heals.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "characters/Health.h"
#include "characters/PlayerController.h"
#include "characters/TouchButton.h"
#include "core/hub/EventBroker.h"
#include "core/hub/SimplePool.h"
#include "core/match/LevelManager.h"
#include "engine/time/Time.h"
#include "tests/weapons/PlayWorld.h"
#include "weapons/CaptureWeapon.h"
#include "weapons/ConeFOVWeapon.h"
#include "weapons/HitSteps.h"
#include "weapons/RaycastWeapon.h"
#include "weapons/ThrowWeapon.h"
#include "weapons/ZombieRangeWeapon.h"

namespace {

// Calls the shared hit functions directly with an attacker and a victim, so the damage numbers are
// exact and no weapon has to fire. Hit is checked for its events, blood and ragdoll, Damage for
// health, immunity and vibration, and the damage formulas for the effect of armour. Immunity
// depends on the time since the last landed hit, so the tests step the clock between hits on the
// same player.
class HitStepsTest : public playtest::PlayWorld {};

TEST_F(HitStepsTest, AKillingHitRunsTheKillTheCombatEventTheBloodAndTheRagdoll) {
    Character* player = Fighter(Role::Sword, true);
    Character* bot = Fighter(Role::NextBot, false, {2, 0, 0});
    bot->Health()->MaxHealth = 10;
    bot->Health()->SetCurrentHealth(10);
    std::vector<std::string> order;
    // Both listeners write to one list, so the test sees the order across two separate events and
    // not just that each was raised.
    Character::OnKill.AddListener(driver, [&](Character* k, Character* v) {
        if (k == player && v == bot) order.push_back("kill");
    });
    EventBroker::Instance()->OnCombat.AddListener(driver, [&](ICharacter* a, ICharacter* v) {
        if (a == player && v == bot) order.push_back("combat");
    });

    EXPECT_TRUE(HitSteps::Hit(player, bot, 4, 0, bot->transform()->position(), engine::math::kIdentity));
    EXPECT_FLOAT_EQ(bot->Health()->CurrentHealth(), 6);
    EXPECT_TRUE(bot->IsAlive());
    EXPECT_FALSE(bot->ragdollController->IsActive());

    EXPECT_TRUE(HitSteps::Hit(player, bot, 20, 0, bot->transform()->position(), engine::math::kIdentity));
    EXPECT_FALSE(bot->IsAlive());
    EXPECT_TRUE(bot->ragdollController->IsActive());
    // The first entry comes from the hit that left 6 health. The killing hit adds the other two,
    // with the kill raised before its combat event.
    EXPECT_EQ(order, (std::vector<std::string>{"combat", "kill", "combat"}));
    EXPECT_EQ(SimplePool::GetStackCount(storage->BloodController.get()), 0) << "both splashes are out";
}

TEST_F(HitStepsTest, AnImmunePlayerStillVibratesButTakesNothing) {
    Character* player = Fighter(Role::Human, true);
    Character* bot = Fighter(Role::NextBot, false, {2, 0, 0});
    player->Health()->MaxHealth = 100;
    player->Health()->SetCurrentHealth(100);
    StepSeconds(3);

    EXPECT_TRUE(HitSteps::Damage(bot, player, 50, 1));
    EXPECT_FLOAT_EQ(player->Health()->CurrentHealth(), 50);
    EXPECT_EQ(engine::Vibration::count(), 1);
    // The strength follows the damage as a share of maximum health: 50 of 100 gives 50 + 70 × 0.5
    // = 85.
    EXPECT_EQ(engine::Vibration::lastMilliseconds(), 85) << "Lerp(50, 120, 0.5)";

    StepSeconds(0.5);
    EXPECT_FALSE(HitSteps::Damage(bot, player, 200, 1)) << "within the window";
    EXPECT_FLOAT_EQ(player->Health()->CurrentHealth(), 50);
    EXPECT_EQ(engine::Vibration::count(), 2);
    EXPECT_EQ(engine::Vibration::lastMilliseconds(), 120) << "the fraction is clamped";

    StepSeconds(0.6);
    // A hit of 1 from 100 gives 50 + 70 × 0.01 = 50.7, and the whole number 50 is what reaches the
    // device. The immunity window has ended by now, 1.1 seconds after the first hit.
    EXPECT_TRUE(HitSteps::Damage(bot, player, 1, 1));
    EXPECT_FLOAT_EQ(player->Health()->CurrentHealth(), 49);
    EXPECT_EQ(engine::Vibration::lastMilliseconds(), 50);

    // Bots feel nothing, and the player nothing with vibration off.
    const int before = engine::Vibration::count();
    HitSteps::Damage(player, bot, 1, 0);
    data->SetVibrateSetting(false);
    // Outlasts the immunity window, so the next hit is not refused and the setting alone accounts
    // for the silence.
    StepSeconds(2);
    HitSteps::Damage(bot, player, 1, 1);
    EXPECT_EQ(engine::Vibration::count(), before);
}

TEST_F(HitStepsTest, ArmourNeverTurnsAHitOnThePlayerIntoHealing) {
    Character* player = Fighter(Role::Human, true);
    Character* gunner = Fighter(Role::M16, false, {3, 0, 0});
    Character* monster = Fighter(Role::NextBot, false, {4, 0, 0});
    GameManager::Stats.armor = 1000;  // 30 armour: far more than any hit
    struct Case {
        const char* weapon;
        float damage;
    };
    const std::vector<Case> cases = {
        {"gun", HitSteps::GunDamage(gunner, player, 10, 1)},
        {"gun of a monster", HitSteps::GunDamage(monster, player, 10, 1)},
        {"bat", HitSteps::MeleeDamage(monster, player, 27)},
    };
    player->Health()->MaxHealth = 100;
    player->Health()->SetCurrentHealth(60);  // room to be healed
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        EXPECT_EQ(c.damage, 0.f);
        // Lets any window left by the case before run out. A hit of zero damage still counts as
        // landed, so Damage returns true here while health stays put.
        StepSeconds(1.1);
        const float before = player->Health()->CurrentHealth();
        EXPECT_TRUE(HitSteps::Damage(monster, player, c.damage, 1));
        EXPECT_FLOAT_EQ(player->Health()->CurrentHealth(), before);
    }
    // Without armour the same hits hurt, scaled by the level (level 1: 0.25).
    GameManager::Stats.armor = 0;
    // The lower bound is 27 × 0.8 × 0.25 × 0.3 = 1.62, with a small allowance for rounding.
    EXPECT_GT(HitSteps::MeleeDamage(monster, player, 27), 27 * 0.8f * 0.25f * 0.3f - 1e-4f);
    EXPECT_FLOAT_EQ(HitSteps::MonsterBotDamage(player), 10 * 0.25f);
}

}  // namespace
