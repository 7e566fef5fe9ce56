/*
 * Runs play as an enter, update, exit cycle. OnEnter makes the living characters mortal, binds the
 * pause and resume buttons and starts the player's protection; OnUpdate then advances the clock,
 * the characters and the pick-ups in that order; OnExit takes back the bindings and the running
 * wait. The IsPause flag on the GameManager links the button handlers to OnUpdate, which returns
 * at once while it is set.
 */
#include "core/match/IngameAction.h"

#include "characters/CameraController.h"
#include "characters/Character.h"
#include "characters/InputManager.h"
#include "core/hub/EventBroker.h"
#include "core/hub/Yielders.h"
#include "core/match/GameManager.h"
#include "core/match/LevelManager.h"
#include "core/sound/SoundManager.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "interface/UiController.h"
#include "world/Collectible.h"

IngameAction::IngameAction(GameManager* gameManager, Common::FSM::FSMState* owner)
    : FSMAction(owner), gameManager(gameManager) {}

void IngameAction::OnEnter() {
    ::UiController* ui = gameManager->UiController();
    if (ui && gameManager->DataLevel.displayLevel > 2) ui->ShowPlayerHUD();
    if (ui && ui->PlayerControllerCanvas) ui->PlayerControllerCanvas->SetActive(true);
    engine::Cursor::SetVisible(false);
    LevelManager* level = gameManager->CurrentLevelManager();
    if (level) {
        for (size_t i = 0; i < level->characters.size(); ++i) {
            Character* c = level->characters[i].get();
            if (!c || !c->IsAlive() || c->IsOutsider) continue;
            // This loop has to come before FirstFive is started: the other way round it would make
            // the player mortal again and cancel the protection.
            c->CanDie = true;
            if (c->protectionBarrier) c->protectionBarrier->SetActive(false);
        }
    }
    gameManager->LoadBannerAds();
    gameManager->IsPause = false;
    if (ui && ui->PauseButton) {
        // The handler captures this, so OnExit must remove it by the kept id; otherwise a second
        // match would call PauseGame twice for one click.
        pauseListener = ui->PauseButton->onClick.AddListener([this] { PauseGame(); });
        ui->PauseButton->gameObject()->SetActive(true);
    }
    if (ui && ui->UIPauseGame && ui->UIPauseGame->ResumeBtn) {
        // The button itself is remembered, so that OnExit can unbind it even when the UiController
        // is no longer there.
        resumeButton = ui->UIPauseGame->ResumeBtn;
        resumeListener = resumeButton->onClick.AddListener([this] { ResumeGame(); });
    }
    if (gameManager->isActiveAndEnabled())
        firstFiveCoroutine =
            gameManager->StartCoroutine(FirstFive(level ? level->player : engine::Ref<Character>()));
    if (auto* broker = EventBroker::Instance()) broker->EmitEnterIngameState();
}

engine::Routine IngameAction::FirstFive(engine::Ref<Character> player) {
    if (player) player->CanDie = false;
    co_await Yielders::Get(ProtectionTime);
    // The level may have been unloaded meanwhile: then there is nobody to protect.
    if (player) player->CanDie = true;
}

void IngameAction::OnUpdate() {
    if (gameManager->IsPause) return;
    LevelManager* level = gameManager->CurrentLevelManager();
    if (!level) return;
    // SetGameTime stops at 0: with 0.01 s left and a frame of 0.02 s the clock reads 0, not -0.01.
    level->SetGameTime(level->GameTime() - engine::Time::deltaTime());
    if (::UiController* ui = gameManager->UiController(); ui && ui->LevelInfoDisplay)
        ui->LevelInfoDisplay->UpdateUI();
    level->CheckTimeShowAdInter();
    for (size_t i = 0; i < level->characters.size(); ++i) {
        if (Character* c = level->characters[i].get()) c->DoRoleAction();
    }
    // Walked by index with the size read anew each step, so a pick-up appended during the loop
    // invalidates nothing and is still reached.
    for (size_t i = 0; i < level->collectibles.size(); ++i) {
        Collectible* c = level->collectibles[i].get();
        if (c && c->IsAlive()) c->OnUpdate();
    }
    if (InputManager::GetSwitchWeaponInput()) {
        if (Character* player = level->Player()) player->SwitchWeapon();
    }
}

void IngameAction::OnExit() {
    engine::Cursor::SetVisible(true);
    ::UiController* ui = gameManager->UiController();
    if (ui) {
        ui->HideNextBotLens();
        if (ui->PauseButton) {
            ui->PauseButton->gameObject()->SetActive(false);
            ui->PauseButton->onClick.RemoveListener(pauseListener);
        }
    }
    if (engine::ui::Button* resume = resumeButton.get()) resume->onClick.RemoveListener(resumeListener);
    resumeButton = nullptr;
    if (auto* sound = SoundManager::Instance()) sound->StopSound(SoundManager::GameSound::BGM);
    if (ui) {
        if (ui->PlayerHUD) ui->PlayerHUD->Show(false, true);
        ui->StopAdlib();
        if (ui->PlayerControllerCanvas) ui->PlayerControllerCanvas->SetActive(false);
    }
    if (auto* camera = gameManager->MainCamera()) camera->SetLobbyMask();
    // A wait left running would cut short the protection of the next match: left at 2 s and
    // entered again at 3 s, the old wait would end it after 2 s instead of 5.
    if (firstFiveCoroutine) {
        gameManager->StopCoroutine(firstFiveCoroutine);
        firstFiveCoroutine = {};
    }
    if (auto* broker = EventBroker::Instance()) broker->EmitExitIngameState();
}

void IngameAction::PauseGame() {
    gameManager->IsPause = true;
    gameManager->Pause();
    ::UiController* ui = gameManager->UiController();
    if (ui && ui->UIPauseGame) ui->UIPauseGame->Show(true, true);
}

void IngameAction::ResumeGame() {
    gameManager->IsPause = false;
    gameManager->Resume();
    ::UiController* ui = gameManager->UiController();
    if (ui && ui->UIPauseGame) ui->UIPauseGame->Show(false, true);
}
