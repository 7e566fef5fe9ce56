// The weapon each role gets, the data each weapon insists on, the gun's data and magazine, and
// the player's weapon switch.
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

class CharacterWeaponManagerTest : public playtest::PlayWorld {};

// typeid compares the exact class, so a subclass or base of the expected weapon fails, which a
// dynamic_cast would partly let through. The table holds std::type_index because std::type_info
// itself cannot be copied.
TEST_F(CharacterWeaponManagerTest, EveryRoleGetsTheWeaponOfItsKind) {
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
    // A set, so a role listed twice counts once and cannot hide a missing one. The rows hold 1 + 1
    // + 8 + 3 + 1 + 1 + 8 = 23 armed roles; a new armed role needs both a place in the table and a
    // higher count.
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
    // Written straight to the field, so no role change runs and no weapon is set up for the odd
    // value; only the lookup below sees it.
    odd->role = static_cast<Role>(25);
    EXPECT_EQ(Weapon::GetWeapon(odd), nullptr) << "a value outside the roles";

    // By the kind of weapon model.
    EXPECT_NE(dynamic_cast<ZombieWeapon*>(Weapon::GetWeapon(WeaponType::zombieRange, odd).get()), nullptr);
    EXPECT_NE(dynamic_cast<SwordWeapon*>(Weapon::GetWeapon(WeaponType::katana, odd).get()), nullptr);
    // The cast also accepts subclasses, so this asks only for some kind of SwordWeapon, a looser
    // check than the exact BatWeapon that the role table demands. The owning pointer is a
    // temporary, so the raw pointer is compared with null and not kept.
    EXPECT_NE(dynamic_cast<SwordWeapon*>(Weapon::GetWeapon(WeaponType::bat, odd).get()), nullptr);
    EXPECT_EQ(Weapon::GetWeapon(WeaponType::None, odd), nullptr);
}

// One character goes through all the cases, so a refused role change must also leave it able to
// try the next role.
TEST_F(CharacterWeaponManagerTest, RoleDataOfAnotherKindStopsTheRoleChange) {
    struct Case {
        Role role;
        std::function<std::unique_ptr<RoleData>()> wrong;
        std::string message;
    };
    // Each case holds a function that makes the data, since a unique_ptr could not be copied out
    // of the initializer list. Sword and NextBot expect the role and skin at the end of the
    // message, the others only the short form; the comparison is exact.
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
        // The table takes a raw pointer while the local variable keeps ownership, so the entry is
        // valid only until the end of this loop pass.
        gm->roleDatas[static_cast<size_t>(k.role)] = wrong.get();
        try {
            c->SetRole(k.role);
            // Records the failure but carries on, unlike FAIL, which would return from the test
            // and skip restoring the entry below.
            ADD_FAILURE() << "no error";
        } catch (const InvalidDataException& e) {
            EXPECT_EQ(std::string(e.what()), k.message);
        }
        // Must happen before the wrong data is destroyed at the end of the pass, or the table
        // would keep a dangling pointer.
        gm->roleDatas[static_cast<size_t>(k.role)] = Data(k.role);
    }
}

TEST_F(CharacterWeaponManagerTest, TheGunCarriesItsDataAFullMagazineAndTheScaledDamage) {
    // The cast is unchecked and relies on the sniper's data being a GunData. The values are
    // changed in place before the role is taken, and the weapon is later expected to point to this
    // same object.
    auto* gun = static_cast<GunData*>(Data(Role::Sniper));
    gun->magazine = 7;
    gun->damage = 40;
    // The player holds a gun here, so bots' guns are not weakened on early levels (the gun's
    // own tests cover that).
    if (LevelManager* level = LevelManager::Instance()) level->playerRole = Role::Pistol;
    Character* c = Make(Role::Human, false);
    // Set before the role change that creates the gun, since the scaled damage is read straight
    // afterwards: 40 * 0.75 = 30.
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
    // Drops the multiplier and returns to the damage in the data, from 30 to 40.
    weapon->SetOriginalDamageBareme();
    EXPECT_FLOAT_EQ(weapon->gunDamage, 40);
    EXPECT_TRUE(weapon->TargetedCharacters().empty());
    EXPECT_FALSE(weapon->HasTargetInRange());
}

TEST_F(CharacterWeaponManagerTest, TheSwitchButtonStepsThroughTheWeaponRolesAndWraps) {
    // Pressed through the control canvas, polled by the in-game action.
    auto* canvas = engine::GameObject::Create("Controls")->AddComponent<PlayerController>();
    canvas->SwitchWeaponButton = engine::GameObject::Create("Switch")->AddComponent<TouchButton>();
    Character* player = Fighter(Role::Human, true);
    Step();  // the controls start
    int heard = 0;
    // Registered before the first press, so that the single switch is counted exactly once.
    EventBroker::Instance()->OnPlayerChangeWeapon.AddListener(driver, [&] { ++heard; });
    // One step with the button held and one with it released, so that the next call is seen as a
    // new press rather than a continued hold.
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

    // These steps call the switch directly, without the button, and set the starting role each
    // time, so the rows do not depend on each other. Bow, Bat and Sword follow in order and Sword
    // wraps to M16, while NextBot and Baby are outside the list and also land on M16.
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

}  // namespace
