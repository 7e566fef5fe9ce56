#include "characters/ZombieDisabler.h"

#include <bit>

#include "characters/Character.h"
#include "core/fsm/FSMState.h"
#include "core/match/GameManager.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"

ZombieDisabler::ObstacleHandler::ObstacleHandler(Common::FSM::FSMState* owner, engine::Collider* blocker,
                                                 int blockerMask)
    : FSMAction(owner), blocker(blocker), blockerMask(blockerMask) {}

void ZombieDisabler::ObstacleHandler::OnEnter() {
    if (blocker) blocker->gameObject()->setLayer(0);
}

void ZombieDisabler::ObstacleHandler::OnExit() {
    // The mask holds one layer: its bit's index.
    if (blocker && blockerMask > 0)
        blocker->gameObject()->setLayer(std::countr_zero(static_cast<unsigned>(blockerMask)));
}

void ZombieDisabler::Awake() {
    GameManager* gm = GameManager::Instance();
    GameFSM* fsm = gm ? gm->GameStateController.get() : nullptr;
    if (!blocker || !fsm) return;
    preStartAction =
        std::make_unique<ObstacleHandler>(fsm->prepareStartGameState, blocker.get(), blockerMask);
    reviveAction = std::make_unique<ObstacleHandler>(fsm->reviveGameState, blocker.get(), blockerMask);
    if (fsm->prepareStartGameState) fsm->prepareStartGameState->AddAction(preStartAction.get());
    if (fsm->reviveGameState) fsm->reviveGameState->AddAction(reviveAction.get());
}

void ZombieDisabler::OnDestroy() {
    // Destroying an action takes it out of every state that holds it.
    preStartAction.reset();
    reviveAction.reset();
}

void ZombieDisabler::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* root = other.transform()->root()->gameObject();
    if (!root || !root->CompareTag("Player")) return;
    Character* character = root->GetComponent<Character>();
    if (!character) return;
    character->Die(nullptr);
    character->CanTurnToZombie = false;
}

void ZombieDisabler::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("blocker", blocker);
    r.Field("blockerMask", blockerMask);
}
