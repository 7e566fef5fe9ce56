/*
 * Polls the touch list and turns one finger's travel into a look movement. GetDelta drives it:
 * each call recomputes the shared delta from the position kept at the previous call. Ownership of
 * the finger lives in isPointerDown and fingerId, which change together as touches begin and end.
 */
#include "characters/RotationJoystick.h"

#include "engine/input/Input.h"
#include "engine/input/Screen.h"

void RotationJoystick::Awake() {
    Instance = this;
}

void RotationJoystick::OnEnable() {
    // Drops a finger held before the component was disabled, since its end may have passed unread.
    isPointerDown = false;
    fingerId = -1;
}

void RotationJoystick::OnDestroy() {
    // A newer joystick may already have taken Instance; its shared state must survive the
    // destruction of the old one.
    if (Instance.get() == this) {
        Instance = nullptr;
        isPointerDown = false;
        delta = {0, 0};
    }
}

engine::Vec2 RotationJoystick::GetDelta() {
    UpdateDelta();
    return delta;
}

engine::Vec2 RotationJoystick::NormalizeDelta(engine::Vec2 del) {
    // On a screen 2000 pixels wide, a move of 100 pixels gives 5.
    return {del.x * 100.f / static_cast<float>(engine::Screen::width()),
            del.y * 100.f / static_cast<float>(engine::Screen::height())};
}

void RotationJoystick::UpdateDelta() {
    // A reading in which the finger rests must give zero, not repeat the last movement.
    delta = {0, 0};
    const float half = static_cast<float>(engine::Screen::width()) * 0.5f;
    for (const engine::Touch& t : engine::Input::touches()) {
        if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) {
            // Another finger lifting must not release the look area or stop the search for the
            // owner.
            if (t.fingerId != fingerId) continue;
            isPointerDown = false;
            fingerId = -1;
            return;
        }
        if (t.phase == engine::TouchPhase::Moved && t.fingerId == fingerId) {
            delta = NormalizeDelta(t.position - lastPosition);
            lastPosition = t.position;
            return;
        }
        // The side is tested just at the start of a touch, so the owner may slide into the left
        // half and still steer.
        if (t.phase == engine::TouchPhase::Began && !isPointerDown && t.position.x > half) {
            isPointerDown = true;
            fingerId = t.fingerId;
            // The start position becomes the reference, so the first move is measured from there
            // and the view does not jump.
            lastPosition = t.position;
            return;
        }
    }
}
