#include "core/match/ChooseRoleAction.h"

#include "core/match/GameManager.h"
#include "interface/UiController.h"

ChooseRoleAction::ChooseRoleAction(GameManager* gameManager, Common::FSM::FSMState* owner)
    : FSMAction(owner), gameManager(gameManager) {}

void ChooseRoleAction::OnEnter() {
    ::UiController* ui = gameManager->UiController();
    if (ui && ui->PopupChooseRole) ui->PopupChooseRole->Show(true, true);
    // The role offer itself is not in the game yet: until it is, the refusal is taken at once
    // so the match goes on to the role display.
    gameManager->GameStateController->ChangeState(GameState::SHOW_ROLE);
}
