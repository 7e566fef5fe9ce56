/*
 * Starts the level and shows the chosen role for a fixed time, then asks for the countdown state;
 * leaving the state closes the display.
 */
#include "core/match/ShowRoleAction.h"

#include "core/match/GameManager.h"
#include "core/match/LevelManager.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "interface/UiController.h"

ShowRoleAction::ShowRoleAction(GameManager* gameManager, Common::FSM::FSMState* owner)
    : FSMAction(owner), gameManager(gameManager) {}

void ShowRoleAction::OnEnter() {
    time = 0;
    if (auto* level = gameManager->CurrentLevelManager()) {
        // Comes first because StartLevel settles the role that the log line below reads.
        level->StartLevel();
        engine::Log::Info("ShowRoleAction: the player is ", UiShowRole::RoleName(level->playerRole),
                          " (weapon model ", level->playerWeaponIndex, ")");
    }
    if (auto* ui = gameManager->UiController()) ui->OpenUiShowRole();
}

void ShowRoleAction::OnUpdate() {
    time += engine::Time::deltaTime();
    if (time > ShowTime) {
        // With the clock back at 0, a further update of this action would need another full
        // ShowTime before asking again.
        time = 0;
        gameManager->GameStateController->ChangeState(GameState::PRE_START_GAME);
    }
}

void ShowRoleAction::OnExit() {
    auto* ui = gameManager->UiController();
    if (ui && ui->UiShowRole) ui->UiShowRole->OnBackPressed();
}
