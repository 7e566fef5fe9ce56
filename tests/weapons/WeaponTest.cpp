// The attack a weapon starts by itself, once per cooldown, and the hit it lands on the attack
// frame, on every target its swing reaches.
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

// A weapon whose sensor finds a target on every pass; it records each attack frame.
class AlwaysFindsWeapon : public Weapon {
  public:
    using Weapon::Weapon;
    bool CanAttack() override { return !character->IsAttacking(); }
    bool HasTargetInRange() override { return true; }
    void Renew() override {}
    void CleanUp() override {}
    void OnAttackFrame() override {
        Weapon::OnAttackFrame();
        hits.push_back(engine::Time::time());
        if (onHit) onHit();
    }
    std::vector<float> hits;
    std::function<void()> onHit;
};

class WeaponTest : public playtest::PlayWorld {
  protected:
    // The attacks of the held weapon over `seconds`, by the time each one started.
    std::vector<float> RunAndRecordAttacks(Character* c, double seconds) {
        std::vector<float> attacks;
        float last = c->timeAttack;
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            Step();
            if (c->timeAttack != last) attacks.push_back(c->timeAttack);
            last = c->timeAttack;
        }
        return attacks;
    }
    AlwaysFindsWeapon* HoldTestWeapon(Character* c) {
        auto weapon = std::make_unique<AlwaysFindsWeapon>(c);
        AlwaysFindsWeapon* held = weapon.get();
        c->CharacterWeaponManager()->SetWeapon(std::move(weapon));
        return held;
    }
};

}  // namespace

TEST_F(WeaponTest, AWeaponThatAlwaysFindsATargetAttacksOncePerCooldownAndHitsOnTheAttackFrame) {
    Data(Role::Sword)->coolDownInterval = 0.5f;
    // The attack animation lasts 0.5 s and lands at 45 % of it, sooner when it plays faster.
    for (float speed : {1.f, 2.f}) {
        SCOPED_TRACE(speed);
        Character* player = Fighter(Role::Sword, true);
        player->aliveAnimator->setSpeed(speed);
        AlwaysFindsWeapon* weapon = HoldTestWeapon(player);
        std::vector<float> attacks = RunAndRecordAttacks(player, 3.0);
        ASSERT_GE(attacks.size(), 5u);
        for (size_t i = 1; i < attacks.size(); ++i) {
            EXPECT_GE(attacks[i] - attacks[i - 1], 0.5f - 1e-4f);
            EXPECT_LE(attacks[i] - attacks[i - 1], 0.5f + kFrame + 1e-4f);
        }
        // Every attack lands once, on the first frame whose animation time reaches the attack
        // frame (the animation advances in the attack's own frame already).
        ASSERT_GE(weapon->hits.size(), attacks.size() - 1);
        for (size_t i = 0; i + 1 < attacks.size(); ++i) {
            const float delay = weapon->hits[i] - attacks[i];
            EXPECT_GE(delay, 0.225f / speed - kFrame - 1e-4f) << "attack " << i;
            EXPECT_LE(delay, 0.225f / speed + 1e-4f) << "attack " << i;
        }
        player->Die(nullptr);
    }
}

TEST_F(WeaponTest, NoAttackAndNoHitWhileTheCharacterMayNotKillNorWhenItHoldsNoWeapon) {
    Character* player = Fighter(Role::Sword, true);
    AlwaysFindsWeapon* weapon = HoldTestWeapon(player);
    player->CanKill = false;
    EXPECT_TRUE(RunAndRecordAttacks(player, 2.0).empty());
    EXPECT_TRUE(weapon->hits.empty());
    player->CanKill = true;
    EXPECT_FALSE(RunAndRecordAttacks(player, 1.0).empty()) << "attacks again once it may kill";

    // Unarmed roles, even showing a model, never attack.
    for (Role unarmed : {Role::Human, Role::Baby}) {
        Character* c = Fighter(unarmed, true);
        EXPECT_TRUE(c->CanNotAttack());
        EXPECT_TRUE(RunAndRecordAttacks(c, 1.0).empty());
    }
}

TEST_F(WeaponTest, ASwingThatReachesThreeBotsDrawsADamageForEach) {
    auto* cone = static_cast<ConeFOVData*>(Data(Role::Bat));
    cone->damage = 27;
    Character* player = Fighter(Role::Bat, true);
    std::vector<Character*> bots;
    for (int i = 0; i < 3; ++i) {
        Character* bot = Fighter(Role::NextBot, false, {2.f + i, 0, 0});
        bot->Health()->MaxHealth = 1000;
        bot->Health()->SetCurrentHealth(1000);
        bots.push_back(bot);
    }
    AlwaysFindsWeapon* weapon = HoldTestWeapon(player);
    weapon->onHit = [&] {
        for (Character* bot : bots)
            HitSteps::Hit(player, bot, HitSteps::MeleeDamage(player, bot, cone->damage), 0,
                          bot->transform()->position(), engine::math::kIdentity);
    };
    StepSeconds(0.4);
    ASSERT_EQ(weapon->hits.size(), 1u);
    std::set<float> taken;
    for (Character* bot : bots) {
        const float lost = 1000 - bot->Health()->CurrentHealth();
        EXPECT_GE(lost, 27 * 0.8f - 1e-3f);
        EXPECT_LE(lost, 27 * 1.2f + 1e-3f);
        taken.insert(lost);
    }
    EXPECT_EQ(taken.size(), 3u) << "each victim has its own random factor";
}
