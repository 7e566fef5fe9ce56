#pragma once
// Finding UI objects by path ("Canvas/Panel/Button": names from a root down) and tapping
// them as a finger would, for injected scripts and tests.
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// The pointer id taps made by path carry.
inline constexpr int kTapPointerId = -100;

// The first active object at that path (null when none).
GameObject* FindPath(std::string_view path);
// "Canvas/Panel/Button" for an object.
std::string PathOf(const GameObject* object);
// Delivers a down, an up and a click to the object at the path (its handlers, or the nearest
// ones above it), whatever lies over it on screen. Answers false (and logs) when there is no
// such object or nothing there handles a tap.
bool TapPath(std::string_view path);

// Where a finger presses the object at the path: the centre of its rectangle in screen pixels
// (bottom-left origin). Empty when there is no active object with a rectangle there.
std::optional<Vec2> ScreenPointOf(std::string_view path);

// Whether a real finger at the centre of the object at the path reaches it: the topmost
// graphic there must be the object, one of its children, or hand the press to the same
// handler. On success `point` is where to press; otherwise `problem` says why not, naming
// what lies on top.
bool CheckPointerTap(std::string_view path, Vec2& point, std::string& problem);

}  // namespace engine::ui
