#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context, vsync, resizable. Creating it
// installs the GL backend into the render loop; events it pumps go to Input.
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
    std::string title = "Botchase";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // tests and screenshots need no visible window
    bool gles = false;    // an OpenGL ES 3.0 context instead of OpenGL 3.3 core (phones)
};

class Window {
  public:
    // Null with a reason when there is no display or no suitable GL context.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);
    ~Window();

    // Reads pending events into Input; answers false once the window was asked to close.
    bool PumpEvents();
    // Sees every event first; an event it answers true for goes no further (not into Input).
    // The program hands file drops and the Escape key to the gallery picker this way.
    std::function<bool(const SDL_Event&)> eventFilter;
    // Shows the frame just drawn.
    void Swap();
    // The same in two halves, so the next frame's game update runs while the driver draws
    // this one (the software renderer draws on threads of its own once handed the frame):
    // Submit hands the frame over, Present shows it (nothing when nothing was handed over).
    void Submit();
    void Present();
    int drawableWidth() const;
    int drawableHeight() const;
    SDL_Window* sdl() const { return window_; }

    // The frame just drawn (before Swap), RGBA8, bottom row first.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;

  private:
    Window() = default;
    void UpdateSize();
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool submitted_ = false;
};

// Writes RGBA8 rows (bottom row first) as a PNG file.
bool WritePng(const std::string& file, const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace engine
