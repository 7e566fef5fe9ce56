#pragma once
// A character's look and current weapon model.
// For now the operations the match flow and the character call, keeping only the zombie
// setting and the weapon model a caller put there; the look feature replaces it.
#include "core/Role.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "weapons/WeaponUser.h"

class SkinChanger : public engine::Component {
  public:
    void SetZombie(bool zombie) { isZombie = zombie; }
    // -1: the role's own weapon model.
    void ChangeWeapon(int weaponIndex = -1) { this->weaponIndex = weaponIndex; }
    void ChangeWeapon(int weaponIndex, Role /*role*/) { this->weaponIndex = weaponIndex; }
    // A model of the role.
    void ChangeWeapon(Role /*role*/) {}
    // The human look of the player or of a bot.
    void Init(bool /*isPlayer*/) {}
    // Draws the role's attack style.
    void InitSkill() {}
    // The short damage flash.
    void GetDamageFX() {}
    // The weapon model shown, or none.
    WeaponUser* Weapon() const { return weapon.get(); }

    bool isZombie = false;
    int weaponIndex = -1;
    engine::Ref<WeaponUser> weapon;
};
