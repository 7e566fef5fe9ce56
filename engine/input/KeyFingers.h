#pragma once
// Keys acting as fingers, so the desktop game can walk and look at once: one mouse cannot.
//
// A table (content "Input/KeyFingers", or the built-in default) binds keys to points on the
// screen. Bindings that share a group share one finger: W, A, S and D all hold the joystick's
// finger, which goes down at the group's point when the first of them is pressed, sits at the
// point plus the offsets of every held key, and lifts when the last is released. A "tap"
// binding puts a finger down when its key is pressed and lifts it the next frame.
//
// Content form:
//   { "type": "KeyFingerMap", "bindings": [
//       {"key": "W", "group": "joystick", "point": [0.15, 0.25], "offset": [0, 0.1]},
//       {"key": "Space", "mode": "tap", "point": [0.88, 0.3]},
//       {"key": "R", "mode": "tap", "path": "Canvas/Controls/Reload"},
//       {"key": "Escape", "mode": "tap", "paths": ["Popup/Close", "Canvas/Pause"]} ] }
// `point` is a fraction of the screen from the bottom-left; `offset` a fraction of the screen
// height on both axes (a round joystick stays round). A `path` names a UI element whose centre
// the UI module resolves; it wins over `point` when the resolver knows it. `paths` lists UI
// elements tried in order: the first one shown is pressed, and with none shown the key does
// nothing (a hidden button cannot be pressed).
//
// A held group's finger goes down at its point on the first frame and moves to the point plus
// the offsets from the next frame on, as a finger on a floating joystick does: the joystick
// takes the point it went down at as its base.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Content.h"

namespace engine {

struct KeyFingerBinding {
    std::string key;
    std::string group;          // bindings of one group share a finger; empty: its own
    std::string mode = "hold";  // "hold" or "tap"
    Vec2 point{0.5f, 0.5f};
    Vec2 offset{0};
    std::string path;
    std::vector<std::string> paths;

    void Reflect(Reflector& r);
};

class KeyFingerMap : public DataAsset {
  public:
    std::vector<KeyFingerBinding> bindings;
    void Reflect(Reflector& r) override;
};

class KeyFingers {
  public:
    static void SetBindings(const std::vector<KeyFingerBinding>& bindings);
    // Loads the table at a content path; keeps the default (logged) when it is missing or bad.
    static void LoadFromContent(const std::string& path = "Input/KeyFingers");
    // W/A/S/D on a joystick at the lower left, Space taps at the lower right.
    static std::vector<KeyFingerBinding> DefaultBindings();
    // Screen position in pixels (bottom-left origin) of a UI path, when known.
    using PathResolver = std::function<std::optional<Vec2>(const std::string& path)>;
    static void SetPathResolver(PathResolver resolver);
    static void SetEnabled(bool enabled);
    static bool enabled();

    // Called by Input::Update between key and touch processing.
    static void Apply();
    // Lifts the virtual fingers' bookkeeping (World reset).
    static void ResetState();
};

}  // namespace engine
