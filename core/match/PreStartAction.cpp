/*
 * Runs the short phase between the role display and play. OnEnter prepares camera, screens, sound
 * and characters and sets the countdown; OnUpdate takes the frame time off it, asks for the
 * in-game state once it is below zero, and drives human bots, pick-ups and the player.
 * ReviveAction builds on this entry and then overrides some of the flags it sets, so a change here
 * reaches the revive too.
 */
#include "core/match/PreStartAction.h"

#include "characters/CameraController.h"
#include "characters/Character.h"
#include "characters/SkinChanger.h"
#include "core/helpers/EnumUti.h"
#include "core/match/GameManager.h"
#include "core/match/LevelManager.h"
#include "core/sound/SoundManager.h"
#include "engine/input/Screen.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "interface/UiController.h"
#include "world/Collectible.h"

PreStartAction::PreStartAction(GameManager* gameManager, Common::FSM::FSMState* owner)
    : FSMAction(owner), gameManager(gameManager) {}

void PreStartAction::OnEnter() {
    engine::Cursor::SetConfined(true);
    LevelManager* level = gameManager->CurrentLevelManager();
    Character* player = level ? level->Player() : nullptr;
    // Whatever the player's controller was doing in the lobby stops here.
    if (engine::CharacterController* controller = player ? player->CharacterController() : nullptr)
        controller->Move(engine::Vec3(0));
    if (auto* camera = gameManager->MainCamera()) {
        camera->isTweening = true;
        camera->SetTargetFollow(player);
        camera->RunAnimationWhenPlay();
    }
    ::UiController* ui = gameManager->UiController();
    if (ui) {
        // Displayed levels 1 and 2 get no HUD from here; it comes up from 3 on.
        if (gameManager->DataLevel.displayLevel > 2) ui->ShowPlayerHUD();
        if (ui->LevelInfoDisplay) ui->LevelInfoDisplay->Init();
    }
    gameManager->LoadBannerAds();
    if (auto* sound = SoundManager::Instance()) sound->PlayFxSound(SoundManager::GameSound::BGM);
    if (ui) {
        if (ui->CanvasController) ui->CanvasController->SetActive(true);
        if (ui->UICoin) ui->UICoin->SetActive(false);
    }
    if (auto* camera = gameManager->MainCamera()) camera->SetIngameMask();
    if (ui && player && (player->GetRole() == Role::NextBot || player->GetRole() == Role::Alphabet))
        ui->ShowNextBotLens();
    // Clears CanDie on the living non-humans. The call is virtual, so a derived action can prepare
    // the characters differently.
    if (level) TransformCharactersToZombie(level->Characters());
    timeCountDownLeft = timeCountDown;
    if (player) {
        player->CanMove = true;
        // Needed for a human player, whom the pass over non-humans above leaves untouched.
        player->CanDie = false;
    }
}

void PreStartAction::OnUpdate() {
    timeCountDownLeft -= engine::Time::deltaTime();
    // The test is strict: at 0.5 s a frame the countdown stands at 0 after four frames and the
    // change is asked for on the fifth. The rest of this update still runs after the request.
    if (timeCountDownLeft < 0) gameManager->GameStateController->ChangeState(GameState::IN_GAME);
    LevelManager* level = gameManager->CurrentLevelManager();
    if (!level) return;
    // Walked by index with the count re-read: an action may add characters or pick-ups.
    for (size_t i = 0; i < level->characters.size(); ++i) {
        Character* c = level->characters[i].get();
        // Non-human bots get no role action during the countdown. The player is left out because
        // the call at the end of this method serves it; otherwise it would act twice a frame.
        if (c && !c->isPlayer && EnumUti::IsHuman(c->GetRole())) c->DoRoleAction();
    }
    for (size_t i = 0; i < level->collectibles.size(); ++i) {
        Collectible* c = level->collectibles[i].get();
        if (c && c->IsAlive()) c->OnUpdate();
    }
    if (auto* player = level->Player()) player->DoRoleAction();
}

void PreStartAction::TransformCharactersToZombie(const std::vector<engine::Ref<Character>>& characters) {
    for (size_t i = 0; i < characters.size(); ++i) {
        Character* c = characters[i].get();
        // Humans and dead characters keep their flag and skin as they are.
        if (!c || !c->IsAlive() || EnumUti::IsHuman(c->GetRole())) continue;
        c->CanDie = false;
        if (auto* skin = c->skinChanger()) skin->SetZombie(false);
    }
}

void PreStartAction::ModifyAliveCharacters(const std::vector<engine::Ref<Character>>& characters) {
    bool tutorial = gameManager->DataLevel.levelType == LevelType::Tutorial;
    for (size_t i = 0; i < characters.size(); ++i) {
        Character* c = characters[i].get();
        if (!c || !c->IsAlive() || c->IsOutsider) continue;
        c->CanDie = tutorial;
        if (!tutorial && c->protectionBarrier) c->protectionBarrier->SetActive(true);
    }
}
