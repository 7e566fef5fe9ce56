/*
 * Feed appends pointer changes to a queue; Process, run each frame after the screen canvases are
 * updated, swaps that queue out and hands the changes in order to Down, Move or Up. Down raycasts,
 * picks the objects that take the press and the drag, and stores them in a Pointer. Move and Up
 * work from that record rather than from what lies under the pointer now. Handlers run in the
 * middle of these methods and can change pointers_, so a Pointer is looked up again, or copied
 * first, around such calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/base/Errors.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

constexpr float kDefaultThreshold = 10.f;

// The last (topmost) graphic in drawing order under the world point.
void Walk(Transform* t, const Vec3& world, bool blocks, Graphic*& best) {
    // Depth first, the parent before its children and those in index order; each hit overwrites
    // `best`, so the last one stands. `blocks` is passed by value, so a group changes it for its
    // own subtree only.
    GameObject* g = t->gameObject();
    if (!g->activeInHierarchy()) return;
    // A group can only narrow what its parents allow: false above and true here gives false. With
    // ignoreParentGroups set, the same case gives true.
    if (auto* group = g->GetComponent<CanvasGroup>(); group && group->enabled())
        blocks = group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
    auto* rt = dynamic_cast<RectTransform*>(t);
    bool local = false;
    Vec2 point{0, 0};
    // The inverse transform is worked out at most once per object, and only when a mask or a
    // graphic asks for it.
    auto localPoint = [&]() -> const Vec2& {
        if (!local) point = Vec2(t->InverseTransformPoint(world)), local = true;
        return point;
    };
    // This comes before the object's own graphic is tested, so a point outside the mask misses
    // that graphic as well as the children.
    if (auto* mask = g->GetComponent<Mask>();
        mask && mask->enabled() && rt && !rt->rect().Contains(localPoint()))
        return;  // outside a mask nothing below takes touches
    // When `blocks` is false only this graphic is skipped. The children are still walked, since a
    // group among them may ignore its parents and take touches again.
    if (blocks)
        if (auto* graphic = g->GetComponent<Graphic>();
            graphic && graphic->enabled() && graphic->raycastTarget && graphic->HitTest(localPoint()))
            best = graphic;
    for (int i = 0; i < t->childCount(); ++i)
        Walk(t->GetChild(i), world, blocks, best);
}

template <class H, class F>
void Send(GameObject* target, const char* what, F&& call) {
    // Each matching component gets its own Guard call. ExecuteOn does nothing for a null or
    // inactive target, so callers need not test for that.
    ExecuteOn<H>(target, [&](H& h) { Errors::Guard(what, [&] { call(h); }); });
}

}  // namespace

EventSystem& EventSystem::Get() {
    // Built on the first call, and only then does the constructor hook into the world's frame. The
    // object stays at one address, which the lambdas holding `this` rely on.
    static EventSystem system;
    return system;
}

EventSystem::EventSystem() {
    World::Get().AddSystem(FramePhase::UIEvents, "ui events", [this] {
        Canvas::UpdateScreenCanvases();
        Process();
    });
    World::Get().AddResetHook([this] { Clear(); });
}

void EventSystem::Feed(const PointerEvent& e) {
    queue_.push_back(e);
}
void EventSystem::Feed(const PointerEvent* events, int count) {
    for (int i = 0; i < count; ++i)
        queue_.push_back(events[i]);
}

void EventSystem::Process() {
    // After the swap, events fed by a handler go to queue_ and wait for the next Process, so Feed
    // does not grow the vector being looped over.
    std::swap(queue_, processing_);
    for (const PointerEvent& e : processing_) {
        switch (e.phase) {
            case PointerPhase::Down:
                Down(e);
                break;
            case PointerPhase::Move:
                Move(e);
                break;
            case PointerPhase::Up:
                Up(e);
                break;
            case PointerPhase::Cancel:
                Up(e, true);
                break;
        }
    }
    processing_.clear();
}

void EventSystem::Clear() {
    queue_.clear();
    processing_.clear();
    pointers_.clear();
}

Graphic* EventSystem::Raycast(const Vec2& screen) const {
    Canvas::GetCanvasesInDrawOrder(canvases_);
    // The list is in drawing order, so it is searched from its end and the first canvas with a hit
    // wins. Three canvases give i = 2, 1, 0; an empty list skips the loop.
    for (size_t i = canvases_.size(); i-- > 0;) {
        Canvas* c = canvases_[i];
        Vec3 world;
        if (!c->ScreenToWorld(screen, world)) continue;
        Graphic* best = nullptr;
        Walk(c->transform(), world, true, best);
        if (best) return best;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    // A held press or drag counts even when the pointer has left the object; otherwise its last
    // position is raycast. An id that is not down gives false.
    for (const Pointer& p : pointers_)
        if (p.id == pointerId) return p.press.get() || p.drag.get() || Raycast(p.position);
    return false;
}

GameObject* EventSystem::PressedObject(int pointerId) const {
    for (const Pointer& p : pointers_)
        if (p.id == pointerId) return p.press.get();
    return nullptr;
}

EventSystem::Pointer* EventSystem::Find(int id) {
    // The result points into pointers_, so it goes stale when an entry is added or erased. Callers
    // must call Find again after running handlers.
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

PointerEventData EventSystem::Data(const Pointer& p, const Vec2& position, GameObject* hit) const {
    PointerEventData d;
    d.pointerId = p.id;
    d.position = position;
    // Measured from the stored position, so Data must run before that is updated: from (10, 5) to
    // (12, 5) gives (2, 0).
    d.delta = position - p.position;
    d.pressPosition = p.pressPosition;
    d.dragging = p.dragging;
    d.pointerPress = p.press.get();
    d.pointerDrag = p.drag.get();
    d.hit = hit;
    return d;
}

void EventSystem::Down(const PointerEvent& e) {
    // Ending the earlier press first keeps this id from getting a second entry, of which Find
    // would only see the first.
    if (Find(e.pointerId)) Up({e.pointerId, e.position, PointerPhase::Up});  // its up was lost
    Graphic* hit = Raycast(e.position);
    GameObject* hitObject = hit ? hit->gameObject() : nullptr;
    Pointer p;
    p.id = e.pointerId;
    p.pressPosition = p.position = e.position;
    p.eligibleForClick = true;
    Canvas* canvas = hit ? hit->canvas() : nullptr;
    // Read once at the down and kept with the pointer for the whole press.
    p.threshold = canvas ? canvas->rootCanvas()->dragThreshold : kDefaultThreshold;
    GameObject* press = FindHandler<IPointerDownHandler>(hitObject);
    GameObject* drag = FindHandler<IDragHandler>(hitObject);
    // An object with only a click handler is stored as pressed but gets no OnPointerDown; Up needs
    // it to decide on the click.
    p.press = press ? press : FindHandler<IPointerClickHandler>(hitObject);
    p.drag = drag;
    // Stored before the handlers run, so one that calls PressedObject already sees this press.
    pointers_.push_back(p);
    PointerEventData d = Data(p, e.position, hitObject);
    if (press) Send<IPointerDownHandler>(press, "OnPointerDown", [&](auto& h) { h.OnPointerDown(d); });
    if (drag)
        Send<IInitializePotentialDragHandler>(drag, "OnInitializePotentialDrag",
                                              [&](auto& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Move(const PointerEvent& e) {
    Pointer* p = Find(e.pointerId);
    if (!p) return;
    // Taken before the position changes, so that delta is right. Moves do no raycast, which is why
    // hit is null here.
    PointerEventData d = Data(*p, e.position, nullptr);
    p->position = e.position;
    GameObject* drag = p->drag.get();
    // The distance is from the press point, not from the last event. With a threshold of 10, a
    // press at (0, 0) starts dragging at (6, 8), whose length is exactly 10.
    if (drag && !p->dragging && glm::length(e.position - p->pressPosition) >= p->threshold) {
        d.dragging = true;
        Send<IBeginDragHandler>(drag, "OnBeginDrag", [&](auto& h) { h.OnBeginDrag(d); });
        // The handler may have changed pointers_, so the old address cannot be used. If the
        // pointer is gone, the move ends here.
        if (!(p = Find(e.pointerId))) return;
        p->dragging = true;
        GameObject* press = p->press.get();
        if (press != drag) {
            // Another object took the drag: the pressed one lets go without a click.
            p->press = nullptr;
            p->eligibleForClick = false;
            d.pointerPress = nullptr;
            if (press) Send<IPointerUpHandler>(press, "OnPointerUp", [&](auto& h) { h.OnPointerUp(d); });
            if (!(p = Find(e.pointerId))) return;
        }
    }
    // This also runs on the move that began the drag, so one event can send both OnBeginDrag and
    // OnDrag. The drag object is read again because a handler may have destroyed it.
    if (p->dragging && (drag = p->drag.get()))
        Send<IDragHandler>(drag, "OnDrag", [&](auto& h) { h.OnDrag(d); });
}

void EventSystem::Up(const PointerEvent& e, bool cancelled) {
    Pointer* p = Find(e.pointerId);
    if (!p) return;
    Graphic* hit = Raycast(e.position);
    GameObject* hitObject = hit ? hit->gameObject() : nullptr;
    // OnPointerUp may destroy the object under the pointer; the click test below reads it back
    // through this Ref.
    Ref<GameObject> hitRef(hitObject);
    PointerEventData d = Data(*p, e.position, hitObject);
    // The state is copied and the entry erased before any handler runs, so inside them this id
    // already counts as up.
    Pointer state = *p;
    std::erase_if(pointers_, [&](const Pointer& q) { return q.id == e.pointerId; });
    GameObject* press = state.press.get();
    if (press) Send<IPointerUpHandler>(press, "OnPointerUp", [&](auto& h) { h.OnPointerUp(d); });
    // The search starts at the object under the pointer and must end at the pressed one, so
    // letting go over a label inside a button still clicks the button. A pressed object without a
    // click handler never matches. A drag taken by the pressed object itself leaves
    // eligibleForClick set.
    if ((press = state.press.get()) && state.eligibleForClick && !cancelled &&
        press == FindHandler<IPointerClickHandler>(hitRef.get()))
        Send<IPointerClickHandler>(press, "OnPointerClick", [&](auto& h) { h.OnPointerClick(d); });
    // Sent last, after up and click, and on a cancel too, but only if the drag had begun.
    if (GameObject* drag = state.drag.get(); drag && state.dragging)
        Send<IEndDragHandler>(drag, "OnEndDrag", [&](auto& h) { h.OnEndDrag(d); });
}

}  // namespace engine::ui
