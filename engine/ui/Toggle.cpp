/*
 * Taps and code calls meet in SetIsOn, which stores the state and updates the graphic before
 * raising the event, so listeners see both already changed.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on, bool notify) {
    bool changed = on != isOn_;
    isOn_ = on;
    UpdateGraphic();
    if (changed && notify) onValueChanged.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

// Reflect sets isOn_ directly, so the graphic is matched to it here.
void Toggle::Start() {
    UpdateGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r.Field("isOn", isOn_);
    r.Field("graphic", graphic);
    r.Field("onValueChanged", onValueChanged);
}

}  // namespace engine::ui
