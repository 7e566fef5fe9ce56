/*
 * Answers each question by looking up the live controls at the moment of the call, and keeps no
 * state of its own. Buttons are chosen by a pointer to a PlayerController member, so one helper
 * makes the null checks for the canvas and the button. The joystick and the look area are reached
 * through their own instances and do not depend on the canvas.
 */
#include "characters/InputManager.h"

#include "characters/FloatingJoyStick.h"
#include "characters/PlayerController.h"
#include "characters/RotationJoystick.h"
#include "characters/TouchButton.h"

namespace {

// The argument names a field, not a button, so it can be passed before it is known whether a
// canvas exists.
TouchButton* Button(engine::Ref<TouchButton> PlayerController::*button) {
    PlayerController* canvas = PlayerController::Instance.get();
    return canvas ? (canvas->*button).get() : nullptr;
}

bool Pressed(engine::Ref<TouchButton> PlayerController::*button) {
    TouchButton* b = Button(button);
    return b && b->IsPressed();
}

}  // namespace

engine::Vec2 InputManager::GetMoveInput() {
    FloatingJoyStick* stick = FloatingJoyStick::Instance.get();
    return stick ? stick->GetHorizontalAndVerticalValue() : engine::Vec2(0, 0);
}

engine::Vec2 InputManager::GetLookInput() {
    RotationJoystick* look = RotationJoystick::Instance.get();
    return look ? look->GetDelta() : engine::Vec2(0, 0);
}

bool InputManager::GetJumpInputDown() {
    return Pressed(&PlayerController::JumpButton);
}
bool InputManager::GetReloadInputDown() {
    return Pressed(&PlayerController::ReloadButton);
}
bool InputManager::GetHideInputDown() {
    return Pressed(&PlayerController::HideButton);
}
bool InputManager::GetRevealInputDown() {
    return Pressed(&PlayerController::RevealButton);
}
bool InputManager::GetSwitchWeaponInput() {
    return Pressed(&PlayerController::SwitchWeaponButton);
}
bool InputManager::GetFireInputDown() {
    return Pressed(&PlayerController::FireButton);
}
// Release and hold skip Pressed, which asks only for the press, and so repeat its null check.
bool InputManager::GetFireInputReleased() {
    TouchButton* b = Button(&PlayerController::FireButton);
    return b && b->IsReleased();
}
bool InputManager::GetFireInput() {
    TouchButton* b = Button(&PlayerController::FireButton);
    return b && b->IsHold();
}
bool InputManager::GetScopeInputDown() {
    return Pressed(&PlayerController::ScopeButton);
}
bool InputManager::GetScopeInputReleased() {
    TouchButton* b = Button(&PlayerController::ScopeButton);
    return b && b->IsReleased();
}
