/*
 * Moves a content rectangle by its anchored position, from drags, glides, page settling and
 * scrollbars. Bounds measures view and content in the viewport's space, and the offsets,
 * normalized positions and pages are all worked out from it. The drag handlers place the content
 * directly and set dragging_, which holds back the motion in LateUpdate. LateUpdate then either
 * settles on a page or glides and springs back, measures the drag speed, and last of all reports a
 * changed position to the scrollbars and listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace engine::ui {

namespace {
// How far content pulled `over` past its end shows: less and less as it is pulled further.
float RubberDelta(float over, float viewSize) {
    // Approaches viewSize but never reaches it: 100 past the end of a view of 200 shows as about
    // 43. The sign of over is kept.
    if (viewSize <= 0) return over;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * math::Sign(over);
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

// Outputs are filled only on true; without a content or a view rectangle it returns false and
// callers fall back to doing nothing or to a default.
bool ScrollRect::Bounds(Rect& view, Rect& bounds) const {
    RectTransform* v = viewRect();
    RectTransform* c = content.get();
    if (!v || !c) return false;
    view = v->rect();
    Vec3 corners[4];
    c->GetWorldCorners(corners);
    Vec2 lo(math::kInfinity), hi(-math::kInfinity);
    for (const Vec3& w : corners) {
        Vec2 p(v->InverseTransformPoint(w));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Content smaller than the view counts as the view's size, spread about its pivot.
    Vec2 excess = view.size() - (hi - lo);
    // A content 200 high with pivot y 1 in a view of 300 grows by 100 at its bottom only, so it
    // rests against the top of the view. Bounds are thus never smaller than the view, and hidden
    // lengths never negative beyond rounding.
    for (int a = 0; a < 2; ++a)
        if (excess[a] > 0) {
            lo[a] -= excess[a] * c->pivot()[a];
            hi[a] += excess[a] * (1 - c->pivot()[a]);
        }
    bounds = Rect::MinMax(lo, hi);
    return true;
}

// Returns the correction, not the overshoot: with the view at 0..100 and the content at 0..300, a
// delta of 20 leaves a gap of 20 at the low end and gives -20. As the bounds cover at least the
// view's size, only one end can have a gap. Axes switched off give 0.
Vec2 ScrollRect::CalculateOffset(const Vec2& delta) const {
    Vec2 offset(0, 0);
    if (movementType == MovementType::Unrestricted) return offset;
    Rect view, bounds;
    if (!Bounds(view, bounds)) return offset;
    const bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        float lo = bounds.min()[a] + delta[a], hi = bounds.max()[a] + delta[a];
        if (lo > view.min()[a])
            offset[a] = view.min()[a] - lo;
        else if (hi < view.max()[a])
            offset[a] = view.max()[a] - hi;
    }
    return offset;
}

// Keeps the present coordinate on an axis that is switched off, so callers may pass a full
// position.
void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 now = c->anchoredPosition();
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (p != now) c->setAnchoredPosition(p);
}

Vec2 ScrollRect::normalizedPosition() const {
    Rect view, bounds;
    if (!Bounds(view, bounds)) return {0, 0};
    Vec2 n(0, 0);
    for (int a = 0; a < 2; ++a) {
        float hidden = bounds.size()[a] - view.size()[a];
        // With the view at 0..100 and bounds at -50..250, 200 is hidden and the result is 0.25.
        // Content that fits gives 0 instead of dividing by nothing. Content pulled past an end
        // gives values outside 0..1.
        n[a] = hidden > 0.001f ? (view.min()[a] - bounds.min()[a]) / hidden : 0.f;
    }
    return n;
}

void ScrollRect::SetNormalized(int axis, float value) {
    Rect view, bounds;
    RectTransform* c = content.get();
    if (!Bounds(view, bounds) || !c) return;
    float hidden = bounds.size()[axis] - view.size()[axis];
    // The inverse of normalizedPosition: 0.25 of 200 hidden puts the content's low edge 50 below
    // the view's. The content then moves by the difference from where that edge is now, and its
    // speed on this axis is dropped so no glide carries it off again.
    float wantMin = view.min()[axis] - value * hidden;
    Vec2 p = c->anchoredPosition();
    p[axis] += wantMin - bounds.min()[axis];
    c->setAnchoredPosition(p);
    velocity_[axis] = 0;
}

void ScrollRect::setNormalizedPosition(const Vec2& v) {
    SetNormalized(0, v.x);
    SetNormalized(1, v.y);
}

void ScrollRect::StopMovement() {
    velocity_ = {0, 0};
    snapping_ = false;
}

int ScrollRect::PageCount() const {
    if (pageCount > 0) return pageCount;
    Rect view, bounds;
    if (!Bounds(view, bounds)) return 1;
    int a = PageAxis();
    // At least 1, so the last page index is never negative. Content 950 long in a view of 300
    // gives 3 pages.
    return view.size()[a] > 0 ? std::max(1, static_cast<int>(std::lround(bounds.size()[a] / view.size()[a])))
                              : 1;
}

// Horizontal pages count from the left; vertical ones from the top.
int ScrollRect::NearestPage() const {
    int count = PageCount();
    if (count <= 1) return 0;
    float n = normalizedPosition()[PageAxis()];
    // Normalized 1 is the top, which is page 0 on the vertical axis.
    if (PageAxis() == 1) n = 1 - n;
    return math::Clamp(static_cast<int>(std::lround(n * (count - 1))), 0, count - 1);
}

Vec2 ScrollRect::PagePosition(int page) const {
    RectTransform* c = content.get();
    Rect view, bounds;
    if (!c || !Bounds(view, bounds)) return {0, 0};
    int a = PageAxis();
    int count = PageCount();
    // Pages are spread evenly over the hidden length: page 1 of 3 is 0.5. A single page would
    // divide by zero, so it takes 0.
    float n = count > 1 ? static_cast<float>(page) / static_cast<float>(count - 1) : 0.f;
    if (a == 1) n = 1 - n;
    float hidden = bounds.size()[a] - view.size()[a];
    Vec2 p = c->anchoredPosition();
    p[a] += view.min()[a] - n * hidden - bounds.min()[a];
    return p;
}

// Drops the glide speed so it can't compete with the settle. The page counts as changed at once,
// before an animated move arrives, and currentPage_ is set first so that listeners read the new
// page.
void ScrollRect::GoToPage(int page, bool animate) {
    page = math::Clamp(page, 0, PageCount() - 1);
    Vec2 target = PagePosition(page);
    velocity_ = {0, 0};
    if (animate) {
        snapping_ = true;
        snapTarget_ = target;
        snapVelocity_ = {0, 0};
    } else {
        snapping_ = false;
        SetContentPosition(target);
    }
    if (page != currentPage_) {
        currentPage_ = page;
        onPageChanged.Invoke(page);
    }
}

void ScrollRect::UpdateScrollbars() {
    Rect view, bounds;
    if (!Bounds(view, bounds)) return;
    Vec2 n = normalizedPosition();
    if (Scrollbar* h = horizontalScrollbar.get()) {
        h->setSize(bounds.width > 0 ? math::Clamp01(view.width / bounds.width) : 1.f);
        // Setting the value with notification would come back through the listener from
        // LinkScrollbars into SetNormalized, stopping the glide and pushing the clamped value onto
        // content pulled past its end.
        h->SetValueWithoutNotify(n.x);
    }
    if (Scrollbar* v = verticalScrollbar.get()) {
        v->setSize(bounds.height > 0 ? math::Clamp01(view.height / bounds.height) : 1.f);
        v->SetValueWithoutNotify(n.y);
    }
}

void ScrollRect::LinkScrollbars() {
    Scrollbar* wanted[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
    for (int a = 0; a < 2; ++a) {
        if (wanted[a] == linked_[a].get()) continue;
        // The old bar's listener goes first, or a replaced scrollbar would still move the content.
        if (Scrollbar* old = linked_[a].get()) old->onValueChanged.RemoveListener(listeners_[a]);
        linked_[a] = wanted[a];
        listeners_[a] = {};
        if (wanted[a])
            listeners_[a] =
                wanted[a]->onValueChanged.AddListener([this, a](float v) { SetNormalized(a, v); });
        lastNormalized_ = {-1, -1};  // shows the position on the new bar
    }
}

void ScrollRect::Start() {
    LinkScrollbars();
    if (RectTransform* c = content.get()) previousPosition_ = c->anchoredPosition();
    // Takes the page the content already shows, without raising onPageChanged.
    if (snapToPages) currentPage_ = NearestPage();
    UpdateScrollbars();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    LinkScrollbars();
    const float dt = Time::unscaledDeltaTime();
    if (snapping_ && !dragging_) {
        Vec2 p = c->anchoredPosition();
        bool arrived = true;
        for (int a = 0; a < 2; ++a) {
            // The axis that doesn't page has its own position as target, taken when the settle
            // began. SmoothDamp only nears a target, so within half a unit it is set exactly; the
            // settle ends when both axes are there.
            if (dt > 0) p[a] = math::SmoothDamp(p[a], snapTarget_[a], snapVelocity_[a], snapTime, dt);
            if (std::fabs(p[a] - snapTarget_[a]) < 0.5f)
                p[a] = snapTarget_[a];
            else
                arrived = false;
        }
        SetContentPosition(p);
        if (arrived) snapping_ = false;
    } else if (!dragging_ && dt > 0) {
        Vec2 offset = CalculateOffset({0, 0});
        if (offset != Vec2(0, 0) || velocity_ != Vec2(0, 0)) {
            Vec2 p = c->anchoredPosition();
            for (int a = 0; a < 2; ++a) {
                if (movementType == MovementType::Elastic && offset[a] != 0) {
                    float speed = velocity_[a];
                    // The spring starts from the current glide speed and SmoothDamp updates it, so
                    // running past an end turns smoothly into the pull back.
                    p[a] = math::SmoothDamp(p[a], p[a] + offset[a], speed, elasticity, dt);
                    if (std::fabs(speed) < 1) speed = 0;
                    velocity_[a] = speed;
                } else if (inertia) {
                    // The power of dt makes the slowdown independent of frame rate: at 0.135, a
                    // speed of 1000 is 135 after one second. Below 1 unit per second it stops.
                    velocity_[a] *= std::pow(decelerationRate, dt);
                    if (std::fabs(velocity_[a]) < 1) velocity_[a] = 0;
                    p[a] += velocity_[a] * dt;
                } else {
                    velocity_[a] = 0;
                }
            }
            // Checks the position about to be set, so clamped content never shows past its end for
            // a frame.
            if (movementType == MovementType::Clamped) p += CalculateOffset(p - c->anchoredPosition());
            SetContentPosition(p);
        }
    }
    if (dragging_ && inertia && dt > 0) {
        Vec2 measured = (c->anchoredPosition() - previousPosition_) / dt;
        // Blends toward the measured speed, by a fifth at a dt of 0.02, so one uneven frame
        // doesn't decide the release and a finger held still lets the speed die away. It needs
        // previousPosition_ from the last frame, so it comes before the update below. Without
        // inertia no speed is measured, and OnEndDrag sees no flick.
        velocity_ = math::LerpUnclamped(Vec3(velocity_, 0), Vec3(measured, 0), std::min(1.f, dt * 10));
    }
    previousPosition_ = c->anchoredPosition();
    Vec2 n = normalizedPosition();
    if (n != lastNormalized_) {
        lastNormalized_ = n;
        UpdateScrollbars();
        onValueChanged.Invoke(n);
    }
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) {
    // A touch stops a glide even if no drag follows; a page settle runs on until OnBeginDrag.
    velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c || !isActiveAndEnabled()) return;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, pointerStart_))
        return;
    contentStart_ = c->anchoredPosition();
    dragging_ = true;
    snapping_ = false;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* c = content.get();
    Vec2 local;
    if (!dragging_ || !c ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, local))
        return;
    // Measured from the start of the drag in the viewport's space, which doesn't move with the
    // content, so clamping and rubber pull add up no error over many events.
    Vec2 p = contentStart_ + (local - pointerStart_);
    Vec2 offset = CalculateOffset(p - c->anchoredPosition());
    p += offset;
    if (movementType == MovementType::Elastic) {
        Rect view = viewRect()->rect();
        // offset has already brought p back to the end; this gives part of the pull back. Pulled
        // 100 past in a view of 200, the content shows about 43 past.
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) p[a] -= RubberDelta(offset[a], view.size()[a]);
    }
    SetContentPosition(p);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    if (!snapToPages) return;
    int page = NearestPage();
    int a = PageAxis();
    // Content moving toward lower x (or higher y) brings the next page in.
    float v = a == 0 ? -velocity_.x : velocity_.y;
    // A flick turns a page only if the drag itself hasn't reached another one, so a long fast drag
    // doesn't skip ahead. GoToPage clamps a turn past the first or last page.
    if (flickSpeed > 0 && page == currentPage_ && std::fabs(v) > flickSpeed) page += v > 0 ? 1 : -1;
    GoToPage(page, true);
}

void ScrollRect::Reflect(Reflector& r) {
    Component::Reflect(r);
    r.Field("content", content);
    r.Field("viewport", viewport);
    r.Field("horizontal", horizontal);
    r.Field("vertical", vertical);
    r.Field("movementType", movementType);
    r.Field("elasticity", elasticity);
    r.Field("inertia", inertia);
    r.Field("decelerationRate", decelerationRate);
    r.Field("horizontalScrollbar", horizontalScrollbar);
    r.Field("verticalScrollbar", verticalScrollbar);
    r.Field("onValueChanged", onValueChanged);
    r.Field("snapToPages", snapToPages);
    r.Field("pageCount", pageCount);
    r.Field("snapTime", snapTime);
    r.Field("flickSpeed", flickSpeed);
    r.Field("onPageChanged", onPageChanged);
}

}  // namespace engine::ui
