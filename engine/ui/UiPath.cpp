/*
 * Turns paths into objects and objects into paths, and plays a tap by calling an object's pointer
 * handlers directly, in the order down, up, click.
 */
#include "engine/ui/UiPath.h"

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

GameObject* FindPath(std::string_view path) {
    return GameObject::Find(path);
}

std::string PathOf(const GameObject* object) {
    std::string path;
    // Walks up to the root, putting each name in front: "Button", "Panel/Button",
    // "Canvas/Panel/Button". Null gives an empty path.
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    return path;
}

bool TapPath(std::string_view path) {
    GameObject* target = FindPath(path);
    if (!target) {
        Log::Warning("ui: no active object at '", path, "' to tap");
        return false;
    }
    Ref<GameObject> ref(target);
    GameObject* down = FindHandler<IPointerDownHandler>(target);
    GameObject* click = FindHandler<IPointerClickHandler>(target);
    if (!down && !click) {
        Log::Warning("ui: '", path, "' takes no taps");
        return false;
    }
    PointerEventData d;
    d.pointerId = kTapPointerId;
    if (auto* rt = dynamic_cast<RectTransform*>(target->transform())) {
        Vec3 c[4];
        rt->GetWorldCorners(c);
        // Opposite corners average to the centre: (0, 0) and (100, 40) give (50, 20).
        d.position = Vec2((c[0] + c[2]) * 0.5f);
    }
    d.pressPosition = d.position;
    d.hit = target;
    d.pointerPress = down ? down : click;
    // A handler may destroy objects, so the later steps ask these refs again instead of using the
    // raw pointers.
    Ref<GameObject> downRef(down), clickRef(click);
    auto guard = [](const char* what, auto&& fn) { Errors::Guard(what, fn); };
    if (down)
        ExecuteOn<IPointerDownHandler>(down,
                                       [&](auto& h) { guard("OnPointerDown", [&] { h.OnPointerDown(d); }); });
    // The up goes to the object that took the down; without a down handler no up is sent.
    if (GameObject* g = downRef.get())
        ExecuteOn<IPointerUpHandler>(g, [&](auto& h) { guard("OnPointerUp", [&] { h.OnPointerUp(d); }); });
    if (GameObject* g = clickRef.get())
        ExecuteOn<IPointerClickHandler>(
            g, [&](auto& h) { guard("OnPointerClick", [&] { h.OnPointerClick(d); }); });
    // True means that a handler was found, not that it acted on the tap.
    return true;
}

}  // namespace engine::ui
