#pragma once
// The revive after a loss: the player comes back where the match ended and a 2 s countdown
// runs as before play, but now the non-human bots can be killed.
#include "core/match/PreStartAction.h"

class ReviveAction : public PreStartAction {
  public:
    ReviveAction(GameManager* gameManager, Common::FSM::FSMState* owner);
    void OnEnter() override;
    void OnExit() override;
};
