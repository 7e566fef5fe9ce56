/*
 * Gives movers their shared reporting. Move stores where the body stands, and SetMovingState then
 * raises one of the two events, sets the animator's run flag and may leave smoke at the stored
 * place. Listeners are added and removed by id through the subscribe methods.
 */
#include "characters/MoveBehaviour.h"

#include "characters/Character.h"
#include "core/helpers/CharacterAction.h"
#include "core/helpers/CharacterAnimatorHashedKey.h"
#include "core/hub/SimplePool.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

MoveBehaviour::MoveBehaviour(Character* character) : CharacterBehaviour(character) {
    if (character) characterController = character->CharacterController();
}

engine::ListenerId MoveBehaviour::SubscribeOnStandingStill(Report fn) {
    return OnStandingStill.AddListener(std::move(fn));
}

void MoveBehaviour::UnsubscribeOnStandingStill(engine::ListenerId id) {
    OnStandingStill.RemoveListener(id);
}

engine::ListenerId MoveBehaviour::SubscribeOnMoving(Report fn) {
    return OnMoving.AddListener(std::move(fn));
}

void MoveBehaviour::UnsubscribeOnMoving(engine::ListenerId id) {
    OnMoving.RemoveListener(id);
}

void MoveBehaviour::Move() {
    // Has to run before the body is displaced, or the smoke would appear at the new place instead
    // of the one being left.
    if (character) previousPosition = character->transform()->position();
}

engine::Vec3 MoveBehaviour::GetMoveDistance(const engine::Vec3& nextPosition) const {
    // Without a character the position is returned unchanged, as if measured from the origin.
    return character ? nextPosition - character->transform()->position() : nextPosition;
}

void MoveBehaviour::SetMovingState(bool isMoving) {
    if (!character) return;
    const int run = CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Run);
    engine::Animator* animator = character->CharacterAnimator();
    const bool liveAnimator = animator && animator->isActiveAndEnabled();
    if (isMoving) {
        OnMoving.Invoke(character);
        SpawnSmoke(previousPosition);
        // A character that reports moving at zero speed does not play the run.
        if (liveAnimator) animator->SetBool(run, character->Speed() > 0);
    } else {
        OnStandingStill.Invoke(character);
        // Forgets the last puff, so the next start smokes at once even within SmokeInterval of it.
        lastProducedSmokeTime = std::numeric_limits<float>::lowest();
        if (liveAnimator) animator->SetBool(run, false);
    }
}

void MoveBehaviour::SpawnSmoke(const engine::Vec3& position) {
    // The lack of speed returns before the stamp is written, so the first real step can still
    // puff.
    if (!character || character->Speed() == 0) return;
    const float now = engine::Time::time();
    // A stamp at the lowest float means "never": the first step puffs at once.
    const bool due = lastProducedSmokeTime == std::numeric_limits<float>::lowest() ||
                     now - lastProducedSmokeTime > SmokeInterval;
    if (!due) return;
    if (engine::GameObject* smoke = character->SmokeMovementFX())
        SimplePool::Spawn(smoke, position, engine::math::kIdentity);
    // Stamped even when the character has no smoke effect; the interval then simply runs on.
    lastProducedSmokeTime = now;
}
