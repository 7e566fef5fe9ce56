#include "engine/ui/Screen.h"

#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {
// Screen-space canvases lay themselves out again whenever the engine's screen changes size.
void ListenOnce() {
    static const bool listening [[maybe_unused]] = [] {
        engine::Screen::AddSizeListener([] { Canvas::UpdateScreenCanvases(); });
        return true;
    }();
}
}  // namespace

void Screen::SetSize(int width, int height) {
    ListenOnce();
    engine::Screen::SetSize(width, height);
}
int Screen::width() {
    ListenOnce();
    return engine::Screen::width();
}
int Screen::height() {
    ListenOnce();
    return engine::Screen::height();
}

}  // namespace engine::ui
