#pragma once
// A weapon model's pose in the hand and its scoped pose in front of the main camera. The hand
// pose is applied when the model is enabled while canSet holds (the look also applies it
// right after placing a new model in the hand); MoveToScope and MoveOutScope move the model
// into and out of the scope pose over 0.2 s with a camera zoom; Reset puts the model back in
// the hand, unscoped, with the camera at its normal field of view.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

class PresetPositioner : public engine::Component {
  public:
    // The hand pose (position and rotation local to the parent when isLocally, else world).
    engine::Vec3 presetPosition{0};
    engine::Quat presetRotation = engine::math::kIdentity;
    engine::Vec3 presetScale{1};
    // The scope pose, local to the main camera.
    engine::Vec3 scopePosition{0};
    engine::Quat scopeRotation = engine::math::kIdentity;
    bool canSet = false;
    bool isLocally = true;
    // The parent the model had when the hand pose was applied.
    engine::Ref<engine::Transform> handParent;
    bool IsScope = false;

    static constexpr float ScopeTime = 0.2f;
    static constexpr float NormalFieldOfView = 60;
    static constexpr float ScopeFieldOfView = 25;

    void OnEnable() override;
    // The hand pose, when canSet; the current parent becomes handParent.
    void ApplyHandPose();
    // Takes the model's current pose as its hand pose (local or world by isLocally).
    void SetPosition();
    void MoveToScope();
    void MoveOutScope();
    // Back to handParent at the hand pose, unscoped; the main camera's field of view back to
    // normal and the look's scope flag off. Without a handParent the model is unparented.
    void Reset();

    void Reflect(engine::Reflector& r) override;

  private:
    engine::Routine ScopeIn();
    engine::Routine ScopeOut();
    // Moves the weapon to `position` and `rotation` (local) over ScopeTime while the view
    // widens or narrows between the two fields of view; ends scoped in or out.
    engine::Routine Glide(engine::Vec3 position, engine::Quat rotation, float fromFieldOfView,
                          float toFieldOfView, bool scoped);
};
