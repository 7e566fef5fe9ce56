/*
 * Turns pointer events on one button into a held state that lasts across frames. Down and up
 * events set the current flag and fire the button's events at once, while the late update copies
 * that flag into the previous-frame one, which makes a press or release edge last exactly until
 * then.
 */
#include "characters/TouchButton.h"

void TouchButton::Start() {
    m_buttonIsHold = false;
    m_buttonWasHold = false;
}

void TouchButton::LateUpdate() {
    m_buttonWasHold = m_buttonIsHold;
}

void TouchButton::OnDisable() {
    // Both flags drop together, so hiding a held button gives no release edge, and onReleased is
    // not invoked.
    m_buttonIsHold = false;
    m_buttonWasHold = false;
    touchID = -1;
    if (targetImage) targetImage->color = normalColor;
}

void TouchButton::OnPointerDown(const engine::ui::PointerEventData& e) {
    touchID = e.pointerId;
    m_buttonIsHold = true;
    if (targetImage) targetImage->color = pressedColor;
    onClick.Invoke();
}

void TouchButton::OnPointerUp(const engine::ui::PointerEventData& e) {
    // A second finger may have taken the button over: the first one lifting does not free it.
    if (e.pointerId == touchID) {
        m_buttonIsHold = false;
        touchID = -1;
    }
    if (targetImage) targetImage->color = normalColor;
    onReleased.Invoke();
}

void TouchButton::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("targetImage", targetImage);
    r.Field("normalColor", normalColor);
    r.Field("pressedColor", pressedColor);
    r.Field("onClick", onClick);
    r.Field("onReleased", onReleased);
}
