#include "weapons/CharacterWeaponManager.h"

#include <algorithm>

#include "characters/Character.h"
#include "characters/Perspective.h"
#include "characters/SkinChanger.h"
#include "core/EventBroker.h"
#include "engine/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(CharacterWeaponManager)

void CharacterWeaponManager::SetWeapon() {
    character = GetComponent<Character>();
    SetWeapon(nullptr);
}

void CharacterWeaponManager::SetWeapon(std::unique_ptr<::Weapon> newWeapon) {
    if (weapon) weapon->CleanUp();
    weapon = std::move(newWeapon);
    if (!character) character = GetComponent<Character>();
    if (SkinChanger* skin = character ? character->skinChanger() : nullptr) skin->InitSkill();
    if (weapon) weapon->Renew();
}

void CharacterWeaponManager::OnUpdate() {
    if (weapon) weapon->OnUpdate();
}

void CharacterWeaponManager::SwitchWeapon() {
    if (!character) character = GetComponent<Character>();
    if (!character) return;
    auto it = std::find(WeaponInventory.begin(), WeaponInventory.end(), character->GetRole());
    size_t next =
        it == WeaponInventory.end() ? 0 : (it - WeaponInventory.begin() + 1) % WeaponInventory.size();
    SwitchWeapon(WeaponInventory[next]);
}

void CharacterWeaponManager::SwitchWeapon(Role weaponRole) {
    if (!character) character = GetComponent<Character>();
    if (!character) return;
    character->SetRole(weaponRole);
    if (SkinChanger* skin = character->skinChanger()) skin->ChangeWeapon(weaponRole);
    character->SetPerspective(Perspective::FirstPerson);
    if (auto* broker = EventBroker::Instance()) broker->EmitPlayerChangeWeaponEvent();
}
