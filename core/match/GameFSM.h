#pragma once
// The match state machine: one state per GameState, each with its own action first. It is
// only ever switched directly (ChangeState, or the game manager's three switches); it has no
// event transitions. Components that add their own actions reach the state fields.
#include <memory>

#include "core/fsm/FSM.h"
#include "core/fsm/GameState.h"

class GameManager;
class LobbyAction;
class ChooseRoleAction;
class ShowRoleAction;
class PreStartAction;
class ReviveAction;
class IngameAction;
class EndgameAction;

class GameFSM : public Common::FSM::FSM {
  public:
    explicit GameFSM(GameManager* gameManager);
    ~GameFSM();

    // The last state switched to; set before the exit and enter actions run.
    GameState CurrentGameState = GameState::LOBBY;

    Common::FSM::FSMState* lobbyGameState = nullptr;
    Common::FSM::FSMState* prepareStartGameState = nullptr;
    Common::FSM::FSMState* reviveGameState = nullptr;
    Common::FSM::FSMState* inGameState = nullptr;
    Common::FSM::FSMState* endGameState = nullptr;
    Common::FSM::FSMState* showRoleState = nullptr;
    Common::FSM::FSMState* chooseRoleState = nullptr;

    std::unique_ptr<LobbyAction> lobbyGameAction;
    std::unique_ptr<ChooseRoleAction> chooseRoleAction;
    std::unique_ptr<PreStartAction> preStartGameAction;
    std::unique_ptr<IngameAction> inGameAction;
    std::unique_ptr<EndgameAction> endGameAction;
    std::unique_ptr<ShowRoleAction> showRoleAction;
    std::unique_ptr<ReviveAction> reviveGameAction;

    // Sets CurrentGameState, then changes to that state's machine state. A value with no
    // state changes CurrentGameState only.
    void ChangeState(GameState state);
};
