#pragma once
// Holds a character's current weapon. Every SetRole installs the weapon of the new role
// (none for unarmed roles); the character's behaviour updates it once per frame. The player's
// switch-weapon button steps through the weapon roles of WeaponInventory.
#include <memory>
#include <vector>

#include "core/data/Role.h"
#include "engine/scene/Component.h"
#include "weapons/Weapon.h"

class Character;

class CharacterWeaponManager : public engine::Component {
  public:
    // Multiplies the role data's damage of the owner's gun, bat, sword and projectile weapons.
    float DamageMultiple = 1;
    // The roles the player's switch-weapon button steps through, in order.
    std::vector<Role> WeaponInventory{Role::M16,    Role::Gatling, Role::ShotGun, Role::Sniper,
                                      Role::Pistol, Role::Bow,     Role::Bat,     Role::Sword};

    // Installs the weapon of the owner's role.
    void SetWeapon();
    // Cleans up the old weapon, keeps the new one (null allowed), draws the owner's attack
    // style again and renews the new weapon.
    void SetWeapon(std::unique_ptr<::Weapon> weapon);
    // The current weapon's update; nothing without a weapon.
    void OnUpdate();
    // The owner takes the next role of the inventory; a role outside it gives the first.
    void SwitchWeapon();
    // The owner takes that role, a random model of it and the first-person view; the hub
    // hears of it.
    void SwitchWeapon(Role weaponRole);

    ::Weapon* Weapon() const { return weapon.get(); }
    // A weapon is installed and may attack.
    bool CanAttack() const { return weapon && weapon->CanAttack(); }
    bool IsNull() const { return !weapon; }
    void CleanUpCurrentWeapon() {
        if (weapon) weapon->CleanUp();
    }
    Character* Owner() const { return character; }

  private:
    Character* Link();

    std::unique_ptr<::Weapon> weapon;
    Character* character = nullptr;
};
