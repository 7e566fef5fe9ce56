#include "weapons/RaycastWeapon.h"

#include "characters/Character.h"
#include "weapons/CharacterWeaponManager.h"
#include "weapons/WeaponData.h"

RaycastWeapon::RaycastWeapon(Character* wielder) : Weapon(wielder) {
    Init();
}

bool RaycastWeapon::CanAttack() {
    return character && !character->IsAttacking();
}

bool RaycastWeapon::IsInRange(const engine::Vec3& /*position*/, float /*size*/) {
    return false;
}

bool RaycastWeapon::HasTargetInRange() {
    return !characters.empty() || !breakableObjects.empty() || !jumpscares.empty();
}

void RaycastWeapon::Renew() {
    CleanUp();
    Init();
}

void RaycastWeapon::CleanUp() {}

AttackType RaycastWeapon::ShouldAIAttack() {
    return ShouldAttackAnyone(false, true, false);
}

void RaycastWeapon::Draw() {
    breakableObjects.clear();
    jumpscares.clear();
    checkedGameObjects.clear();
    characters.clear();
    hitPoint = engine::Vec3(engine::math::kInfinity);
}

void RaycastWeapon::DestroyBreakableObjects() {}

void RaycastWeapon::Init() {
    CleanUp();
    GunData = RequireData<::GunData>("GunData");
    if (!GunData) {
        CurrentBulletCount = MaxBulletCount = 0;
        gunDamage = 0;
        return;
    }
    CurrentBulletCount = MaxBulletCount = GunData->magazine;
    ::CharacterWeaponManager* weapons = character ? character->CharacterWeaponManager() : nullptr;
    gunDamage = GunData->damage * (weapons ? weapons->DamageMultiple : 1.f);
}

void RaycastWeapon::SetOriginalDamageBareme() {
    if (GunData) gunDamage = GunData->damage;
}
