/*
 * Plays keys as fingers on the screen, so that touch controls work from a keyboard. SetBindings
 * sorts the bindings into groups, each driving one finger; Apply then reads the key state and
 * injects downs, moves and ups through Input. It has to run after Input has settled the keys and
 * before it applies the touch queue, so a key press shows as a touch in the same frame. A hold
 * group remembers its finger id between frames, while a tap keeps nothing.
 */
#include "engine/input/KeyFingers.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace engine {

void KeyFingerBinding::Reflect(Reflector& r) {
    r.Field("key", key);
    r.Field("group", group);
    r.Field("mode", mode);
    r.Field("point", point);
    r.Field("offset", offset);
    r.Field("path", path);
    r.Field("paths", paths);
}

void KeyFingerMap::Reflect(Reflector& r) {
    r.Field("bindings", bindings);
}

namespace {

struct Binding {
    KeyCode key;
    Vec2 offset;
};

struct Group {
    std::string name;  // empty for a binding of its own
    std::vector<Binding> keys;
    bool tap = false;
    Vec2 point{0.5f};
    std::string path;
    std::vector<std::string> paths;  // tried in order; none shown: the key does nothing
    int finger = -1;                 // down while >= 0
    Vec2 at{0};                      // where the finger last was put
};

struct State {
    std::vector<Group> groups;
    KeyFingers::PathResolver resolver;
    bool enabled = true;
    bool configured = false;
};

State& S() {
    static State s;
    return s;
}

// Tries path, then paths in order. An unresolved path alone falls back to point, but a non-empty
// paths list without a hit answers nothing. point is a share of the screen: {0.5, 0.5} on 1920 x
// 1080 is (960, 540).
std::optional<Vec2> BasePoint(const Group& g) {
    if (!g.path.empty() && S().resolver)
        if (auto p = S().resolver(g.path)) return p;
    if (!g.paths.empty()) {
        if (S().resolver)
            for (const std::string& path : g.paths)
                if (auto p = S().resolver(path)) return p;
        return std::nullopt;
    }
    return Vec2{g.point.x * static_cast<float>(Screen::width()),
                g.point.y * static_cast<float>(Screen::height())};
}

void Lift(Group& g) {
    if (g.finger < 0) return;
    // The up repeats the last position, so lifting adds no movement of its own.
    Input::InjectTouchUp(g.finger, g.at);
    g.finger = -1;
}

}  // namespace

void KeyFingers::SetBindings(const std::vector<KeyFingerBinding>& bindings) {
    State& s = S();
    // Lift before the groups are cleared: they hold the finger ids, and without them a touch would
    // stay down.
    for (Group& g : s.groups)
        Lift(g);
    s.groups.clear();
    // Set even for an empty list, so that Apply does not bring the default keys back.
    s.configured = true;
    for (const KeyFingerBinding& b : bindings) {
        KeyCode key = KeyCodeFromName(b.key);
        if (key == KeyCode::None) {
            Log::Warning("key fingers: unknown key '", b.key, "'; binding skipped");
            continue;
        }
        if (b.mode != "hold" && b.mode != "tap")
            Log::Warning("key fingers: key '", b.key, "' has unknown mode '", b.mode, "'; holding");
        Group* group = nullptr;
        if (!b.group.empty())
            for (Group& g : s.groups)
                if (g.name == b.group) group = &g;
        // The first binding of a group settles its mode and place; later ones add only a key and
        // an offset. Bindings without a group name get a group each.
        if (!group) {
            s.groups.push_back({});
            group = &s.groups.back();
            group->name = b.group;
            group->tap = b.mode == "tap";
            group->point = b.point;
            group->path = b.path;
            group->paths = b.paths;
        }
        group->keys.push_back({key, b.offset});
    }
}

void KeyFingers::LoadFromContent(const std::string& path) {
    auto* map = Assets::Load<KeyFingerMap>(path);
    if (!map) {
        Log::Info("key fingers: no table at '", path, "'; using the default keys");
        SetBindings(DefaultBindings());
        return;
    }
    SetBindings(map->bindings);
}

std::vector<KeyFingerBinding> KeyFingers::DefaultBindings() {
    const Vec2 joystick{0.15f, 0.25f};
    const float reach = 0.1f;
    return {
        {"W", "joystick", "hold", joystick, {0, reach}, "", {}},
        {"A", "joystick", "hold", joystick, {-reach, 0}, "", {}},
        {"S", "joystick", "hold", joystick, {0, -reach}, "", {}},
        {"D", "joystick", "hold", joystick, {reach, 0}, "", {}},
        {"Space", "", "tap", {0.88f, 0.3f}, {0, 0}, "", {}},
    };
}

void KeyFingers::SetPathResolver(PathResolver resolver) {
    S().resolver = std::move(resolver);
}

void KeyFingers::SetEnabled(bool enabled) {
    // A hold key still down when this is switched back on puts its finger down again at the next
    // Apply.
    S().enabled = enabled;
    if (!enabled)
        for (Group& g : S().groups)
            Lift(g);
}
bool KeyFingers::enabled() {
    return S().enabled;
}

void KeyFingers::Apply() {
    State& s = S();
    if (!s.configured) SetBindings(DefaultBindings());
    if (!s.enabled) return;
    const float h = static_cast<float>(Screen::height());
    for (Group& g : s.groups) {
        if (g.tap) {
            // Lifted right away: the touch layer holds the up back until Began was seen.
            for (const Binding& b : g.keys)
                if (Input::GetKeyDown(b.key)) {
                    std::optional<Vec2> at = BasePoint(g);
                    if (!at) break;
                    // The queued up frees the id at once, so two tap groups hit in one frame can
                    // share it; Input then plays the taps one after the other.
                    int id = Input::AcquireFingerId();
                    Input::InjectTouchDown(id, *at);
                    Input::InjectTouchUp(id, *at);
                    break;
                }
            continue;
        }
        bool any = false;
        Vec2 offset{0};
        for (const Binding& b : g.keys)
            if (Input::GetKey(b.key)) {
                any = true;
                // Both axes scale by the height, so the reach is equal in pixels: at height 1000
                // the default W and D together give (100, 100). W and S cancel out, yet the finger
                // stays down at the base.
                offset += b.offset * h;
            }
        if (!any) {
            Lift(g);
            continue;
        }
        // Looked up anew at each Apply while a key is held, so the finger follows a control that
        // moves and lifts when no place is found.
        std::optional<Vec2> base = BasePoint(g);
        if (!base) {
            Lift(g);
            continue;
        }
        if (g.finger < 0) {
            // Down at the centre alone: a floating joystick puts its base where the finger
            // goes down, so the move to the offsets has to come on a later frame.
            g.finger = Input::AcquireFingerId();
            Input::InjectTouchDown(g.finger, *base);
            g.at = *base;
            continue;
        }
        // Not down yet (its id was still lifting): no move before the press is seen.
        if (!Input::FindTouch(g.finger)) continue;
        Vec2 target = *base + offset;
        if (target != g.at) {
            Input::InjectTouchMove(g.finger, target);
            g.at = target;
        }
    }
}

// Sends no up, because Input::Reset has already dropped the touches when it calls this.
void KeyFingers::ResetState() {
    for (Group& g : S().groups)
        g.finger = -1;
}

}  // namespace engine
