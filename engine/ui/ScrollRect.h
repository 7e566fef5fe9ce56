#pragma once
// ScrollRect: a content rectangle dragged inside a viewport, horizontally and/or vertically.
// Let go, it glides on (inertia) and, when pulled past its ends, springs back (Elastic) or
// stops at them (Clamped). With snapToPages it settles on the nearest page at the end of
// each drag (a quick flick turns one page) and raises onPageChanged when the page changes.
// The content is a direct child of the viewport (its own rectangle when none is set).
// Motion runs on unscaled time, so menus scroll while the game is paused.
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class RectTransform;
class Scrollbar;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after one second
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    Event<Vec2> onValueChanged;

    // ---- pages (along the horizontal axis when horizontal, else the vertical) ----
    bool snapToPages = false;
    int pageCount = 0;          // 0: the content's length over the viewport's, rounded
    float snapTime = 0.15f;     // smoothing time of the settle
    float flickSpeed = 1000.f;  // canvas units per second that turn a page on release (0: never)
    Event<int> onPageChanged;

    int currentPage() const { return currentPage_; }
    int PageCount() const;
    // Scrolls to a page (clamped), gliding there when animate, and raises onPageChanged.
    void GoToPage(int page, bool animate = true);

    // 0..1 along each axis: 0 shows the content's left / bottom end, 1 its right / top end.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(const Vec2& v);
    void setHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
    void setVerticalNormalizedPosition(float v) { SetNormalized(1, v); }
    const Vec2& velocity() const { return velocity_; }
    void StopMovement();
    bool dragging() const { return dragging_; }

    void Start() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void Reflect(Reflector& r) override;

  private:
    RectTransform* viewRect() const;
    // The viewport and the content (at least the viewport's size) in the viewport's space.
    bool Bounds(Rect& view, Rect& contentBounds) const;
    // What moving the content by delta leaves it out of bounds by.
    Vec2 CalculateOffset(const Vec2& delta) const;
    void SetContentPosition(Vec2 position);
    void SetNormalized(int axis, float value);
    int PageAxis() const { return horizontal ? 0 : 1; }
    int NearestPage() const;
    Vec2 PagePosition(int page) const;
    void UpdateScrollbars();
    // Listens to the scrollbars set now (they may be set or changed after Start).
    void LinkScrollbars();

    bool dragging_ = false;
    Vec2 pointerStart_{0, 0};  // viewport-local point where the drag began
    Vec2 contentStart_{0, 0};  // content anchored position when the drag began
    Vec2 velocity_{0, 0};
    Vec2 previousPosition_{0, 0};
    Vec2 lastNormalized_{-1, -1};
    bool snapping_ = false;
    Vec2 snapTarget_{0, 0};
    Vec2 snapVelocity_{0, 0};
    int currentPage_ = 0;
    Ref<Scrollbar> linked_[2];  // the scrollbars listened to, horizontal and vertical
    ListenerId listeners_[2];
};

}  // namespace engine::ui
