#pragma once
// A weapon model: the component on a weapon model template that the look shows in the
// character's hand. The gun and projectile roles' models are BowWeaponUsers.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "weapons/WeaponType.h"

class PresetPositioner;

class WeaponUser : public engine::Component {
  public:
    engine::Ref<PresetPositioner> presetPositioner;  // hand and scope poses
    // Attack effect template, placed on the model where the effect shows.
    engine::Ref<engine::GameObject> fx;
    WeaponType weaponType = WeaponType::None;
    engine::Ref<engine::GameObject> newFx;  // the effect copy spawned last
    std::vector<engine::Ref<engine::GameObject>> renderers;
    // How far the weapon camera is lowered in first person; the gun also raises its arrow by it.
    float CameraHeight = 0;

    // The first copy of the attack effect is made when the model is first shown, not in the
    // frame of its first attack.
    void Start() override;
    virtual void OnAttackFrame();
    void SetFPSLayer(bool isPlayer);
    void SetDefaultLayer(bool isPlayer);

    void Reflect(engine::Reflector& r) override;
};

class BowWeaponUser : public WeaponUser {
  public:
    // The arrow, bullet or projectile template that guns and projectile weapons fly.
    engine::Ref<engine::GameObject> arrow;
    engine::Ref<engine::GameObject> Muzzle;  // particle effect object

    void Reflect(engine::Reflector& r) override;
};

// Places its effect on the ground below the model.
class HammerWeaponUser : public WeaponUser {
  public:
    void OnAttackFrame() override;
};
