#pragma once
// The in-match control canvas: the hold buttons (jump, reload, switch weapon, hide, reveal
// and the three booster slots, whose booster components come with the boosters), the
// crosshair with its recoil pulse, the radar panel and the jump hint. It hides itself at its
// first frame; the game states show it for play. The movement joystick and the look area
// sit beside it on the canvas and are read through InputManager.
#include "core/data/Role.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"

class Character;
class TouchButton;

class PlayerController : public engine::Component {
  public:
    static inline engine::Ref<PlayerController> Instance;
    static constexpr float CrosshairDelay = 0.75f;
    static constexpr float CrosshairPulseTime = 0.1f;

    // The fire and scope buttons are on the canvas; nothing reads them in play.
    engine::Ref<TouchButton> FireButton;
    engine::Ref<TouchButton> ScopeButton;
    engine::Ref<TouchButton> SwitchWeaponButton;
    engine::Ref<TouchButton> JumpButton;
    engine::Ref<TouchButton> ReloadButton;
    engine::Ref<TouchButton> HideButton;
    engine::Ref<TouchButton> RevealButton;
    engine::Ref<TouchButton> BuffMagazineButton;
    engine::Ref<TouchButton> InvisibleButton;
    engine::Ref<TouchButton> VisionButton;
    engine::Ref<engine::Transform> crosshair;
    engine::Ref<engine::GameObject> Radar;
    engine::Ref<engine::GameObject> JumpTuts;

    // Crosshair pulse after a shot.
    void RecoilCrosshair(float magnitude);
    void ShowJumpTuts();
    void HideJumpTuts();
    // The player went into a hiding spot (true) or came out (false): the reveal button shows
    // exactly while it hides, so there is always a way out.
    void SetPlayerHiding(bool hiding);
    bool PlayerHiding() const { return playerHiding_; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Reflect(engine::Reflector& r) override;

  private:
    void Character_OnRoleChanged(Character* character, Role role);
    engine::Routine ShowCrosshairLater();
    engine::Coroutine crosshairRoutine_;
    bool playerHiding_ = false;
};
