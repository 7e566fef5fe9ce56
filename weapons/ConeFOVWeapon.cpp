#include "weapons/ConeFOVWeapon.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "characters/Character.h"
#include "characters/SkinChanger.h"
#include "core/LevelManager.h"
#include "engine/scene/Transform.h"
#include "weapons/WeaponData.h"

namespace {

std::string SkinName(Character* character) {
    SkinChanger* skin = character ? character->skinChanger() : nullptr;
    if (!skin) return "(no skin)";
    switch (skin->GetSkin()) {
        case Skin::Default:
            return "Default";
        case Skin::Leenk1:
            return "Leenk1";
        case Skin::Leenk2:
            return "Leenk2";
        case Skin::Leenk3:
            return "Leenk3";
        case Skin::Leenk4:
            return "Leenk4";
    }
    return std::to_string(static_cast<int>(skin->GetSkin()));
}

}  // namespace

ConeFOVWeapon::ConeFOVWeapon(Character* wielder)
    : Weapon(wielder), fieldOfView(wielder, wielder ? wielder->fovMeshFilter.get() : nullptr) {}

void ConeFOVWeapon::OnAttackFrame() {
    Weapon::OnAttackFrame();
    KillAllInRange();
    DestroyBreakableObjects();
}

void ConeFOVWeapon::OnUpdate() {
    if (!character) return;
    if (!character->CanKill) {
        fieldOfView.DeleteFieldOfView();
        return;
    }
    if (character->CanNotAttack()) return;
    fieldOfView.DrawFieldOfView();
    if (HasTargetInRange()) character->Attack();
}

bool ConeFOVWeapon::CanAttack() {
    return character && !character->IsAttacking();
}

bool ConeFOVWeapon::IsInRange(const engine::Vec3& position, float size) {
    return fieldOfView.IsInRange(position, size);
}

bool ConeFOVWeapon::HasTargetInRange() {
    return !fieldOfView.Characters().empty() || !fieldOfView.BreakableObjectsInView().empty();
}

void ConeFOVWeapon::Renew() {
    try {
        fieldOfView.SetParameter(RequireData<ConeFOVData>("ConeFOVData"));
    } catch (const std::exception& e) {
        const std::string role = character ? RoleName(character->GetRole()) : std::string("(no wielder)");
        throw InvalidDataException(std::string(e.what()) + " Role: " + role +
                                   ". Skin: " + SkinName(character));
    }
    OnUpdate();
}

void ConeFOVWeapon::CleanUp() {
    fieldOfView.DeleteFieldOfView();
}

AttackType ConeFOVWeapon::ShouldAIAttack() {
    return ShouldAttackAnyone(false, true, true);
}

bool ConeFOVWeapon::CanKill(Character* other) {
    return IsEnemyTarget(other) && IsInRange(other->transform()->position(), other->Size());
}

void ConeFOVWeapon::Execute(Character* /*other*/) {}

void ConeFOVWeapon::DestroyBreakableObjects() {}

void ConeFOVWeapon::KillAllInRange() {
    LevelManager* level = LevelManager::Instance();
    if (!level) return;
    // A strike may change the level's list (a kill, a capture): walk a copy.
    const auto characters = level->Characters();
    for (const auto& ref : characters) {
        Character* other = ref.get();
        if (other && CanKill(other)) Execute(other);
    }
}

void BatWeapon::Execute(Character* /*other*/) {}

void SwordWeapon::Execute(Character* /*other*/) {}

void ZombieWeapon::OnUpdate() {
    ConeFOVWeapon::OnUpdate();
}

AttackType ZombieWeapon::ShouldAIAttack() {
    return ConeFOVWeapon::ShouldAIAttack();
}

bool ZombieWeapon::CanKill(Character* other) {
    return ConeFOVWeapon::CanKill(other);
}

void ZombieWeapon::Execute(Character* /*other*/) {}

void ZombieWeapon::DestroyBreakableObjects() {}
