/*
 * Answers the weapon operations with an empty attack area, so a bot holding it is never told to
 * attack.
 */
#include "weapons/RectangleFOVWeapon.h"

#include "characters/Character.h"

bool RectangleFOVWeapon::CanAttack() {
    return character && !character->IsAttacking();
}

bool RectangleFOVWeapon::IsInRange(const engine::Vec3& /*position*/, float /*size*/) {
    return false;
}

AttackType RectangleFOVWeapon::ShouldAIAttack() {
    return AttackType::SHOULD_NOT_ATTACK;
}
