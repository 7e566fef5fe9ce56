/*
 * Shows and hides the parts of the canvas as the match goes on. Awake claims the shared Instance,
 * Start switches the object off and subscribes to role changes and the jump hint, and OnEnable
 * sets up the parts anew at each showing. Whether the player is hiding is kept in a field, so that
 * OnEnable can apply it again.
 */
#include "characters/PlayerController.h"

#include <memory>

#include "characters/Character.h"
#include "characters/TouchButton.h"
#include "core/helpers/DisplayedLevel.h"
#include "core/helpers/EnumUti.h"
#include "core/hub/EventBroker.h"
#include "core/hub/Yielders.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace {

void ShowObject(const engine::Ref<TouchButton>& button, bool show) {
    if (button) button->gameObject()->SetActive(show);
}

}  // namespace

void PlayerController::Awake() {
    // The first controller keeps the Instance; a later one removes its whole object.
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
}

void PlayerController::Start() {
    gameObject()->SetActive(false);
    Character::OnRoleChanged.AddListener(
        this, [this](Character* character, Role role) { Character_OnRoleChanged(character, role); });
    if (EventBroker* broker = EventBroker::Instance())
        broker->OnShowTutJump.AddListener(this, [this] { ShowJumpTuts(); });
}

void PlayerController::OnDestroy() {
    // The check keeps a destroyed duplicate from clearing the Instance that the first controller
    // holds.
    if (Instance.get() == this) Instance = nullptr;
}

void PlayerController::OnEnable() {
    if (crosshair) {
        crosshair->gameObject()->SetActive(false);
        crosshairRoutine_ = StartCoroutine(ShowCrosshairLater());
    }
    ShowObject(InvisibleButton, true);
    ShowObject(VisionButton, true);
    // Taken from the stored state, so a canvas closed and shown again during hiding still has its
    // reveal button.
    ShowObject(RevealButton, playerHiding_);
    // From displayed level 2 on the radar shows and the jump hint goes off; on level 1 the radar
    // is off and the hint is left as it is.
    bool later = DisplayedLevel::Get() > 1;
    if (Radar) Radar->SetActive(later);
    if (later) HideJumpTuts();
}

engine::Routine PlayerController::ShowCrosshairLater() {
    co_await Yielders::Get(CrosshairDelay);
    // Checked again because the crosshair may have been destroyed during the wait.
    if (crosshair) crosshair->gameObject()->SetActive(true);
}

void PlayerController::Character_OnRoleChanged(Character* character, Role /*role*/) {
    // Role changes of bots are ignored, as the buttons belong to the player.
    if (!character || !character->IsPlayer()) return;
    bool gunner = EnumUti::IsGunner(character->GetRole());
    ShowObject(ReloadButton, gunner);
    ShowObject(BuffMagazineButton, gunner);
}

void PlayerController::RecoilCrosshair(float magnitude) {
    engine::Transform* t = crosshair.get();
    if (!t) return;
    engine::Ref<engine::Transform> ref(t);
    // Both callbacks run after this function has returned and must see the same flag, so it lives
    // in shared storage that they own together.
    auto completed = std::make_shared<bool>(false);
    // A magnitude of 1 shrinks the crosshair to 0.85 in 0.1 s; a second tween then brings it back
    // to 1 in another 0.1 s.
    engine::tween::Scale(t, 1.f - 0.15f * magnitude, CrosshairPulseTime)
        .OnComplete([ref, completed] {
            *completed = true;
            if (ref) engine::tween::Scale(ref.get(), 1.f, CrosshairPulseTime);
        })
        .OnKill([ref, completed] {
            // With the flag unset the shrink was cut short and no return tween was started, so the
            // scale is put back at once. After a full shrink the return tween does that, and
            // setting the scale here would spoil it.
            if (!*completed && ref) ref->setLocalScale(engine::Vec3(1));
        });
}

void PlayerController::SetPlayerHiding(bool hiding) {
    // Stored even when there is no button to show, so PlayerHiding() stays right.
    playerHiding_ = hiding;
    ShowObject(RevealButton, hiding);
}

void PlayerController::ShowJumpTuts() {
    if (JumpTuts) JumpTuts->SetActive(true);
}

void PlayerController::HideJumpTuts() {
    if (JumpTuts) JumpTuts->SetActive(false);
}

// Only references to canvas parts are listed; the hiding state and the crosshair coroutine belong
// to the running match.
void PlayerController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("FireButton", FireButton);
    r.Field("ScopeButton", ScopeButton);
    r.Field("SwitchWeaponButton", SwitchWeaponButton);
    r.Field("JumpButton", JumpButton);
    r.Field("ReloadButton", ReloadButton);
    r.Field("HideButton", HideButton);
    r.Field("RevealButton", RevealButton);
    r.Field("BuffMagazineButton", BuffMagazineButton);
    r.Field("InvisibleButton", InvisibleButton);
    r.Field("VisionButton", VisionButton);
    r.Field("crosshair", crosshair);
    r.Field("Radar", Radar);
    r.Field("JumpTuts", JumpTuts);
}
