/*
 * Sets up the lobby on entry, and on exit stops its music and hides the upgrade panel. With a
 * camera, the main lobby screen waits for the camera's callback; without one it opens at once. The
 * upgrade panel, coin counter and chest popup do not wait for the camera.
 */
#include "core/match/LobbyAction.h"
#include "core/match/LevelManager.h"

#include <algorithm>

#include "characters/CameraController.h"
#include "core/data/DataRewardEndGame.h"
#include "core/data/PlayerDataManager.h"
#include "core/fsm/CurrentGameState.h"
#include "core/match/GameManager.h"
#include "core/sound/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "interface/UiController.h"

LobbyAction::LobbyAction(GameManager* gameManager, Common::FSM::FSMState* owner)
    : FSMAction(owner), gameManager(gameManager) {}

void LobbyAction::OnEnter() {
    if (auto* sound = SoundManager::Instance()) sound->PlayFxSound(SoundManager::GameSound::Lobby);
    ::UiController* ui = gameManager->UiController();
    // The callback may run after the controller is destroyed; this reference then tests false,
    // which a raw pointer could not do.
    engine::Ref<::UiController> uiRef = ui;
    if (auto* camera = gameManager->MainCamera()) {
        // The main lobby opens when the camera has arrived, if the screens are still there and
        // no match has started meanwhile.
        camera->SetupCameraInLobby(gameManager->CurrentLevelManager(), [uiRef] {
            if (uiRef && uiRef->UiMainLobby && CurrentGameState::Get() == GameState::LOBBY)
                uiRef->UiMainLobby->Show(true, true);
        });
    } else if (ui && ui->UiMainLobby) {
        ui->UiMainLobby->Show(true, true);
    }
    if (!ui) return;
    if (ui->UIUpgrade) ui->UIUpgrade->Show(true, true);
    ui->StopAdlib();
    if (ui->UICoin) ui->UICoin->SetActive(true);
    if (gameManager->Profile && gameManager->Profile->GetKey() >= KeysForChest) {
        auto* data = gameManager->PlayerDataManager();
        if (data && data->DataRewardEndGame && !data->DataRewardEndGame->Datas.empty()) {
            const auto& rewards = data->DataRewardEndGame->Datas;
            // The stored index may lie outside the table: with 5 rewards, 7 opens the entry at 4
            // and -1 the one at 0. The emptiness test above is needed because an empty table would
            // give an upper bound of -1, below the lower one.
            int index =
                std::clamp(data->GetCurrentIndexRewardEndGame(), 0, static_cast<int>(rewards.size()) - 1);
            ui->OpenPopupChestKey(rewards[static_cast<size_t>(index)]);
        }
    }
}

void LobbyAction::OnExit() {
    if (auto* sound = SoundManager::Instance()) sound->StopSound(SoundManager::GameSound::Lobby);
    ::UiController* ui = gameManager->UiController();
    if (ui && ui->UIUpgrade) ui->UIUpgrade->Show(false, true);
}
