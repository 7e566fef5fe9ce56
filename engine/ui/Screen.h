#pragma once
// The size of the screen the UI lays itself out on, in pixels. The window (or a headless run)
// sets it; screen-space canvases follow at once. 1920x1080 until told otherwise.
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
