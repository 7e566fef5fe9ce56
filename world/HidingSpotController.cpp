#include "world/HidingSpotController.h"

#include "characters/Character.h"
#include "characters/InputManager.h"
#include "characters/PlayerController.h"
#include "characters/TouchButton.h"
#include "core/match/GameManager.h"
#include "core/match/LevelManager.h"
#include "core/sound/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace {
void SetSit(Character* player, bool sit) {
    if (auto* animator = player->GetComponentInChildren<engine::Animator>()) animator->SetBool("Sit", sit);
}
}  // namespace

void HidingSpotController::Start() {
    auto* gm = GameManager::Instance();
    levelManager = gm ? gm->CurrentLevelManager() : nullptr;
    if (!levelManager) levelManager = LevelManager::Instance();
}

void HidingSpotController::ShowHideButton(bool shown) {
    // The hide button belongs to the player's control canvas; the spots only toggle it.
    PlayerController* canvas = PlayerController::Instance.get();
    TouchButton* button = canvas ? canvas->HideButton.get() : nullptr;
    if (button) button->gameObject()->SetActive(shown);
}

void HidingSpotController::OnDestroy() {
    // A spot unloaded with its level while the player stands in reach takes its button along.
    if (IsInteractive) ShowHideButton(false);
}

void HidingSpotController::Update() {
    LevelManager* level = levelManager.get();
    Character* player = level ? level->Player() : nullptr;
    if (!player) return;
    engine::Vec3 d = player->transform()->position() - transform()->position();
    float s = d.x * d.x + d.z * d.z;
    if (IsInteractive && s > SquaredReach()) {
        IsInteractive = false;
        ShowHideButton(false);
    } else if (s < SquaredReach() && !IsInteractive) {
        IsInteractive = true;
        ShowHideButton(true);
    }
    if (!IsInteractive) return;
    if (InputManager::GetHideInputDown()) HidePlayer();
    if (InputManager::GetRevealInputDown()) RevealPlayer();
}

void HidingSpotController::HidePlayer() {
    LevelManager* level = levelManager.get();
    Character* player = level ? level->Player() : nullptr;
    if (!player) return;
    CloseDoor();
    SetSit(player, true);
    player->CanMove = false;
    engine::tween::Move(player->transform(), transform()->position(), MoveInSeconds);
    if (hiddenCall) CancelInvoke(hiddenCall);
    hiddenCall = Invoke(
        [this] {
            hiddenCall = {};
            IsHiding = true;
        },
        HiddenDelay, true);
}

void HidingSpotController::RevealPlayer() {
    // A reveal before the player is in also calls off the pending hide.
    if (hiddenCall) CancelInvoke(hiddenCall);
    hiddenCall = {};
    IsHiding = false;
    LevelManager* level = levelManager.get();
    Character* player = level ? level->Player() : nullptr;
    if (!player) return;
    SetSit(player, false);
    player->CanMove = true;
}

void HidingSpotController::OpenDoor(const engine::RaycastHit&) {
    // Also shut while the player is being moved in: from inside, the player's look ray rests
    // on the leaves and would open them again before the hide is complete.
    if (IsOpen || IsHiding || hiddenCall) return;
    if (auto* sound = SoundManager::Instance()) sound->PlayOpenDoorSound();
    TurnLeaves(+1, OpenSeconds);
    IsOpen = true;
}

void HidingSpotController::CloseDoor() {
    if (!IsOpen) return;
    if (auto* sound = SoundManager::Instance()) sound->PlayOpenDoorSound();
    TurnLeaves(-1, CloseSeconds);
    Invoke([this] { IsOpen = false; }, CloseSeconds, true);
}

void ClosetController::TurnLeaves(float direction, float seconds) {
    if (RotorA)
        engine::tween::Turn(RotorA.get(), engine::math::kUp, direction * LeafAngle, seconds,
                            engine::Space::World);
    if (RotorB)
        engine::tween::Turn(RotorB.get(), engine::math::kUp, -direction * LeafAngle, seconds,
                            engine::Space::World);
}

void ClosetController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("IsOpen", IsOpen);
    r.Field("RotorA", RotorA);
    r.Field("RotorB", RotorB);
}

void ToyBoxController::TurnLeaves(float direction, float seconds) {
    if (Rotor)
        engine::tween::Turn(Rotor.get(), engine::math::kRight, direction * LidAngle, seconds,
                            engine::Space::World);
}

void ToyBoxController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("IsOpen", IsOpen);
    r.Field("Rotor", Rotor);
}
