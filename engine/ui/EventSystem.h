#pragma once
// EventSystem: turns pointer input into UI events, in FramePhase::UIEvents (before the
// game's updates). The input module calls Feed with each frame's pointer changes.
//
// A down goes to the topmost graphic under the pointer that takes touches (raycastTarget,
// not under a canvas group that lets touches through, inside its masks), and from there to
// the nearest object at or above it with a down (or else click) handler. The drag goes to the
// nearest object with a drag handler. Up, drag and end-drag go to the objects that took the
// down wherever the pointer is by then; a click needs the up over the same object. A drag
// begins once the pointer has moved the drag threshold of the pressed canvas; if another
// object than the pressed one takes the drag, the pressed one gets its up at once and no
// click. Every pointer id is followed on its own, so several fingers work at once.
#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class Graphic;

class EventSystem {
  public:
    static EventSystem& Get();

    // Queues pointer changes for the next UI event step.
    void Feed(const PointerEvent& e);
    void Feed(const PointerEvent* events, int count);
    // Delivers what is queued now (the frame does this in FramePhase::UIEvents).
    void Process();

    // The topmost graphic that takes touches under a screen point (null when none).
    Graphic* Raycast(const Vec2& screen) const;
    // Is this pointer down over (or holding) a UI object?
    bool IsPointerOverUI(int pointerId) const;
    bool IsPointerOverUI(const Vec2& screen) const { return Raycast(screen) != nullptr; }
    // The object that took this pointer's down (null when it is up or took none).
    GameObject* PressedObject(int pointerId) const;

    // Drops every pointer and queued event (World::Reset does this).
    void Clear();

  private:
    EventSystem();
    struct Pointer {
        int id = 0;
        Ref<GameObject> press;
        Ref<GameObject> drag;
        Vec2 pressPosition{0, 0};
        Vec2 position{0, 0};
        float threshold = 10;
        bool dragging = false;
        bool eligibleForClick = false;
    };
    Pointer* Find(int id);
    void Down(const PointerEvent& e);
    void Move(const PointerEvent& e);
    void Up(const PointerEvent& e, bool cancelled = false);
    PointerEventData Data(const Pointer& p, const Vec2& position, GameObject* hit) const;

    std::vector<PointerEvent> queue_;
    std::vector<PointerEvent> processing_;
    std::vector<Pointer> pointers_;
    mutable std::vector<Canvas*> canvases_;  // scratch for raycasts
};

// ---- handler lookup, shared with the path helpers ----

// Calls fn on every enabled component of the object that implements H; answers whether any did.
template <class H, class F>
bool ExecuteOn(GameObject* object, F&& fn);
// The nearest object at or above `object` with an enabled H handler.
template <class H>
GameObject* FindHandler(GameObject* object);

}  // namespace engine::ui

#include "engine/scene/GameObject.h"

namespace engine::ui {

template <class H, class F>
bool ExecuteOn(GameObject* object, F&& fn) {
    if (!object || !object->activeInHierarchy()) return false;
    bool any = false;
    const auto& components = object->components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->enabled()) continue;
        if (H* h = dynamic_cast<H*>(c)) {
            any = true;
            Ref<GameObject> alive(object);
            fn(*h);
            if (!alive.get()) break;
        }
    }
    return any;
}

template <class H>
GameObject* FindHandler(GameObject* object) {
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        GameObject* g = t->gameObject();
        if (!g->activeInHierarchy()) continue;
        for (auto& c : g->components())
            if (c->enabled() && dynamic_cast<H*>(c.get())) return g;
    }
    return nullptr;
}

}  // namespace engine::ui
