/*
 * Swaps and updates the one weapon a character owns, and finds the next role in the inventory. A
 * swap retires the old weapon before the new one starts up. A role switch goes through the owner:
 * first the role, then the model, the view and the event.
 */
#include "weapons/CharacterWeaponManager.h"

#include <algorithm>

#include "characters/Character.h"
#include "characters/Perspective.h"
#include "characters/SkinChanger.h"
#include "core/hub/EventBroker.h"

Character* CharacterWeaponManager::Link() {
    if (!character) character = GetComponent<Character>();
    return character;
}

void CharacterWeaponManager::SetWeapon() {
    character = GetComponent<Character>();
    SetWeapon(::Weapon::GetWeapon(character));
}

void CharacterWeaponManager::SetWeapon(std::unique_ptr<::Weapon> newWeapon) {
    // The old weapon has to clean up here, because the assignment below destroys it.
    if (weapon) weapon->CleanUp();
    weapon = std::move(newWeapon);
    Character* owner = Link();
    if (SkinChanger* skin = owner ? owner->skinChanger() : nullptr) skin->InitSkill();
    // Renewing a cone weapon runs an update that can start an attack, so it comes after the weapon
    // is stored.
    if (weapon) weapon->Renew();
}

void CharacterWeaponManager::OnUpdate() {
    if (weapon) weapon->OnUpdate();
}

void CharacterWeaponManager::SwitchWeapon() {
    Character* owner = Link();
    if (!owner || WeaponInventory.empty()) return;
    auto it = std::find(WeaponInventory.begin(), WeaponInventory.end(), owner->GetRole());
    // With the default eight roles, Sword at index 7 gives (7 + 1) % 8 = 0, which is M16.
    size_t next = it == WeaponInventory.end()
                      ? 0
                      : (static_cast<size_t>(it - WeaponInventory.begin()) + 1) % WeaponInventory.size();
    SwitchWeapon(WeaponInventory[next]);
}

void CharacterWeaponManager::SwitchWeapon(Role weaponRole) {
    Character* owner = Link();
    if (!owner) return;
    owner->SetRole(weaponRole);
    if (SkinChanger* skin = owner->skinChanger()) skin->ChangeWeapon(weaponRole);
    owner->SetPerspective(Perspective::FirstPerson);
    if (EventBroker* broker = EventBroker::Instance()) broker->EmitPlayerChangeWeaponEvent();
}
