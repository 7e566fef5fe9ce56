#include "world/HidingSpotController.h"

#include <array>
#include <cmath>

#include "characters/Character.h"
#include "characters/InputManager.h"
#include "characters/PerspectiveCamera.h"
#include "characters/PlayerController.h"
#include "characters/TouchButton.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "core/sound/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace {
// The caller must have checked player for null; a character without an animator simply gets no
// pose.
void SetSit(Character* player, bool sit) {
    if (auto* animator = player->GetComponentInChildren<engine::Animator>()) animator->SetBool("Sit", sit);
}
}  // namespace

void HidingSpotController::Start() {
    IGame* gm = IGame::Instance();
    levelManager = gm ? gm->ActiveLevel() : nullptr;
    if (!levelManager) levelManager = ILevel::Instance();
}

void HidingSpotController::ShowHideButton(bool shown) {
    // The hide button belongs to the player's control canvas; the spots only toggle it.
    PlayerController* canvas = PlayerController::Instance.get();
    TouchButton* button = canvas ? canvas->HideButton.get() : nullptr;
    if (button) button->gameObject()->SetActive(shown);
}

void HidingSpotController::SetPlayerHiding(bool hiding) {
    hidPlayer = hiding;
    if (PlayerController* canvas = PlayerController::Instance.get()) canvas->SetPlayerHiding(hiding);
}

void HidingSpotController::OnDestroy() {
    // A spot unloaded with its level while the player stands in reach takes its button along,
    // and the reveal button with it when the player was hiding here.
    if (IsInteractive) ShowHideButton(false);
    if (hidPlayer) SetPlayerHiding(false);
}

bool HidingSpotController::InSight(const engine::Vec3& playerPosition, const engine::Vec3& eye) const {
    const engine::Vec3 spot = transform()->position();
    if (std::abs(playerPosition.y - spot.y) > SameFloorHeight) return false;
    // From the eyes to the middle of the spot at eye height: walls and doors other than the
    // spot's own leaves are in the way.
    const engine::Vec3 target{spot.x, eye.y, spot.z};
    const engine::Vec3 d = target - eye;
    const float length = glm::length(d);
    if (length < 1e-4f) return true;
    static const int mask = engine::Layers::GetMask({"Wall", "Door"});
    std::array<engine::RaycastHit, 8> hits;
    const int n = engine::Physics::RaycastNonAlloc(eye, d / length, hits, length, mask,
                                                   engine::QueryTriggerInteraction::Ignore);
    for (int i = 0; i < n; ++i) {
        engine::Transform* t = hits[static_cast<size_t>(i)].transform();
        if (t && !t->IsChildOf(transform())) return false;
    }
    return true;
}

void HidingSpotController::Update() {
    ILevel* level = levelManager.get();
    Character* player = level ? level->Player() : nullptr;
    if (!player) return;
    const engine::Vec3 position = player->transform()->position();
    engine::Vec3 d = position - transform()->position();
    float s = d.x * d.x + d.z * d.z;
    // Only near the spot is the sight line cast; the player hidden inside is always in reach.
    bool reach = s < SquaredReach();
    if (reach && !hidPlayer) {
        PerspectiveCamera* eye = player->perspectiveCamera.get();
        reach = InSight(position, eye ? eye->transform()->position() : position + engine::Vec3(0, 1.5f, 0));
    }
    if (IsInteractive && !reach) {
        IsInteractive = false;
        ShowHideButton(false);
    } else if (reach && !IsInteractive) {
        IsInteractive = true;
        ShowHideButton(true);
    }
    if (!IsInteractive) return;
    if (InputManager::GetHideInputDown()) HidePlayer();
    if (InputManager::GetRevealInputDown()) RevealPlayer();
}

void HidingSpotController::HidePlayer() {
    ILevel* level = levelManager.get();
    Character* player = level ? level->Player() : nullptr;
    if (!player) return;
    CloseDoor();
    SetSit(player, true);
    player->CanMove = false;
    SetPlayerHiding(true);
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
    if (hidPlayer) SetPlayerHiding(false);
    ILevel* level = levelManager.get();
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
    // IsOpen drops only after the closing time. Until then OpenDoor refuses, so no opening turn
    // starts on top of the closing one.
    Invoke([this] { IsOpen = false; }, CloseSeconds, true);
}

void HidingSpotController::Leaf::Take(engine::Transform* rotor, const engine::Vec3& worldAxis,
                                      float degrees) {
    shut = rotor->localRotation();
    // A turn about a world axis, in the rotor's parent's frame.
    const engine::Transform* parent = rotor->parent();
    const engine::Quat p = parent ? parent->rotation() : engine::Quat(1, 0, 0, 0);
    const engine::Quat turnWorld = glm::angleAxis(glm::radians(degrees), worldAxis);
    open = glm::inverse(p) * turnWorld * p * shut;
}

void HidingSpotController::Leaf::Turn(engine::Transform* rotor, bool opening, float seconds) {
    turn.Kill();
    turn = engine::tween::LocalRotateQuaternion(rotor, opening ? open : shut, seconds);
}

void ClosetController::Start() {
    HidingSpotController::Start();
    if (RotorA) leafA.Take(RotorA.get(), engine::math::kUp, LeafAngle);
    if (RotorB) leafB.Take(RotorB.get(), engine::math::kUp, -LeafAngle);
}

void ClosetController::TurnLeaves(float direction, float seconds) {
    if (RotorA) leafA.Turn(RotorA.get(), direction > 0, seconds);
    if (RotorB) leafB.Turn(RotorB.get(), direction > 0, seconds);
}

void ClosetController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    // IsHiding and IsInteractive are left out; they follow from play and start out false.
    r.Field("IsOpen", IsOpen);
    r.Field("RotorA", RotorA);
    r.Field("RotorB", RotorB);
}

void ToyBoxController::Start() {
    HidingSpotController::Start();
    if (Rotor) lid.Take(Rotor.get(), engine::math::kRight, LidAngle);
}

void ToyBoxController::TurnLeaves(float direction, float seconds) {
    if (Rotor) lid.Turn(Rotor.get(), direction > 0, seconds);
}

void ToyBoxController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("IsOpen", IsOpen);
    r.Field("Rotor", Rotor);
}
