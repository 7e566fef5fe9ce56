/*
 * Turns pointer events into a movement vector that other code reads from the shared Instance. A
 * press fixes the origin, each drag measures from it in DragTo, and a release or a closed
 * interstitial ends in Reset. Every touch path first asks TakesTouches, so edit mode or a
 * non-interactable state leaves input and colours as they are.
 */
#include "characters/FloatingJoyStick.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "services/MediationController.h"

void FloatingJoyStick::Awake() {
    // The first joystick keeps the shared slot; a later one destroys its whole object.
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
}

void FloatingJoyStick::Start() {
    onGameStart.Invoke();
    SetJoystickColor(normalColor);
    // The listener holds a Ref, not a bare this, and tests it before use, since the closing may be
    // reported after the joystick is gone.
    engine::Ref<FloatingJoyStick> self(this);
    interstitialListener_ = MediationController::AddInterstitialClosedListener([self] {
        if (self) self->Reset();
    });
}

void FloatingJoyStick::OnDestroy() {
    if (interstitialListener_) MediationController::RemoveInterstitialClosedListener(interstitialListener_);
    interstitialListener_ = 0;
    // A duplicate destroyed in Awake also comes through here and must not clear the surviving
    // joystick's slot.
    if (Instance.get() == this) Instance = nullptr;
}

void FloatingJoyStick::SetJoystickColor(const engine::Color& color) {
    for (engine::ui::RectTransform* rt : {joystickBackground.get(), joyStick.get()})
        if (rt)
            if (auto* image = rt->gameObject()->GetComponent<engine::ui::Image>()) image->color = color;
}

void FloatingJoyStick::OnPointerDown(const engine::ui::PointerEventData& e) {
    if (!TakesTouches()) return;
    SetJoystickColor(pressedColor);
    // Must be set before DragTo, which measures from it: a press then gives zero input.
    joystickCurrentPosition = e.position;
    if (joystickBackground) joystickBackground->setPosition(engine::Vec3(e.position.x, e.position.y, 0));
    if (joyStick) joyStick->setAnchoredPosition({0, 0});
    DragTo(e.position);
    onPressedJoystick.Invoke();
}

void FloatingJoyStick::OnDrag(const engine::ui::PointerEventData& e) {
    if (!TakesTouches()) return;
    // Raised on every drag event, before the input changes, so listeners still read the previous
    // value.
    onStartedDraggingJoystick.Invoke();
    DragTo(e.position);
}

void FloatingJoyStick::DragTo(const engine::Vec2& position) {
    if (!joystickBackground) return;
    // The reach is half the base's width as drawn on screen, so that the input reaches 1
    // where the finger reaches the rim, whatever the canvas scale.
    float width = joystickBackground->rect().width;
    float radius = width * 0.5f * joystickBackground->lossyScale().x;
    engine::Vec2 d = position - joystickCurrentPosition;
    float length = glm::length(d);
    engine::Vec2 input{0, 0};
    // With width 200 and scale 0.5 the radius is 50 pixels: a finger 25 pixels right gives 0.5,
    // one 80 pixels right gives 1. A zero radius leaves the input at zero instead of dividing by
    // it.
    if (radius > 0) input = length > radius ? d / length : d / radius;
    joyStickInput = input;
    if (joyStick) joyStick->setAnchoredPosition(input * width * 0.5f * joystickMovementRange);
}

void FloatingJoyStick::OnPointerUp(const engine::ui::PointerEventData& /*e*/) {
    Reset();
}

void FloatingJoyStick::Reset() {
    if (!TakesTouches()) return;
    SetJoystickColor(normalColor);
    // Cleared before the event, so its listeners already read zero input.
    joyStickInput = {0, 0};
    if (joyStick) joyStick->setAnchoredPosition({0, 0});
    onStoppedDraggingJoystick.Invoke();
}

void FloatingJoyStick::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("joystickBackground", joystickBackground);
    r.Field("joyStick", joyStick);
    r.Field("joystickMovementRange", joystickMovementRange);
    r.Field("normalColor", normalColor);
    r.Field("pressedColor", pressedColor);
    r.Field("joystickState", joystickState);
    r.Field("onGameStart", onGameStart);
    r.Field("onPressedJoystick", onPressedJoystick);
    r.Field("onStartedDraggingJoystick", onStartedDraggingJoystick);
    r.Field("onStoppedDraggingJoystick", onStoppedDraggingJoystick);
}
