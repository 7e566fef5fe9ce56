/*
 * Builds the match state machine: a machine state for each phase, keyed by the enum's integer
 * value, and one action object attached to it. ChangeState looks the state up by that same
 * integer, so the key given at construction is what makes a phase reachable.
 */
#include "core/match/GameFSM.h"

#include "core/match/ChooseRoleAction.h"
#include "core/match/EndgameAction.h"
#include "core/match/IngameAction.h"
#include "core/match/LobbyAction.h"
#include "core/match/PreStartAction.h"
#include "core/match/ReviveAction.h"
#include "core/match/ShowRoleAction.h"

GameFSM::GameFSM(GameManager* gameManager) : FSM("Game FSM") {
    lobbyGameState = AddState(static_cast<int>(GameState::LOBBY));
    chooseRoleState = AddState(static_cast<int>(GameState::CHOOSE_ROLE));
    showRoleState = AddState(static_cast<int>(GameState::SHOW_ROLE));
    prepareStartGameState = AddState(static_cast<int>(GameState::PRE_START_GAME));
    inGameState = AddState(static_cast<int>(GameState::IN_GAME));
    endGameState = AddState(static_cast<int>(GameState::END_GAME));
    reviveGameState = AddState(static_cast<int>(GameState::REVIVE));

    // The states have to exist by now, because an action receives its owner state in its
    // constructor. The game manager passed along is still inside its Awake and has not filled its
    // level record yet.
    lobbyGameAction = std::make_unique<LobbyAction>(gameManager, lobbyGameState);
    chooseRoleAction = std::make_unique<ChooseRoleAction>(gameManager, chooseRoleState);
    preStartGameAction = std::make_unique<PreStartAction>(gameManager, prepareStartGameState);
    inGameAction = std::make_unique<IngameAction>(gameManager, inGameState);
    endGameAction = std::make_unique<EndgameAction>(gameManager, endGameState);
    showRoleAction = std::make_unique<ShowRoleAction>(gameManager, showRoleState);
    reviveGameAction = std::make_unique<ReviveAction>(gameManager, reviveGameState);

    // The states get raw pointers while the unique_ptr members keep ownership, so an action has to
    // outlive its state's use of it.
    lobbyGameState->AddAction(lobbyGameAction.get());
    chooseRoleState->AddAction(chooseRoleAction.get());
    prepareStartGameState->AddAction(preStartGameAction.get());
    inGameState->AddAction(inGameAction.get());
    endGameState->AddAction(endGameAction.get());
    showRoleState->AddAction(showRoleAction.get());
    reviveGameState->AddAction(reviveGameAction.get());
}

// The actions go before the states the base owns.
GameFSM::~GameFSM() = default;

void GameFSM::ChangeState(GameState state) {
    CurrentGameState = state;
    if (auto* target = GetState(static_cast<int>(state))) ChangeToState(target);
}
