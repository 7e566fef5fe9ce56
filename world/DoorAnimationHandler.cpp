/*
 * Opens doors by turning or sliding their parts with tweens. Hinged doors derive the turning axis
 * from the hit, so the side that was struck decides the direction, and move to the House layer
 * after a delay. Sliding doors ignore the hit, use the line between their halves and can also
 * close.
 */
#include "world/DoorAnimationHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace {
// Drops the height, so that the cross product of two such vectors is vertical.
engine::Vec3 Flat(engine::Vec3 v) {
    v.y = 0;
    return v;
}
}  // namespace

engine::Vec3 DoorAnimationHandler::SwingAxis(const engine::Transform* rotor, const engine::RaycastHit& hit) {
    if (!rotor) return engine::Vec3(0);
    // Crosses the arm from hinge to hit with the push into the door. An arm of (1,0,0) and a
    // normal of (0,0,-1) give (0,-1,0); a hit from the other side gives (0,1,0).
    return glm::cross(Flat(hit.point - rotor->position()), Flat(-hit.normal));
}

void DoorAnimationHandler::Swing(engine::Transform* rotor, const engine::Vec3& axis, float degrees,
                                 float seconds) {
    if (!rotor) return;
    float length = glm::length(axis);
    // A hit right at the hinge or a missing rotor gives a zero axis, which cannot be normalised.
    // The negated test also stops a NaN length.
    if (!(length > 1e-6f)) return;
    engine::tween::Turn(rotor, axis / length, degrees, seconds, engine::Space::World);
}

void DoorAnimationHandler::SetLayerRecursively(engine::Transform* root, int layer) {
    if (!root) return;
    root->gameObject()->setLayer(layer);
    for (int i = 0; i < root->childCount(); ++i)
        SetLayerRecursively(root->GetChild(i), layer);
}

void SingleDoorAnimationHandler::OpenDoorAnimation(const engine::RaycastHit& hit) {
    Swing(Rotor.get(), SwingAxis(Rotor.get(), hit), OpenAngle, 1);
    Invoke([this] { SetLayerRecursively(Rotor.get(), engine::Layers::NameToLayer("House")); },
           LayerChangeDelay, true);
}

void SingleDoorAnimationHandler::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("Rotor", Rotor);
}

void DoubleDoorAnimationHandler::OpenDoorAnimation(const engine::RaycastHit& hit) {
    Swing(RotorA.get(), SwingAxis(RotorA.get(), hit), OpenAngleA, 1);
    // Each half uses its own hinge, so a hit between the two gives opposite axes.
    Swing(RotorB.get(), SwingAxis(RotorB.get(), hit), OpenAngleB, 1);
    Invoke(
        [this] {
            int house = engine::Layers::NameToLayer("House");
            SetLayerRecursively(RotorA.get(), house);
            SetLayerRecursively(RotorB.get(), house);
        },
        LayerChangeDelay, true);
}

void DoubleDoorAnimationHandler::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("RotorA", RotorA);
    r.Field("RotorB", RotorB);
}

// Moves the halves apart along the line joining them, or together for a negative distance. Halves
// at x = 0 and x = 2 with distance 1 go to -1 and 3. If they share one position there is no
// direction, and nothing moves.
void SlideDoorAnimationHandler::Slide(float distance, float seconds) {
    if (!firstHalf || !secondHalf) return;
    engine::Vec3 d = secondHalf->position() - firstHalf->position();
    float length = glm::length(d);
    if (!(length > 1e-6f)) return;
    d /= length;
    engine::tween::MoveBy(firstHalf.get(), -distance * d, seconds);
    engine::tween::MoveBy(secondHalf.get(), distance * d, seconds);
}

void SlideDoorAnimationHandler::OpenDoorAnimation(const engine::RaycastHit&) {
    Slide(SlideDistance, OpenSeconds);
}

void SlideDoorAnimationHandler::CloseDoorAnimation() {
    // The direction is measured again here, so closing reverses the opening as long as the halves
    // have kept their order.
    Slide(-SlideDistance, CloseSeconds);
}

void SlideDoorAnimationHandler::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("firstHalf", firstHalf);
    r.Field("secondHalf", secondHalf);
}
