/*
 * Awake ties a background tap to Show(false, true), and OnDestroy removes that listener by its
 * stored id before the base teardown.
 */
#include "core/ui/UICanvasPopup.h"

void UICanvasPopup::Awake() {
    UICanvas::Awake();
    if (engine::ui::Button* bg = btnBG.get())
        bgListener_ = bg->onClick.AddListener([this] { Show(false, true); });
}

void UICanvasPopup::OnDestroy() {
    if (engine::ui::Button* bg = btnBG.get()) bg->onClick.RemoveListener(bgListener_);
    UICanvas::OnDestroy();
}

void UICanvasPopup::Reflect(engine::Reflector& r) {
    UICanvas::Reflect(r);
    r.Field("btnBG", btnBG);
}
