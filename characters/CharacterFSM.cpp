#include "characters/CharacterFSM.h"

#include "characters/Character.h"
#include "characters/IdleBehaviour.h"
#include "engine/nav/NavMeshAgent.h"

CharacterFSM::CharacterFSM(Character* character) : character(character) {
    BuildBehaviours();
    if (!moveBehaviours.empty()) activeMoveBehaviour = moveBehaviours.front().get();
    for (const auto& behaviour : moveBehaviours) {
        behaviour->OnStandingStill.AddListener([this](Character* c) { OnStandingStill.Invoke(c); });
        behaviour->OnMoving.AddListener([this](Character* c) { OnMoving.Invoke(c); });
    }
}

void CharacterFSM::BuildBehaviours() {
    if (character && !character->IsPlayer()) {
        // Bots move on the navigation mesh, and their agent turns them.
        if (engine::NavMeshAgent* agent = character->NavMeshAgent()) agent->setUpdateRotation(true);
    }
    moveBehaviours.push_back(std::make_unique<IdleBehaviour>(character));
}

void CharacterFSM::Update() {
    if (!activeMoveBehaviour) return;
    // Every state of this machine is a movement state.
    if (auto* next = dynamic_cast<BaseBehaviour*>(activeMoveBehaviour->GetNextBehaviour()))
        activeMoveBehaviour = next;
    activeMoveBehaviour->Update();
}
