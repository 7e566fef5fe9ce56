#pragma once
// Feeds SDL's events into Input through the same injection path tests and scripts use.
union SDL_Event;

namespace engine {

class SdlInput {
  public:
    // Mouse and touch must not imitate each other: one contact is one finger.
    // Call before the window is created.
    static void ConfigureHints();
    // Translates one SDL event; answers true when it was an input event.
    static bool Handle(const SDL_Event& event);
    // The window's size in points, when it differs from the drawable size in pixels.
    static void SetWindowSize(int width, int height);
    static void Reset();
};

}  // namespace engine
