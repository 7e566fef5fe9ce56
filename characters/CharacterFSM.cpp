#include "characters/CharacterFSM.h"

#include "characters/BotTransitions.h"
#include "characters/Character.h"
#include "characters/ChaseBehaviour.h"
#include "characters/GunAttackBehaviour.h"
#include "characters/ManualBehaviour.h"
#include "characters/PatrolBehaviour.h"
#include "characters/ZombieRangeAttackBehaviour.h"
#include "core/data/RoleTable.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "engine/nav/NavMeshAgent.h"

CharacterFSM::CharacterFSM(Character* character) : character(character) {
    BuildBehaviours();
    // Depends on BuildBehaviours pushing the entry state first: the manual state, or patrol for a
    // bot.
    if (!moveBehaviours.empty()) activeMoveBehaviour = moveBehaviours.front().get();
    for (const auto& behaviour : moveBehaviours) {
        // Capturing this is sound because the machine owns the states that hold these listeners
        // and cannot be copied.
        behaviour->OnStandingStill.AddListener([this](Character* c) { OnStandingStill.Invoke(c); });
        behaviour->OnMoving.AddListener([this](Character* c) { OnMoving.Invoke(c); });
    }
}

namespace {

// A player turned NextBot on a level whose own player role is another is driven like a bot.
bool DrivenAsBot(Character* character) {
    if (!character->IsPlayer()) return true;
    if (character->GetRole() != Role::NextBot) return false;
    ILevel* level = ILevel::Instance();
    return level && level->PlayerRole() != Role::NextBot;
}

}  // namespace

void CharacterFSM::BuildBehaviours() {
    if (!character || !DrivenAsBot(character)) {
        // The player's single state: driven by the touch controls.
        moveBehaviours.push_back(std::make_unique<ManualBehaviour>(character));
        return;
    }
    // Bots move on the navigation mesh, and their agent turns them.
    if (engine::NavMeshAgent* agent = character->NavMeshAgent()) agent->setUpdateRotation(true);
    const RoleRow& row = RoleTable::Of(character->GetRole());
    auto patrol = std::make_unique<PatrolBehaviour>(character, row.restTime, row.randomRest);
    PatrolBehaviour* start = patrol.get();
    moveBehaviours.push_back(std::move(patrol));
    switch (row.attack) {
        case RoleAttack::Chase: {
            auto chase = std::make_unique<ChaseBehaviour>(character);
            start->AddTransition(std::make_unique<ChaseTransition>(start, chase.get()));
            chase->AddTransition(std::make_unique<ChaseOverTransition>(chase.get(), start));
            moveBehaviours.push_back(std::move(chase));
            break;
        }
        case RoleAttack::Gun: {
            auto gun = std::make_unique<GunAttackBehaviour>(character);
            start->AddTransition(std::make_unique<GunAttackTransition>(start, gun.get()));
            gun->AddTransition(std::make_unique<GunAttackOverTransition>(gun.get(), start));
            moveBehaviours.push_back(std::move(gun));
            break;
        }
        case RoleAttack::Ranged: {
            auto ranged = std::make_unique<ZombieRangeAttackBehaviour>(character);
            start->AddTransition(std::make_unique<ZombieRangeAttackTransition>(start, ranged.get()));
            ranged->AddTransition(std::make_unique<ZombieRangeAttackOverTransition>(ranged.get(), start));
            moveBehaviours.push_back(std::move(ranged));
            break;
        }
    }
}

void CharacterFSM::Update() {
    if (!activeMoveBehaviour) return;
    // Every state of this machine is a movement state.
    if (auto* next = dynamic_cast<BaseBehaviour*>(activeMoveBehaviour->GetNextBehaviour()))
        activeMoveBehaviour = next;
    // A bot gives way while its state has no target; the player's manual state has no agent.
    if (character && DrivenAsBot(character))
        if (engine::NavMeshAgent* agent = character->NavMeshAgent())
            agent->setGiveWay(activeMoveBehaviour->GivesWay());
    activeMoveBehaviour->Update();
}
