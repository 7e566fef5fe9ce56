#pragma once
// The role display: the level manager prepares the match, the role is shown, and after just
// over 2 s the countdown starts.
#include "core/fsm/FSMAction.h"

class GameManager;

class ShowRoleAction : public Common::FSM::FSMAction {
  public:
    ShowRoleAction(GameManager* gameManager, Common::FSM::FSMState* owner);
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    static constexpr float ShowTime = 2;
    float time = 0;

  protected:
    GameManager* gameManager;
};
