/*
 * Shows a value and a size as the handle's anchors along its parent, the track, and turns drags of
 * the handle back into values. Set clamps, redraws and then notifies. OnBeginDrag records where
 * the handle was gripped, and OnDrag relies on that grip.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

namespace {
bool Reversed(Scrollbar::Direction d) {
    return d == Scrollbar::Direction::RightToLeft || d == Scrollbar::Direction::TopToBottom;
}
int AxisOf(Scrollbar::Direction d) {
    return d == Scrollbar::Direction::LeftToRight || d == Scrollbar::Direction::RightToLeft ? 0 : 1;
}
}  // namespace

void Scrollbar::setSize(float s) {
    size_ = math::Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    v = math::Clamp01(v);
    bool changed = v != value_;
    // Stored and shown before listeners run, so they see the new state; a value that clamps to the
    // present one raises nothing.
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    int axis = AxisOf(direction);
    // The handle's low edge has only 1 - size_ to travel: value 0.25 and size 0.2 start it at 0.2,
    // or at 0.6 when reversed.
    float start = value_ * (1 - size_);
    if (Reversed(direction)) start = 1 - size_ - start;
    Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
    lo[axis] = start;
    hi[axis] = start + size_;
    handle->SetAnchors(lo, hi);
}

// Outputs may be used only on true. It fails without a handle, without a parent rectangle, for a
// point that can't be mapped, or on a track of no length.
bool Scrollbar::TrackPoint(const Vec2& screen, float& along, float& length, float& trackMin) const {
    RectTransform* handle = handleRect.get();
    auto* track = handle ? dynamic_cast<RectTransform*>(handle->parent()) : nullptr;
    Vec2 local;
    if (!track || !RectTransformUtility::ScreenPointToLocalPointInRectangle(track, screen, local))
        return false;
    int axis = AxisOf(direction);
    Rect r = track->rect();
    along = local[axis];
    length = r.size()[axis];
    trackMin = r.min()[axis];
    return length > 0;
}

void Scrollbar::Start() {
    UpdateVisuals();
}

void Scrollbar::OnBeginDrag(const PointerEventData& e) {
    float along, length, trackMin;
    // Uses the press position, not the present one, so the handle doesn't jump by the distance
    // moved before the drag began.
    if (!IsInteractable() || !TrackPoint(e.pressPosition, along, length, trackMin)) return;
    float start = value_ * (1 - size_);
    if (Reversed(direction)) start = 1 - size_ - start;
    grabOffset_ = along - (trackMin + start * length);
}

void Scrollbar::OnDrag(const PointerEventData& e) {
    float along, length, trackMin;
    if (!IsInteractable() || !TrackPoint(e.position, along, length, trackMin)) return;
    float room = length * (1 - size_);
    // A handle as long as the track has nowhere to go, and room is the divisor below.
    if (room <= 0) return;
    // On a track of 200 with size 0.2, room is 160, so a handle edge 80 along gives 0.5.
    float start = (along - grabOffset_ - trackMin) / room;
    setValue(Reversed(direction) ? 1 - start : start);
}

void Scrollbar::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r.Field("handleRect", handleRect);
    r.Field("direction", direction);
    r.Field("value", value_);
    r.Field("size", size_);
    r.Field("onValueChanged", onValueChanged);
}

}  // namespace engine::ui
