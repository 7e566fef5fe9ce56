/*
 * Resolves paths to objects and offers two ways to treat a tap on them. TapPath calls the handlers
 * directly and ignores what is drawn on top, while CheckPointerTap delivers nothing and only tells
 * whether a press at that point would arrive. Both look for a down handler first and a click
 * handler second, starting from the object found by FindPath.
 */
#include "engine/ui/UiPath.h"

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine::ui {

GameObject* FindPath(std::string_view path) {
    return GameObject::Find(path);
}

// Climbs from the object to its root, putting each parent's name in front: "Button",
// "Panel/Button", "Canvas/Panel/Button". A null object gives an empty string.
std::string PathOf(const GameObject* object) {
    std::string path;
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
    // The two searches are separate, so the down and the click may go to different objects. The up
    // goes to the object that took the down.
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
        // Corners 0 and 2 are opposite, so their average is the centre: (100, 50) and (300, 150)
        // give (200, 100).
        d.position = Vec2((c[0] + c[2]) * 0.5f);
    }
    d.pressPosition = d.position;
    d.hit = target;
    d.pointerPress = down ? down : click;
    // A handler may destroy objects, so the up and the click fetch their targets again through
    // these references and are skipped if the target is gone.
    Ref<GameObject> downRef(down), clickRef(click);
    auto guard = [](const char* what, auto&& fn) { Errors::Guard(what, fn); };
    if (down)
        ExecuteOn<IPointerDownHandler>(down,
                                       [&](auto& h) { guard("OnPointerDown", [&] { h.OnPointerDown(d); }); });
    if (GameObject* g = downRef.get())
        ExecuteOn<IPointerUpHandler>(g, [&](auto& h) { guard("OnPointerUp", [&] { h.OnPointerUp(d); }); });
    if (GameObject* g = clickRef.get())
        ExecuteOn<IPointerClickHandler>(
            g, [&](auto& h) { guard("OnPointerClick", [&] { h.OnPointerClick(d); }); });
    return true;
}

std::optional<Vec2> ScreenPointOf(std::string_view path) {
    GameObject* target = FindPath(path);
    auto* rt = target ? dynamic_cast<RectTransform*>(target->transform()) : nullptr;
    if (!rt) return std::nullopt;
    Vec3 c[4];
    rt->GetWorldCorners(c);
    return Vec2((c[0] + c[2]) * 0.5f);
}

namespace {

// The handler a press on the object ends at: its down handler, else its click handler.
GameObject* PressHandler(GameObject* object) {
    GameObject* down = FindHandler<IPointerDownHandler>(object);
    return down ? down : FindHandler<IPointerClickHandler>(object);
}

// The object counts as under itself; a null object gives false.
bool IsAtOrUnder(const GameObject* object, const GameObject* root) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

}  // namespace

// The checks run from cheapest reason to last: object, handler, rectangle, screen bounds, then
// what is on top. `point` is written only on success and `problem` only on failure.
bool CheckPointerTap(std::string_view path, Vec2& point, std::string& problem) {
    GameObject* target = FindPath(path);
    if (!target) {
        problem = "no active object at '" + std::string(path) + "'";
        return false;
    }
    GameObject* handler = PressHandler(target);
    if (!handler) {
        problem = "'" + std::string(path) + "' takes no taps";
        return false;
    }
    std::optional<Vec2> at = ScreenPointOf(path);
    if (!at) {
        problem = "'" + std::string(path) + "' has no rectangle on screen";
        return false;
    }
    const Vec2 screen = Screen::size();
    // The far edges are outside: on a screen 800 wide, x = 799.5 passes and x = 800 does not.
    if (at->x < 0 || at->y < 0 || at->x >= screen.x || at->y >= screen.y) {
        problem = "'" + std::string(path) + "' lies off the screen";
        return false;
    }
    Graphic* hit = EventSystem::Get().Raycast(*at);
    GameObject* top = hit ? hit->gameObject() : nullptr;
    if (!top) {
        problem = "nothing under the centre of '" + std::string(path) + "' takes touches";
        return false;
    }
    // A hit outside the target still counts if its press ends at the same handler: for a label
    // inside a button, hitting the button's background passes, since both lead to the button.
    if (!IsAtOrUnder(top, target) && PressHandler(top) != handler) {
        problem = "'" + std::string(path) + "' is covered by '" + PathOf(top) + "'";
        return false;
    }
    point = *at;
    return true;
}

}  // namespace engine::ui
