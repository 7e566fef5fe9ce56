/*
 * Turns a pointer click or a direct call into one onClick event, and does nothing while the button
 * is not interactable.
 */
#include "engine/ui/Button.h"

#include "engine/scene/TypeRegistry.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Button)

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
