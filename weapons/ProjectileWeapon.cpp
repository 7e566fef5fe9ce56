/*
 * Holds the role data of a projectile weapon and answers the targeting questions with no: no
 * position is in range and no target is found.
 */
#include "weapons/ProjectileWeapon.h"

#include "characters/Character.h"
#include "weapons/WeaponData.h"

ProjectileWeapon::ProjectileWeapon(Character* wielder) : Weapon(wielder) {
    // While this constructor runs, the virtual CleanUp called by Init resolves to this class's
    // version, not to an override in a derived class.
    Init();
}

bool ProjectileWeapon::CanAttack() {
    return character && !character->IsAttacking();
}

bool ProjectileWeapon::IsInRange(const engine::Vec3& /*position*/, float /*size*/) {
    return false;
}

bool ProjectileWeapon::HasTargetInRange() {
    return false;
}

void ProjectileWeapon::Renew() {
    Init();
}

void ProjectileWeapon::CleanUp() {}

AttackType ProjectileWeapon::ShouldAIAttack() {
    // Only NextBot-role characters count, whatever the alliance rules say.
    return ShouldAttackAnyone(true, false, false);
}

void ProjectileWeapon::Draw() {}

void ProjectileWeapon::Init() {
    CleanUp();
    data = RequireData<ZombieRangeData>("ZombieRangeData");
}
