#include "core/ui/UICanvas.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

engine::ui::RectTransform* UICanvas::Rect() {
    if (!rect_.get()) rect_ = dynamic_cast<engine::ui::RectTransform*>(transform());
    return rect_.get();
}

void UICanvas::Show(bool _isShown, bool /*isHideMain*/) {
    if (_isShown == isShow) {
        if (_isShown && isAutoSetSortingLayer) transform()->SetAsLastSibling();
        return;
    }
    isShow = _isShown;
    if (_isShown) {
        if (isAutoSetSortingLayer) transform()->SetAsLastSibling();
        gameObject()->SetActive(true);
        if (ActionOpen) ActionOpen();
        return;
    }
    if (ActionClose) ActionClose();
    if (isDisableWhenClosed) {
        gameObject()->SetActive(false);
    } else if (isDestroyWhenClosed) {
        engine::Object::Destroy(gameObject());
    } else {
        gameObject()->SetActive(false);
    }
}

void UICanvas::OnBackPressed() {
    Show(false, true);
}

void UICanvas::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("isDestroyWhenClosed", isDestroyWhenClosed);
    r.Field("isDisableWhenClosed", isDisableWhenClosed);
    r.Field("isAutoSetSortingLayer", isAutoSetSortingLayer);
    r.Field("isShow", isShow);
}

void UICanvas::RegisterMethods(engine::MethodTable& t) {
    t.Add("OnBackPressed", &UICanvas::OnBackPressed);
}
