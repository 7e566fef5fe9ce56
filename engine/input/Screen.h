#pragma once
// The size of the screen (the window's drawable area, or --screen when headless), and the
// pointer's confinement and visibility during play.
#include <functional>

#include "engine/base/Math.h"

namespace engine {

class Screen {
  public:
    static int width();
    static int height();
    // The window (on resize) or the headless run sets it; listeners hear every change.
    static void SetSize(int width, int height);
    static Vec2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
    // Called after the size changed (screen-space canvases lay themselves out again).
    static void AddSizeListener(std::function<void()> listener);
    // Dots per inch the UI scales by; the desktop answers a phone-like figure.
    static float dpi();
};

// During play the pointer stays inside the window and is hidden. This is a window grab, not
// relative mouse mode: relative mode would stop the mouse from acting as a finger.
class Cursor {
  public:
    static void SetConfined(bool confined);
    static bool confined();
    static void SetVisible(bool visible);
    // The visibility asked for; the desktop option below can keep the pointer shown anyway.
    static bool visible();
    // Desktop option: the pointer stays visible whatever the game asks.
    static void SetKeepVisible(bool keep);
    // The window applies the state (grab and show); headless runs have none.
    using Backend = std::function<void(bool confined, bool visible)>;
    static void SetBackend(Backend backend);
};

}  // namespace engine
