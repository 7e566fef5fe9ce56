#pragma once
// Holds a character's current weapon and updates it for the character's behaviour.
// For now no role gets a weapon of its own (a weapon can be installed directly); the weapon
// feature adds the factory and the weapon kinds.
#include <memory>
#include <vector>

#include "core/Role.h"
#include "engine/scene/Component.h"
#include "weapons/Weapon.h"

class Character;

class CharacterWeaponManager : public engine::Component {
  public:
    // Multiplies the role data's damage of the owner's weapons.
    float DamageMultiple = 1;
    // The roles the player's switch-weapon button steps through, in order.
    std::vector<Role> WeaponInventory{Role::M16,    Role::Gatling, Role::ShotGun, Role::Sniper,
                                      Role::Pistol, Role::Bow,     Role::Bat,     Role::Sword};

    // Installs the weapon of the owner's role (none for now).
    void SetWeapon();
    // Cleans up the old weapon, keeps the new one (null allowed), re-draws the owner's attack
    // style and renews the new weapon.
    void SetWeapon(std::unique_ptr<::Weapon> weapon);
    // The current weapon's update; nothing without a weapon.
    void OnUpdate();
    // The next role of the inventory for the owner; a role outside it gives the first.
    void SwitchWeapon();
    // The owner takes that role, a model of it, the first-person view; the hub hears of it.
    void SwitchWeapon(Role weaponRole);
    ::Weapon* Weapon() const { return weapon.get(); }
    Character* Owner() const { return character; }

  private:
    std::unique_ptr<::Weapon> weapon;
    Character* character = nullptr;
};
