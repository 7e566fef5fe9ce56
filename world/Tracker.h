#pragma once
// A screen-edge arrow that points from a centre object (the player) toward a tracked target
// while the target is off screen; hidden while the target is in view (with a tenth of margin).
// The HUD's tracker action calls OnUpdate once per frame and shows and hides the arrows.
#include <string>

#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

class Tracker : public engine::Component {
  public:
    engine::Ref<engine::Camera> mainCamera;  // the game manager's camera when not set in content
    engine::Ref<engine::ui::RectTransform> screenBoundRectransform;
    engine::Ref<engine::ui::RectTransform> displayRectTransform;
    engine::Ref<engine::ui::RectTransform> rectTransform;  // its own rectangle
    // The centre object's anchored screen position, taken when the centre object is set.
    engine::Vec3 centerAnchorPosition{0, 0, 0};
    // The tracked character's name.
    std::string targetName;

    engine::GameObject* CenterObject() const { return centerObject.get(); }
    void SetCenterObject(engine::GameObject* center);
    engine::GameObject* TrackingTarget() const { return trackingTarget.get(); }
    void SetTrackingTarget(engine::GameObject* target, std::string name) {
        trackingTarget = target;
        targetName = std::move(name);
    }
    // Half of its own rectangle's size: how far the arrow keeps from the display's edges.
    engine::Vec2 PositionOffset() const;

    void Start() override;
    void OnUpdate();

    // The camera's viewport point of a world point, mirrored when it lies behind the camera.
    engine::Vec3 GetViewportPosition(const engine::Vec3& world) const;
    engine::Vec3 GetAnchoredPosition(const engine::Vec3& viewport) const;
    // Where the segment from `target` to the centre leaves the display (top, right, left, bottom
    // edge, first hit), kept PositionOffset inside it.
    engine::Vec3 GetCloseEdgePosition(const engine::Vec3& target) const;
    void SetPosition(const engine::Vec3& position, const engine::Vec3& eulerAngles);
    bool IsOutOfView(const engine::Vec3& viewport) const;
    // The angle of a − b in degrees in [0, 360), less 90.
    static float GetAngle(const engine::Vec3& a, const engine::Vec3& b);

    void Reflect(engine::Reflector& r) override;

  private:
    engine::Camera* Camera();
    engine::Ref<engine::GameObject> centerObject;
    engine::Ref<engine::GameObject> trackingTarget;
};
