#pragma once
// Scrollbar: a handle of `size` (0..1 of the track) at `value` (0..1) along its track (the
// handle's parent rectangle); dragging the handle changes the value.
#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler {
  public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void setSize(float s);

    void Start() override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void Reflect(Reflector& r) override;

  private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    bool TrackPoint(const Vec2& screen, float& along, float& trackLength, float& trackMin) const;
    float value_ = 0;
    float size_ = 0.2f;
    float grabOffset_ = 0;  // pointer minus handle start along the track, where the drag was pressed
};

}  // namespace engine::ui
