/*
 * Brings the player back, replays the countdown entry and then undoes parts of it. The countdown
 * itself is the inherited OnUpdate, and OnExit ends the player's protection.
 */
#include "core/match/ReviveAction.h"

#include "characters/CameraController.h"
#include "characters/Character.h"
#include "core/match/GameManager.h"
#include "core/match/LevelManager.h"
#include "core/sound/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "interface/UiController.h"

ReviveAction::ReviveAction(GameManager* gameManager, Common::FSM::FSMState* owner)
    : PreStartAction(gameManager, owner) {}

void ReviveAction::OnEnter() {
    if (auto* sound = SoundManager::Instance()) sound->PlayFxSound(SoundManager::GameSound::BGM);
    ::UiController* ui = gameManager->UiController();
    if (ui && ui->PlayerControllerCanvas) ui->PlayerControllerCanvas->SetActive(true);
    LevelManager* level = gameManager->CurrentLevelManager();
    Character* player = level ? level->Player() : nullptr;
    if (player) player->Revive();
    PreStartAction::OnEnter();
    if (level) level->Revive();
    auto* camera = gameManager->MainCamera();
    if (camera) {
        // The base entry has just set isTweening and started the camera's animation, so switching
        // back to plain following has to come after it.
        camera->isTweening = false;
        camera->SetFollow(true);
    }
    if (level) {
        for (size_t i = 0; i < level->characters.size(); ++i) {
            Character* c = level->characters[i].get();
            // Gives back the CanDie that the base entry cleared on living non-humans; living human
            // bots get it as well.
            if (c && c != player && c->IsAlive()) c->CanDie = true;
        }
    }
    if (player) {
        player->CanMove = true;
        player->CanDie = false;
    }
    if (camera) camera->SetIngameMask();
}

void ReviveAction::OnExit() {
    LevelManager* level = gameManager->CurrentLevelManager();
    // The counterpart of the false set on entry.
    if (Character* player = level ? level->Player() : nullptr) player->CanDie = true;
}
