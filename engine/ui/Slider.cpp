/*
 * Turns a pointer position into a stored value, and that value into anchors for the fill and
 * handle. Presses and drags go through FollowPointer to setNormalizedValue and then Set, which
 * clamps, rounds, redraws and notifies. Reflect writes value_ without Set, so Start places the
 * fill and handle from it and raises no event.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

namespace {
bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
int AxisOf(Slider::Direction d) {
    return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft ? 0 : 1;
}
}  // namespace

// An empty range gives 0, as it has no span to measure the value against.
float Slider::normalizedValue() const {
    return maxValue == minValue ? 0.f : math::InverseLerp(minValue, maxValue, value_);
}
void Slider::setNormalizedValue(float n) {
    setValue(math::LerpUnclamped(minValue, maxValue, math::Clamp01(n)));
}

// The bounds are sorted, so minValue may be above maxValue. Value and visuals change before the
// event, so a listener reading value() gets the new one.
void Slider::Set(float v, bool notify) {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = math::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = AxisOf(direction);
    if (RectTransform* fill = fillRect.get()) {
        Vec2 lo(0, 0), hi(1, 1);
        if (Reversed(direction))
            lo[axis] = 1 - n;
        else
            hi[axis] = n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
        // Both anchors meet at one point along the axis and keep their spread across it: 0.3 puts
        // the handle at 0.3, or at 0.7 when reversed.
        lo[axis] = hi[axis] = Reversed(direction) ? 1 - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::FollowPointer(const PointerEventData& e) {
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.get()) area = dynamic_cast<RectTransform*>(h->parent());
    if (!area)
        if (RectTransform* f = fillRect.get()) area = dynamic_cast<RectTransform*>(f->parent());
    if (!area) area = dynamic_cast<RectTransform*>(transform());
    Vec2 local;
    if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, local)) return;
    Rect r = area->rect();
    int axis = AxisOf(direction);
    float span = r.size()[axis];
    if (span <= 0) return;
    // In a rectangle starting at -100 and 200 wide, a local 50 gives 150 / 200 = 0.75, which a
    // reversed slider takes as 0.25.
    float n = math::Clamp01((local[axis] - r.min()[axis]) / span);
    setNormalizedValue(Reversed(direction) ? 1 - n : n);
}

void Slider::Start() {
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FollowPointer(e);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) FollowPointer(e);
}

void Slider::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r.Field("fillRect", fillRect);
    r.Field("handleRect", handleRect);
    r.Field("direction", direction);
    r.Field("minValue", minValue);
    r.Field("maxValue", maxValue);
    r.Field("wholeNumbers", wholeNumbers);
    r.Field("value", value_);
    r.Field("onValueChanged", onValueChanged);
}

}  // namespace engine::ui
