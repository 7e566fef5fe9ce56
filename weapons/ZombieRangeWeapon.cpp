/*
 * Supplies the weapon's attack rules and binds it to its ZombieRangeData. Construction and Renew
 * both go through Init, which runs CleanUp before it fetches the data. The two range queries
 * answer false for whatever they are given, so the AI's decision rests on ShouldAttackAnyone
 * alone.
 */
#include "weapons/ZombieRangeWeapon.h"

#include "characters/Character.h"
#include "weapons/WeaponData.h"

ZombieRangeWeapon::ZombieRangeWeapon(Character* wielder) : Weapon(wielder) {
    Init();
}

bool ZombieRangeWeapon::CanAttack() {
    return character && !character->IsAttacking();
}

bool ZombieRangeWeapon::IsInRange(const engine::Vec3& /*position*/, float /*size*/) {
    return false;
}

bool ZombieRangeWeapon::HasTargetInRange() {
    return false;
}

void ZombieRangeWeapon::Renew() {
    Init();
}

void ZombieRangeWeapon::CleanUp() {}

AttackType ZombieRangeWeapon::ShouldAIAttack() {
    // Only NextBot-role characters count, whatever the alliance rules say.
    return ShouldAttackAnyone(true, false, false);
}

void ZombieRangeWeapon::Draw() {}

void ZombieRangeWeapon::Init() {
    CleanUp();
    data = RequireData<ZombieRangeData>("ZombieRangeData");
}
