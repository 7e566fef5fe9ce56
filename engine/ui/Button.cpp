/*
 * Passes a pointer click to Press, which raises onClick only while the button is interactable.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r.Field("onClick", onClick);
}

}  // namespace engine::ui
