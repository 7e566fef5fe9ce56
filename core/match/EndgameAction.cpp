#include "core/match/EndgameAction.h"

#include "characters/BloodController.h"
#include "characters/CameraController.h"
#include "characters/Character.h"
#include "characters/FloatingJoyStick.h"
#include "characters/RagdollController.h"
#include "characters/SkinChanger.h"
#include "core/data/PlayerDataManager.h"
#include "core/helpers/EnumUti.h"
#include "core/hub/PrefabStorage.h"
#include "core/hub/SimplePool.h"
#include "core/hub/Yielders.h"
#include "core/match/GameManager.h"
#include "core/match/LevelManager.h"
#include "core/sound/SoundManager.h"
#include "engine/input/Vibration.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "interface/UiController.h"
#include "services/Analytics.h"
#include "world/Collectible.h"
#include "world/Collector.h"
#include "world/SideQuestManager.h"

EndgameAction::EndgameAction(GameManager* gameManager, Common::FSM::FSMState* owner)
    : FSMAction(owner), gameManager(gameManager) {}

void EndgameAction::OnEnter() {
    ::UiController* ui = gameManager->UiController();
    if (ui && ui->CanvasController) ui->CanvasController->SetActive(false);
    if (FloatingJoyStick* joystick = FloatingJoyStick::Instance.get()) joystick->Reset();
    if (auto* sound = SoundManager::Instance()) sound->StopFootStep();
    if (ui) {
        ui->ActiveTutHand(false);
        if (ui->ReloadGunMinigame) ui->ReloadGunMinigame->Show(false, true);
    }
    if (auto* data = gameManager->PlayerDataManager()) data->ClearListIdSkin();
    LevelManager* level = gameManager->CurrentLevelManager();
    Character* player = level ? level->Player() : nullptr;
    if (player) player->SetPerspective(Perspective::ThirdPerson);

    gameManager->StartCoroutine(HideQuestPanel());

    LevelResult result = level ? level->Result : LevelResult::NotDecided;
    int gold = 0;
    if (result == LevelResult::Win && level) {
        bool nextBotWins = player && player->GetRole() == Role::NextBot;
        for (size_t i = 0; i < level->characters.size(); ++i) {
            Character* c = level->characters[i].get();
            if (!c || !c->IsAlive()) continue;
            if ((c->GetRole() == Role::NextBot) != nextBotWins) continue;
            engine::tween::Rotate(c->transform(), engine::Vec3(0, -180, 0), PoseTurnTime);
            // Whatever the winner picked up (an endless invisibility too) ends with the match.
            if (ICollector* collector = c->Collector()) collector->Reset();
            c->Victory();
            c->CanDie = false;
            c->CanKill = false;
            c->CanMove = false;
        }
        gold = WinGold;
    }
    int trackLevel = gameManager->DataLevel.level;
    if (result == LevelResult::Lose) {
        gameManager->StartCoroutine(OpenScreen(false, gold));
        Analytics::LogEndGameLose(trackLevel);
    } else if (result == LevelResult::Win) {
        gameManager->StartCoroutine(OpenScreen(true, gold));
        Analytics::LogEndGameWin(trackLevel);
        if (player) gameManager->SpawnEffWin(player->transform());
    }
    auto* data = gameManager->PlayerDataManager();
    if (data && data->GetVibrateSetting()) engine::Vibration::Vibrate(VibrateMilliseconds);
    if (auto* sound = SoundManager::Instance()) sound->PlayFxSound(result);
    explodingZombieCoroutine = gameManager->StartCoroutine(ExplodeZombies());
}

engine::Routine EndgameAction::HideQuestPanel() {
    co_await Yielders::Get(ScreenDelay);
    if (auto* quests = SideQuestManager::Instance()) quests->Hide();
}

engine::Routine EndgameAction::OpenScreen(bool isWin, int gold) {
    co_await Yielders::Get(ScreenDelay);
    ::UiController* ui = gameManager->UiController();
    if (!ui) co_return;
    if (isWin)
        ui->OpenUiWin(gold);
    else
        ui->OpenUiLose();
}

void EndgameAction::BurstBody(Character* character) {
    RagdollController* ragdoll = character->RagdollController();
    if (!ragdoll) return;
    ragdoll->SetRagdollActive(true);
    engine::Rigidbody* body =
        ragdoll->ragdollRigidbodies.empty() ? nullptr : ragdoll->ragdollRigidbodies[0].get();
    if (!body) return;
    body->AddForce(engine::Vec3(0, BurstImpulse, 0), engine::ForceMode::Impulse);
    engine::GameObject* prefab = PrefabStorage::Template(&PrefabStorage::BloodController, "BloodController");
    engine::Vec3 at = body->transform()->position();
    engine::GameObject* effect = prefab ? SimplePool::Spawn(prefab, at, engine::math::kIdentity) : nullptr;
    BloodController* blood = effect ? effect->GetComponent<BloodController>() : nullptr;
    if (!blood) return;
    effect->transform()->SetParent(body->transform(), true);
    blood->SplashBlood();
}

engine::Routine EndgameAction::ExplodeZombies() {
    zombiesKilled.clear();
    engine::Ref<LevelManager> level = gameManager->CurrentLevelManager();
    if (!level) co_return;
    Character* player = level->Player();
    if (level->GameTime() > 0 || !player || !player->IsAlive() || level->Result != LevelResult::Win)
        co_return;
    // Walked by index with the count re-read; each candidate is checked again after its wait,
    // since it may have died or its level may have been unloaded meanwhile.
    for (size_t i = 0; level && i < level->characters.size(); ++i) {
        engine::Ref<Character> candidate = level->characters[i];
        if (!candidate || candidate->GetRole() != Role::NextBot || candidate->isPlayer) continue;
        co_await Yielders::Get(BurstInterval);
        if (!level || !candidate) co_return;
        if (!candidate->Die(nullptr)) continue;
        BurstBody(candidate.get());
        zombiesKilled.push_back(candidate);
    }
}

void EndgameAction::OnUpdate() {
    LevelManager* level = gameManager->CurrentLevelManager();
    if (!level) return;
    if (::UiController* ui = gameManager->UiController(); ui && ui->LevelInfoDisplay)
        ui->LevelInfoDisplay->UpdateUI();
    if (level->Result == LevelResult::Lose) {
        for (size_t i = 0; i < level->characters.size(); ++i) {
            Character* c = level->characters[i].get();
            if (!c || !c->IsAlive()) continue;
            c->DoRoleAction();
            if (c->GetRole() != Role::NextBot) c->CanDie = false;
        }
    }
    for (size_t i = 0; i < level->collectibles.size(); ++i) {
        Collectible* c = level->collectibles[i].get();
        if (c && c->IsAlive()) c->OnUpdate();
    }
}

void EndgameAction::OnExit() {
    if (explodingZombieCoroutine) {
        gameManager->StopCoroutine(explodingZombieCoroutine);
        explodingZombieCoroutine = {};
    }
    if (LevelManager* level = gameManager->CurrentLevelManager()) {
        for (size_t i = 0; i < level->characters.size(); ++i) {
            Character* c = level->characters[i].get();
            if (!c || !c->IsAlive() || c->GetRole() == Role::NextBot) continue;
            c->CanTurnToZombie = true;
            if (auto* skin = c->skinChanger()) skin->SetZombie(false);
        }
    }
    for (auto& killed : zombiesKilled) {
        if (!killed) continue;
        killed->Renew(true);
        killed->SetRole(Role::NextBot);
    }
    if (auto* camera = gameManager->MainCamera()) camera->SetFollow(false);
}
