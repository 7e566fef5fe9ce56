#pragma once
// Touches to UI pointer events: each frame, in FramePhase::UIEvents and before the event
// system delivers, every touch of engine::Input becomes one pointer event with the finger id
// as its pointer id. Began is a down, Moved and Stationary a move, Ended an up and Canceled a
// cancel: a cancelled finger lets go of what it held (up and end-drag) as a lifted one does,
// but clicks nothing.
namespace engine::uirender {

class UiTouches {
  public:
    // Hooks the feed into the frame; the UI renderer's registration calls it (again does nothing).
    static void Install();
    // Feeds this frame's touches to the event system (the frame does this itself).
    static void Feed();
};

}  // namespace engine::uirender
