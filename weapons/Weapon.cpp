#include "weapons/Weapon.h"

#include "characters/Character.h"
#include "characters/SkinChanger.h"
#include "weapons/WeaponUser.h"

void Weapon::OnAttackFrame() {
    SkinChanger* skin = character ? character->skinChanger() : nullptr;
    if (WeaponUser* model = skin ? skin->Weapon() : nullptr) model->OnAttackFrame();
}

void Weapon::OnUpdate() {
    if (character && !character->CanNotAttack() && HasTargetInRange()) character->Attack();
}
