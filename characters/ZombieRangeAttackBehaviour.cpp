#include "characters/ZombieRangeAttackBehaviour.h"

#include "characters/Character.h"
#include "characters/GunAttackBehaviour.h"
#include "characters/RoleData.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "weapons/CharacterWeaponManager.h"
#include "world/Collector.h"

ZombieRangeAttackBehaviour::ZombieRangeAttackBehaviour(Character* character) : BaseBehaviour(character) {
    if (character) navMeshAgent = character->NavMeshAgent();
}

void ZombieRangeAttackBehaviour::OnStart() {
    // Neither stopped nor sent elsewhere: the monster walks on while it aims.
    if (engine::NavMeshAgent* agent = navMeshAgent.get()) agent->setUpdateRotation(false);
}

void ZombieRangeAttackBehaviour::Update() {
    if (!character) return;
    RoleData* data = character->DataRole();
    if (engine::Transform* t = target.get())
        RotateCharacterToward(character, t->position(),
                              (data ? data->turningSpeed : 0.f) * engine::Time::deltaTime());
    if (::CharacterWeaponManager* weapons = character->CharacterWeaponManager()) weapons->OnUpdate();
    if (::Collector* collector = character->Collector()) collector->Collect();
}

void ZombieRangeAttackBehaviour::OnExit() {
    if (engine::NavMeshAgent* agent = navMeshAgent.get()) agent->setUpdateRotation(true);
}
