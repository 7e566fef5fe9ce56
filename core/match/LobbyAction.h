#pragma once
// The lobby: the lobby music, the camera's lobby view, then the main lobby; the upgrade panel,
// the coin counter, and the chest-key popup when the player holds 3 keys or more.
#include "core/fsm/FSMAction.h"

class GameManager;

class LobbyAction : public Common::FSM::FSMAction {
  public:
    LobbyAction(GameManager* gameManager, Common::FSM::FSMState* owner);
    void OnEnter() override;
    void OnExit() override;

    // Keys from which the lobby opens the chest-key popup.
    static constexpr int KeysForChest = 3;

  protected:
    GameManager* gameManager;
};
