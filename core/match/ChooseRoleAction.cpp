#include "core/match/ChooseRoleAction.h"

#include "core/match/GameManager.h"
#include "core/match/LevelManager.h"
#include "engine/base/Log.h"
#include "interface/UiController.h"

ChooseRoleAction::ChooseRoleAction(GameManager* gameManager, Common::FSM::FSMState* owner)
    : FSMAction(owner), gameManager(gameManager) {}

void ChooseRoleAction::OnEnter() {
    ::UiController* ui = gameManager->UiController();
    if (ui && ui->PopupChooseRole) {
        ui->PopupChooseRole->Show(true, true);
        return;
    }
    // Without the popup nobody would leave this state: the role is drawn at random.
    engine::Log::Warning("ChooseRoleAction: no role popup; the role is drawn");
    if (LevelManager* level = gameManager->CurrentLevelManager()) level->isForcePlayerRole = false;
    gameManager->GameStateController->ChangeState(GameState::SHOW_ROLE);
}
