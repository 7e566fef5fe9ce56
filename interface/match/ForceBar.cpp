/*
 * Turns the position of a tween-driven handle into one of five multipliers; pausing or playing the
 * tween does not change how the value is read.
 */
#include "interface/match/ForceBar.h"

#include <cmath>

void ForceBar::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("handleAnimation", handleAnimation);
    r.Field("handle", handle);
    r.Field("MaxPosition", MaxPosition);
    r.Field("MinPosition", MinPosition);
}

int ForceBar::GetValue() const {
    const engine::ui::RectTransform* h = handle.get();
    float width = (MaxPosition - MinPosition) / static_cast<float>(values.size());
    // Equal or swapped ends give no positive width, so the first value is returned before the
    // division.
    if (!h || !(width > 0)) return values[0];
    // With ends -250 and 250 a cell is 100 wide: x = 230 gives index 2 and pays 6, while x = 500
    // gives 5, is held to 4 and pays 2.
    int index = static_cast<int>(std::floor(h->anchoredPosition().x / width));
    // Only the far end itself gives 5; a handle outside the bar is held to its ends.
    if (index >= static_cast<int>(values.size())) index = static_cast<int>(values.size()) - 1;
    if (index < 0) index = 0;
    return values[static_cast<size_t>(index)];
}

void ForceBar::StopRunning() {
    if (engine::ui::TweenAnimation* a = handleAnimation.get()) a->Pause();
}

void ForceBar::StartRunning() {
    if (engine::ui::TweenAnimation* a = handleAnimation.get()) a->Play();
}
