#pragma once
// How a door or an elevator moves when it opens and closes. Swinging leaves turn away from the
// side they were looked at from and, a second later, leave the "Door" layer for "House" so they
// no longer block rays; sliding halves move apart and back together.
#include "engine/base/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Transform;
}

class DoorAnimationHandler : public engine::Component {
  public:
    virtual void OpenDoorAnimation(const engine::RaycastHit& /*hit*/) {}
    virtual void CloseDoorAnimation() {}

    // The swing axis for a leaf looked at through `hit`: (hit point - rotor, flattened) x
    // (inverted hit normal, flattened). None (zero) when the hit gives no direction, as the
    // empty hit of an elevator that opens by itself does.
    static engine::Vec3 SwingAxis(const engine::Transform* rotor, const engine::RaycastHit& hit);
    // Turns the rotor by `degrees` about the axis on top of its rotation; a zero axis leaves
    // it exactly as it is.
    static void Swing(engine::Transform* rotor, const engine::Vec3& axis, float degrees, float seconds);
    // The object and everything under it moves to the layer.
    static void SetLayerRecursively(engine::Transform* root, int layer);

    // Real seconds after the swing starts until the leaves stop blocking.
    static constexpr float LayerChangeDelay = 1;
};

class SingleDoorAnimationHandler : public DoorAnimationHandler {
  public:
    engine::Ref<engine::Transform> Rotor;
    static constexpr float OpenAngle = 150;
    void OpenDoorAnimation(const engine::RaycastHit& hit) override;
    void Reflect(engine::Reflector& r) override;
};

class DoubleDoorAnimationHandler : public DoorAnimationHandler {
  public:
    engine::Ref<engine::Transform> RotorA;
    engine::Ref<engine::Transform> RotorB;
    static constexpr float OpenAngleA = 100;
    static constexpr float OpenAngleB = 150;
    void OpenDoorAnimation(const engine::RaycastHit& hit) override;
    void Reflect(engine::Reflector& r) override;
};

class SlideDoorAnimationHandler : public DoorAnimationHandler {
  public:
    engine::Ref<engine::Transform> firstHalf;
    engine::Ref<engine::Transform> secondHalf;
    static constexpr float SlideDistance = 2;
    static constexpr float OpenSeconds = 2.5f;
    static constexpr float CloseSeconds = 2;
    void OpenDoorAnimation(const engine::RaycastHit& hit) override;
    void CloseDoorAnimation() override;
    void Reflect(engine::Reflector& r) override;

  private:
    void Slide(float distance, float seconds);
};
