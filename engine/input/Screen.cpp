/*
 * Keeps the screen size and pointer state in one function-local static and pushes changes outward.
 * A new size runs the listeners, and each cursor setter hands the combined state to the backend.
 */
#include "engine/input/Screen.h"

#include <vector>

namespace engine {

namespace {
struct ScreenState {
    int width = 1280;
    int height = 720;
    bool confined = false;
    bool visible = true;
    bool keepVisible = false;
    Cursor::Backend backend;
    std::vector<std::function<void()>> sizeListeners;
};
ScreenState& S() {
    static ScreenState s;
    return s;
}
void ApplyCursor() {
    // With no backend the state is only stored; SetBackend calls this again, so one installed late
    // still receives it.
    if (S().backend) S().backend(S().confined, S().visible || S().keepVisible);
}
}  // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}
void Screen::SetSize(int width, int height) {
    // Clamped before the comparison, so a repeated 0 x 0 stays 1 x 1 and notifies nobody.
    width = width > 0 ? width : 1;
    height = height > 0 ? height : 1;
    if (width == S().width && height == S().height) return;
    // Stored before the listeners run, because they read the new size through Screen.
    S().width = width;
    S().height = height;
    for (auto& listener : S().sizeListeners)
        listener();
}
void Screen::AddSizeListener(std::function<void()> listener) {
    S().sizeListeners.push_back(std::move(listener));
}
float Screen::dpi() {
    return 160.f;
}

void Cursor::SetConfined(bool confined) {
    S().confined = confined;
    ApplyCursor();
}
bool Cursor::confined() {
    return S().confined;
}
void Cursor::SetVisible(bool visible) {
    S().visible = visible;
    ApplyCursor();
}
bool Cursor::visible() {
    return S().visible;
}
void Cursor::SetKeepVisible(bool keep) {
    S().keepVisible = keep;
    ApplyCursor();
}
void Cursor::SetBackend(Backend backend) {
    S().backend = std::move(backend);
    ApplyCursor();
}

}  // namespace engine
