// The weapon core: the weapon each role gets, the data each weapon insists on, the player's
// weapon switch, the attack the weapon starts by itself and the hit it lands on the attack
// frame, and the hit steps every weapon shares.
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

class WeaponCoreTest : public playtest::PlayWorld {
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

constexpr float kFrame = 1.f / 60;

}  // namespace

TEST_F(WeaponCoreTest, EveryRoleGetsTheWeaponOfItsKind) {
    const std::vector<std::pair<std::vector<Role>, std::type_index>> table = {
        {{Role::Sword}, typeid(SwordWeapon)},
        {{Role::Bat}, typeid(BatWeapon)},
        {{Role::M16, Role::Gatling, Role::ShotGun, Role::Sniper, Role::Pistol, Role::Bow, Role::SMG,
          Role::Vector},
         typeid(RaycastWeapon)},
        {{Role::Evil, Role::Fiddle, Role::Fliin}, typeid(ZombieRangeWeapon)},
        {{Role::Vornbie}, typeid(ThrowWeapon)},
        {{Role::Daddy}, typeid(CaptureWeapon)},
        {{Role::NextBot, Role::Blue, Role::Alphabet, Role::Green, Role::Bambam, Role::Jumbo, Role::Opila,
          Role::Vorn},
         typeid(ZombieWeapon)},
    };
    std::set<Role> armed;
    for (const auto& [roles, type] : table) {
        for (Role role : roles) {
            SCOPED_TRACE(Weapon::RoleName(role));
            Character* c = Make(role, false);
            Weapon* weapon = c->CharacterWeaponManager()->Weapon();
            ASSERT_NE(weapon, nullptr);
            EXPECT_EQ(std::type_index(typeid(*weapon)), type);
            EXPECT_EQ(weapon->character, c);
            armed.insert(role);
        }
    }
    EXPECT_EQ(armed.size(), 23u);
    for (Role unarmed : {Role::Human, Role::Baby}) {
        Character* c = Make(unarmed, true);
        EXPECT_EQ(c->CharacterWeaponManager()->Weapon(), nullptr);
        EXPECT_TRUE(c->CharacterWeaponManager()->IsNull());
    }
    Character* odd = Make(Role::Human, false);
    odd->role = static_cast<Role>(25);
    EXPECT_EQ(Weapon::GetWeapon(odd), nullptr) << "a value outside the roles";

    // By the kind of weapon model.
    EXPECT_NE(dynamic_cast<ZombieWeapon*>(Weapon::GetWeapon(WeaponType::zombieRange, odd).get()), nullptr);
    EXPECT_NE(dynamic_cast<SwordWeapon*>(Weapon::GetWeapon(WeaponType::katana, odd).get()), nullptr);
    EXPECT_NE(dynamic_cast<SwordWeapon*>(Weapon::GetWeapon(WeaponType::bat, odd).get()), nullptr);
    EXPECT_EQ(Weapon::GetWeapon(WeaponType::None, odd), nullptr);
}

TEST_F(WeaponCoreTest, RoleDataOfAnotherKindStopsTheRoleChange) {
    struct Case {
        Role role;
        std::function<std::unique_ptr<RoleData>()> wrong;
        std::string message;
    };
    const std::vector<Case> cases = {
        {Role::Sword, [] { return std::make_unique<GunData>(); },
         "Sword should have a ConeFOVData. Wrong data is applied? Role: Sword. Skin: Default"},
        {Role::NextBot, [] { return std::make_unique<EmptyData>(); },
         "NextBot should have a ConeFOVData. Wrong data is applied? Role: NextBot. Skin: Default"},
        {Role::M16, [] { return std::make_unique<ConeFOVData>(); },
         "M16 should have a GunData. Wrong data is applied?"},
        {Role::Evil, [] { return std::make_unique<GunData>(); },
         "Evil should have a ZombieRangeData. Wrong data is applied?"},
        {Role::Vornbie, [] { return std::make_unique<RoleData>(); },
         "Vornbie should have a ZombieRangeData. Wrong data is applied?"},
    };
    Character* c = Make(Role::Human, false);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        auto wrong = k.wrong();
        gm->roleDatas[static_cast<size_t>(k.role)] = wrong.get();
        try {
            c->SetRole(k.role);
            ADD_FAILURE() << "no error";
        } catch (const InvalidDataException& e) {
            EXPECT_EQ(std::string(e.what()), k.message);
        }
        gm->roleDatas[static_cast<size_t>(k.role)] = Data(k.role);
    }
}

TEST_F(WeaponCoreTest, TheGunCarriesItsDataAFullMagazineAndTheScaledDamage) {
    auto* gun = static_cast<GunData*>(Data(Role::Sniper));
    gun->magazine = 7;
    gun->damage = 40;
    // The player holds a gun here, so bots' guns are not weakened on early levels (the gun's
    // own tests cover that).
    if (LevelManager* level = LevelManager::Instance()) level->playerRole = Role::Pistol;
    Character* c = Make(Role::Human, false);
    c->CharacterWeaponManager()->DamageMultiple = 0.75f;
    c->SetRole(Role::Sniper);
    auto* weapon = dynamic_cast<RaycastWeapon*>(c->CharacterWeaponManager()->Weapon());
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->GunData, gun);
    EXPECT_EQ(weapon->CurrentBulletCount, 7);
    EXPECT_EQ(weapon->MaxBulletCount, 7);
    EXPECT_FLOAT_EQ(weapon->gunDamage, 30);
    weapon->CurrentBulletCount = 1;
    weapon->Renew();
    EXPECT_EQ(weapon->CurrentBulletCount, 7) << "a renew refills the magazine";
    weapon->SetOriginalDamageBareme();
    EXPECT_FLOAT_EQ(weapon->gunDamage, 40);
    EXPECT_TRUE(weapon->TargetedCharacters().empty());
    EXPECT_FALSE(weapon->HasTargetInRange());
}

TEST_F(WeaponCoreTest, TheSwitchButtonStepsThroughTheWeaponRolesAndWraps) {
    // Pressed through the control canvas, polled by the in-game action.
    auto* canvas = engine::GameObject::Create("Controls")->AddComponent<PlayerController>();
    canvas->SwitchWeaponButton = engine::GameObject::Create("Switch")->AddComponent<TouchButton>();
    Character* player = Fighter(Role::Human, true);
    Step();  // the controls start
    int heard = 0;
    EventBroker::Instance()->OnPlayerChangeWeapon.AddListener(driver, [&] { ++heard; });
    auto press = [&] {
        canvas->SwitchWeaponButton->m_buttonIsHold = true;
        Step();
        canvas->SwitchWeaponButton->m_buttonIsHold = false;
        Step();
    };
    press();
    EXPECT_EQ(player->GetRole(), Role::M16) << "a role outside the list gives the first";
    EXPECT_NE(dynamic_cast<RaycastWeapon*>(player->CharacterWeaponManager()->Weapon()), nullptr);
    EXPECT_EQ(player->CurrentPerspective(), Perspective::FirstPerson);
    EXPECT_EQ(heard, 1);
    press();
    EXPECT_EQ(player->GetRole(), Role::Gatling);

    const std::vector<std::pair<Role, Role>> steps = {{Role::Bow, Role::Bat},
                                                      {Role::Bat, Role::Sword},
                                                      {Role::Sword, Role::M16},
                                                      {Role::NextBot, Role::M16},
                                                      {Role::Baby, Role::M16}};
    for (const auto& [from, to] : steps) {
        player->SetRole(from);
        player->SwitchWeapon();
        EXPECT_EQ(player->GetRole(), to) << Weapon::RoleName(from);
    }
}

TEST_F(WeaponCoreTest, AWeaponThatAlwaysFindsATargetAttacksOncePerCooldownAndHitsOnTheAttackFrame) {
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

TEST_F(WeaponCoreTest, NoAttackAndNoHitWhileTheCharacterMayNotKillNorWhenItHoldsNoWeapon) {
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

TEST_F(WeaponCoreTest, AKillingHitRunsTheKillTheCombatEventTheBloodAndTheRagdoll) {
    Character* player = Fighter(Role::Sword, true);
    Character* bot = Fighter(Role::NextBot, false, {2, 0, 0});
    bot->Health()->MaxHealth = 10;
    bot->Health()->SetCurrentHealth(10);
    std::vector<std::string> order;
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
    EXPECT_EQ(order, (std::vector<std::string>{"combat", "kill", "combat"}));
    EXPECT_EQ(SimplePool::GetStackCount(storage->BloodController.get()), 0) << "both splashes are out";
}

TEST_F(WeaponCoreTest, AnImmunePlayerStillVibratesButTakesNothing) {
    Character* player = Fighter(Role::Human, true);
    Character* bot = Fighter(Role::NextBot, false, {2, 0, 0});
    player->Health()->MaxHealth = 100;
    player->Health()->SetCurrentHealth(100);
    StepSeconds(3);

    EXPECT_TRUE(HitSteps::Damage(bot, player, 50, 1));
    EXPECT_FLOAT_EQ(player->Health()->CurrentHealth(), 50);
    EXPECT_EQ(engine::Vibration::count(), 1);
    EXPECT_EQ(engine::Vibration::lastMilliseconds(), 85) << "Lerp(50, 120, 0.5)";

    StepSeconds(0.5);
    EXPECT_FALSE(HitSteps::Damage(bot, player, 200, 1)) << "within the window";
    EXPECT_FLOAT_EQ(player->Health()->CurrentHealth(), 50);
    EXPECT_EQ(engine::Vibration::count(), 2);
    EXPECT_EQ(engine::Vibration::lastMilliseconds(), 120) << "the fraction is clamped";

    StepSeconds(0.6);
    EXPECT_TRUE(HitSteps::Damage(bot, player, 1, 1));
    EXPECT_FLOAT_EQ(player->Health()->CurrentHealth(), 49);
    EXPECT_EQ(engine::Vibration::lastMilliseconds(), 50);

    // Bots feel nothing, and the player nothing with vibration off.
    const int before = engine::Vibration::count();
    HitSteps::Damage(player, bot, 1, 0);
    data->SetVibrateSetting(false);
    StepSeconds(2);
    HitSteps::Damage(bot, player, 1, 1);
    EXPECT_EQ(engine::Vibration::count(), before);
}

TEST_F(WeaponCoreTest, ASwingThatReachesThreeBotsDrawsADamageForEach) {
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

TEST_F(WeaponCoreTest, ArmourNeverTurnsAHitOnThePlayerIntoHealing) {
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
        StepSeconds(1.1);
        const float before = player->Health()->CurrentHealth();
        EXPECT_TRUE(HitSteps::Damage(monster, player, c.damage, 1));
        EXPECT_FLOAT_EQ(player->Health()->CurrentHealth(), before);
    }
    // Without armour the same hits hurt, scaled by the level (level 1: 0.25).
    GameManager::Stats.armor = 0;
    EXPECT_GT(HitSteps::MeleeDamage(monster, player, 27), 27 * 0.8f * 0.25f * 0.3f - 1e-4f);
    EXPECT_FLOAT_EQ(HitSteps::MonsterBotDamage(player), 10 * 0.25f);
}

TEST_F(WeaponCoreTest, ASupersededCaptureWeaponKeepsHearingTheHubButIsNeverCalledOnceFreed) {
    Character* daddy = Make(Role::Daddy, false);
    ASSERT_NE(dynamic_cast<CaptureWeapon*>(daddy->CharacterWeaponManager()->Weapon()), nullptr);
    daddy->SetRole(Role::NextBot);  // the capture weapon is gone
    daddy->SetRole(Role::Daddy);
    auto* capture = dynamic_cast<CaptureWeapon*>(daddy->CharacterWeaponManager()->Weapon());
    ASSERT_NE(capture, nullptr);
    EventBroker::Instance()->EmitPutBabyToCrib();
    EventBroker::Instance()->EmitReviveLevel();
    EXPECT_FALSE(capture->IsCaptured());
    // The replaced weapon's listener stays until the level-load clear; it holds only a small
    // shared state, never the freed weapon (the sanitizer run would catch a call into it).
    EXPECT_EQ(EventBroker::Instance()->OnPutBabyToCrib.listenerCount(), 2);
}
