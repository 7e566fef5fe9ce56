/*
 * Kills the player on entering a trigger, and moves a blocking collider to layer 0 during two of
 * the match's states. Awake hooks one action into each of those states, the actions switch the
 * layer on enter and exit, and OnDestroy takes them out again.
 */
#include "characters/ZombieDisabler.h"

#include <bit>

#include "characters/Character.h"
#include "core/fsm/FSMState.h"
#include "core/hub/IGame.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"

ZombieDisabler::ObstacleHandler::ObstacleHandler(Common::FSM::FSMState* owner, engine::Collider* blocker,
                                                 int blockerMask)
    : FSMAction(owner), blocker(blocker), blockerMask(blockerMask) {}

void ZombieDisabler::ObstacleHandler::OnEnter() {
    if (blocker) blocker->gameObject()->setLayer(0);
}

// The layer is the position of the mask's lowest set bit: a mask of 256 is bit 8, so the blocker
// goes to layer 8. A mask of 0 has no such bit, and the blocker then stays on layer 0.
void ZombieDisabler::ObstacleHandler::OnExit() {
    // The mask holds one layer: its bit's index.
    if (blocker && blockerMask > 0)
        blocker->gameObject()->setLayer(std::countr_zero(static_cast<unsigned>(blockerMask)));
}

void ZombieDisabler::Awake() {
    IGame* gm = IGame::Instance();
    // Without a blocker, a game or a lobby state no action is made, so PreStartAction and
    // ReviveAction return null.
    if (!blocker || !gm || !gm->MatchState(GameState::LOBBY)) return;
    Common::FSM::FSMState* prepareStartGameState = gm->MatchState(GameState::PRE_START_GAME);
    Common::FSM::FSMState* reviveGameState = gm->MatchState(GameState::REVIVE);
    preStartAction = std::make_unique<ObstacleHandler>(prepareStartGameState, blocker.get(), blockerMask);
    reviveAction = std::make_unique<ObstacleHandler>(reviveGameState, blocker.get(), blockerMask);
    // The state receives a plain pointer while this component keeps ownership, so the action must
    // leave the state before the component is gone.
    if (prepareStartGameState) prepareStartGameState->AddAction(preStartAction.get());
    if (reviveGameState) reviveGameState->AddAction(reviveAction.get());
}

void ZombieDisabler::OnDestroy() {
    // Destroying an action takes it out of every state that holds it.
    preStartAction.reset();
    reviveAction.reset();
}

void ZombieDisabler::OnTriggerEnter(engine::Collider& other) {
    // The tag and the Character are looked up on the root, so a collider on a child of the player
    // counts too.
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
