/*
 * Loads the wielder's role data as ZombieRangeData on construction and again on each Renew; data
 * of another kind makes either call throw. IsInRange refuses every position here, so
 * ShouldAIAttack comes out as SHOULD_NOT_ATTACK.
 */
#include "weapons/ThrowWeapon.h"

#include "characters/Character.h"
#include "weapons/WeaponData.h"

ThrowWeapon::ThrowWeapon(Character* wielder) : Weapon(wielder) {
    Init();
}

bool ThrowWeapon::CanAttack() {
    return character && !character->IsAttacking();
}

bool ThrowWeapon::IsInRange(const engine::Vec3& /*position*/, float /*size*/) {
    return false;
}

bool ThrowWeapon::HasTargetInRange() {
    return false;
}

void ThrowWeapon::Renew() {
    Init();
}

void ThrowWeapon::CleanUp() {}

AttackType ThrowWeapon::ShouldAIAttack() {
    // Only NextBot-role characters count, whatever the alliance rules say.
    return ShouldAttackAnyone(true, false, false);
}

void ThrowWeapon::Draw() {}

void ThrowWeapon::Init() {
    CleanUp();
    data = RequireData<ZombieRangeData>("ZombieRangeData");
}
