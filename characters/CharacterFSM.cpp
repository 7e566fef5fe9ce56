#include "characters/CharacterFSM.h"

#include "characters/Character.h"
#include "characters/IdleBehaviour.h"
#include "characters/ManualBehaviour.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "engine/nav/NavMeshAgent.h"

namespace {

// A player turned NextBot while the level's own player role is another one runs as a monster.
bool PlayedAsMonster(Character* character) {
    if (character->GetRole() != Role::NextBot) return false;
    GameManager* gm = GameManager::Instance();
    LevelManager* level = gm ? gm->CurrentLevelManager() : nullptr;
    return level && level->playerRole != Role::NextBot;
}

}  // namespace

CharacterFSM::CharacterFSM(Character* character) : character(character) {
    BuildBehaviours();
    if (!moveBehaviours.empty()) activeMoveBehaviour = moveBehaviours.front().get();
    for (const auto& behaviour : moveBehaviours) {
        behaviour->OnStandingStill.AddListener([this](Character* c) { OnStandingStill.Invoke(c); });
        behaviour->OnMoving.AddListener([this](Character* c) { OnMoving.Invoke(c); });
    }
}

void CharacterFSM::BuildBehaviours() {
    if (character && character->IsPlayer() && !PlayedAsMonster(character)) {
        moveBehaviours.push_back(std::make_unique<ManualBehaviour>(character));
        return;
    }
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
