/*
 * Takes over the character's turning for the length of the attack: the navigation agent stops
 * rotating it on start, so that AimAndFire can turn it each frame, and gets the rotation back on
 * exit. Without that last step the agent would go on moving the character without turning it.
 */
#include "characters/ZombieRangeAttackBehaviour.h"

#include "characters/Character.h"
#include "characters/GunAttackBehaviour.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Transform.h"

ZombieRangeAttackBehaviour::ZombieRangeAttackBehaviour(Character* character) : BaseBehaviour(character) {
    if (character) navMeshAgent = character->NavMeshAgent();
}

void ZombieRangeAttackBehaviour::OnStart() {
    // Neither stopped nor sent elsewhere: the monster walks on while it aims.
    if (engine::NavMeshAgent* agent = navMeshAgent.get()) agent->setUpdateRotation(false);
}

void ZombieRangeAttackBehaviour::Update() {
    if (!character) return;
    AimAndFire(character, target.get());
}

void ZombieRangeAttackBehaviour::OnExit() {
    if (engine::NavMeshAgent* agent = navMeshAgent.get()) agent->setUpdateRotation(true);
}
