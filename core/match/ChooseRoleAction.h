#pragma once
// The role offer: opens the role-offer popup, which switches to SHOW_ROLE itself (after a
// paid choice or a refusal).
#include "core/fsm/FSMAction.h"

class GameManager;

class ChooseRoleAction : public Common::FSM::FSMAction {
  public:
    ChooseRoleAction(GameManager* gameManager, Common::FSM::FSMState* owner);
    void OnEnter() override;

  protected:
    GameManager* gameManager;
};
