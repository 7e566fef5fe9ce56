#pragma once
// The movement joystick on the left of the control canvas. Its base moves under the finger
// that presses; dragging away from that point gives the input, linear within half the base's
// width and of length 1 beyond it. Released by the finger, and reset on pause, at the end of
// a match, when a bonus video pays out and whenever an interstitial closes.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

class FloatingJoyStick : public engine::Component,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IDragHandler,
                         public engine::ui::IPointerUpHandler {
  public:
    enum class JoystickState { Interactable = 0, NotInteractable = 1 };

    static inline engine::Ref<FloatingJoyStick> Instance;
    // The layout editor of the controls kit: while it edits, the joystick takes no touches.
    // The desktop game has no such editor.
    static inline bool isEditMode = false;

    engine::Ref<engine::ui::RectTransform> joystickBackground;  // the base; its width sets the reach
    engine::Ref<engine::ui::RectTransform> joyStick;            // the knob, a child of the base
    float joystickMovementRange = 1;
    // x right, y up, each in [-1, 1], length at most 1.
    engine::Vec2 joyStickInput{0, 0};
    engine::Vec2 joystickCurrentPosition{0, 0};  // where the finger went down, screen pixels
    engine::Color normalColor = engine::Color::White();
    engine::Color pressedColor = engine::Color::White();
    JoystickState joystickState = JoystickState::Interactable;
    engine::Event<> onGameStart;
    engine::Event<> onPressedJoystick;
    engine::Event<> onStartedDraggingJoystick;
    engine::Event<> onStoppedDraggingJoystick;

    float GetHorizontalValue() const { return joyStickInput.x; }
    float GetVerticalValue() const { return joyStickInput.y; }
    engine::Vec2 GetHorizontalAndVerticalValue() const { return joyStickInput; }
    void SetState(JoystickState s) { joystickState = s; }
    JoystickState GetState() const { return joystickState; }
    void SetJoystickColor(const engine::Color& color);
    // Lets go as a lifted finger would, unless not interactable.
    void Reset();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnPointerDown(const engine::ui::PointerEventData& e) override;
    void OnDrag(const engine::ui::PointerEventData& e) override;
    void OnPointerUp(const engine::ui::PointerEventData& e) override;

    void Reflect(engine::Reflector& r) override;

  private:
    bool TakesTouches() const { return !isEditMode && joystickState == JoystickState::Interactable; }
    void DragTo(const engine::Vec2& position);
    int interstitialListener_ = 0;
};
