/*
 * Keeps the pressed and interactable state of a control and turns it into the tint of its target
 * graphic. Pointer events and setters change the flags and then call UpdateTint, which works the
 * colour out afresh from the current state.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::Combined(gameObject()).interactable;
}

void Selectable::UpdateTint() {
    Graphic* g = targetGraphic.get();
    if (!g || transition != Transition::ColorTint) return;
    // Disabled wins over pressed, so a group that blocks input shows at once even during a press.
    Color c = !IsInteractable() ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
    float m = colors.colorMultiplier;
    g->tint = {c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::Awake() {
    if (!targetGraphic.get()) targetGraphic = GetComponent<Graphic>();
}
void Selectable::OnEnable() {
    UpdateTint();
}
void Selectable::OnDisable() {
    // Drops the press, so the control does not come back looking pressed when enabled again.
    pressed_ = false;
    UpdateTint();
}
// Canvas groups above can change at any time; the tint follows each frame.
void Selectable::Update() {
    UpdateTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    UpdateTint();
}
void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    UpdateTint();
}

void Selectable::Reflect(Reflector& r) {
    Component::Reflect(r);
    r.Field("interactable", interactable_);
    r.Field("transition", transition);
    r.Field("colors", colors);
    r.Field("targetGraphic", targetGraphic);
}

}  // namespace engine::ui
