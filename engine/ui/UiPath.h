#pragma once
// Finding UI objects by path ("Canvas/Panel/Button": names from a root down) and tapping
// them as a finger would, for injected scripts and tests.
#include <string>
#include <string_view>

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

}  // namespace engine::ui
