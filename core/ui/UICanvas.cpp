/*
 * Show compares the request with isShow and runs the opening or closing steps on a change, while
 * BringToFront places the object among its siblings by popupOrder.
 */
#include "core/ui/UICanvas.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

engine::ui::RectTransform* UICanvas::Rect() {
    if (!rect_.get()) rect_ = dynamic_cast<engine::ui::RectTransform*>(transform());
    return rect_.get();
}

void UICanvas::BringToFront() {
    engine::Transform* self = transform();
    engine::Transform* parent = self->parent();
    // Moving last first closes the gap this screen leaves, so index i below is the exact place to
    // insert it. With orders 0, self 0, 10, the row becomes 0, 10, self, and index 1 gives 0,
    // self, 10.
    self->SetAsLastSibling();
    if (!parent) return;
    // The first sibling of a higher order: this screen goes just before it.
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::Transform* other = parent->GetChild(i);
        if (other == self) continue;
        auto* screen = other->gameObject()->GetComponent<UICanvas>();
        if (screen && screen->popupOrder > popupOrder) {
            self->SetSiblingIndex(i);
            return;
        }
    }
}

void UICanvas::Show(bool _isShown, bool /*isHideMain*/) {
    if (_isShown == isShow) {
        if (_isShown && isAutoSetSortingLayer) BringToFront();
        return;
    }
    // Updated before the callbacks, so a callback that asks for the same state again does not run
    // them a second time.
    isShow = _isShown;
    if (_isShown) {
        if (isAutoSetSortingLayer) BringToFront();
        gameObject()->SetActive(true);
        if (ActionOpen) ActionOpen();
        return;
    }
    if (ActionClose) ActionClose();
    // Tested first and true by default, so isDestroyWhenClosed takes effect only when this flag is
    // off.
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
    r.Field("popupOrder", popupOrder);
    r.Field("isShow", isShow);
}

void UICanvas::RegisterMethods(engine::MethodTable& t) {
    t.Add("OnBackPressed", &UICanvas::OnBackPressed);
}
