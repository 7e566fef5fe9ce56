/*
 * Runs a system early in the UI event phase that copies the frame's touches, in list order, into
 * the event system as pointer events. It keeps no state between frames, so a finger is followed by
 * its id alone.
 */
#include "engine/uirender/UiTouches.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"

namespace engine::uirender {

namespace {

ui::PointerPhase PhaseOf(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return ui::PointerPhase::Down;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            return ui::PointerPhase::Move;
        case TouchPhase::Ended:
            return ui::PointerPhase::Up;
        case TouchPhase::Canceled:
            return ui::PointerPhase::Cancel;
    }
    // Reached only by a value outside the named phases; a move neither presses nor releases.
    return ui::PointerPhase::Move;
}

}  // namespace

// Before the event system's own step (order 0) in the same phase.
void UiTouches::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    World::Get().AddSystem(
        FramePhase::UIEvents, "ui touches", [] { UiTouches::Feed(); }, -100);
}

void UiTouches::Feed() {
    const auto& touches = Input::touches();
    // Without touches the event system is not even fetched.
    if (touches.empty()) return;
    ui::EventSystem& events = ui::EventSystem::Get();
    for (const Touch& t : touches)
        events.Feed(ui::PointerEvent{t.fingerId, t.position, PhaseOf(t.phase)});
}

}  // namespace engine::uirender
