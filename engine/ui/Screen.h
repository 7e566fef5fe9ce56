#pragma once
// The size of the screen the UI lays itself out on, in pixels: the engine's one screen size
// (engine/input/Screen.h), which the window or a headless run sets. Screen-space canvases
// follow every change at once.
#include "engine/base/Math.h"

namespace engine::ui {

class Screen {
  public:
    static void SetSize(int width, int height);
    static int width();
    static int height();
    static Vec2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
};

}  // namespace engine::ui
