#include "engine/ui/Screen.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {
int gWidth = 1920;
int gHeight = 1080;
}  // namespace

void Screen::SetSize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == gWidth && height == gHeight) return;
    gWidth = width;
    gHeight = height;
    Canvas::UpdateScreenCanvases();
}
int Screen::width() {
    return gWidth;
}
int Screen::height() {
    return gHeight;
}

}  // namespace engine::ui
