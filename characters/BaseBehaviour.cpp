/*
 * Shared steps of the movement states. Move stores the position before a step, and SetMovingState
 * then raises the matching event, sets the run animation and leaves smoke at that stored position.
 * Move therefore has to run before the character is displaced, or the puff appears at an outdated
 * spot.
 */
#include "characters/BaseBehaviour.h"

#include "characters/Character.h"
#include "core/helpers/CharacterAction.h"
#include "core/helpers/CharacterAnimatorHashedKey.h"
#include "core/hub/SimplePool.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "weapons/CharacterWeaponManager.h"

BaseBehaviour::BaseBehaviour(Character* character) : CharacterBehaviour(character) {
    if (!character) return;
    characterController = character->CharacterController();
    weaponManager = character->CharacterWeaponManager();
}

void BaseBehaviour::Move() {
    if (character) previousPosition = character->transform()->position();
}

engine::Vec3 BaseBehaviour::GetMoveDistance(const engine::Vec3& point) const {
    // Without a character the point itself comes back, as if measured from the origin.
    return character ? point - character->transform()->position() : point;
}

void BaseBehaviour::SetMovingState(bool isMoving) {
    if (!character) return;
    int run = CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Run);
    engine::Animator* animator = character->CharacterAnimator();
    if (isMoving) {
        OnMoving.Invoke(character);
        ProduceSmoke(previousPosition);
        if (animator) animator->SetBool(run, character->Speed() > 0);
    } else {
        OnStandingStill.Invoke(character);
        lastProducedSmokeTime = std::numeric_limits<float>::lowest();
        if (animator) animator->SetBool(run, false);
    }
}

void BaseBehaviour::ProduceSmoke(const engine::Vec3& position) {
    // Reads the character unchecked: the caller has to rule out null first, as SetMovingState
    // does.
    if (character->Speed() == 0) return;
    float now = engine::Time::time();
    engine::GameObject* smoke = character->SmokeMovementFX();
    // Subtracting from the lowest float would overflow: a stamp at the lowest means "never".
    bool due = lastProducedSmokeTime == std::numeric_limits<float>::lowest() ||
               now - lastProducedSmokeTime > SmokeInterval;
    // After a puff at 10 s the next is due only past 12 s, as the comparison is strict. Without a
    // smoke prefab the stamp stays unchanged.
    if (!due || !smoke) return;
    SimplePool::Spawn(smoke, position, engine::math::kIdentity);
    lastProducedSmokeTime = now;
}
