/*
 * Opens an SDL window with a GL context, installs the GL backend on it and links it to the game.
 * Create goes through display, window, context and backend in that order, and the destructor takes
 * them down in reverse. PumpEvents passes system events to the world, the screen size and the
 * input. A frame is shown either by Swap alone or by Submit followed by Present, with submitted_
 * linking the two.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <stb_image_write.h>

#include "engine/base/Log.h"
#include "engine/input/Screen.h"
#include "engine/input/SdlInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/scene/World.h"

namespace engine {

std::unique_ptr<Window> Window::Create(const WindowOptions& o, std::string& error) {
    SdlInput::ConfigureHints();
    // The game is played in landscape either way round (phones; the desktop ignores it).
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // SDL applies these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, o.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        o.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                  o.height, flags);
    // From here on a failed return destroys w, whose destructor closes whatever was opened and
    // balances SDL_InitSubSystem.
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string(o.gles ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 core context: ") +
                SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // Works on the current context, so it follows SDL_GL_MakeCurrent. Missing vsync is logged and
    // does not stop the window from opening.
    if (SDL_GL_SetSwapInterval(o.vsync ? 1 : 0) != 0 && o.vsync)
        Log::Info("render: no vsync (", SDL_GetError(), ")");
    auto backend = GlBackend::Create(error, o.gles);
    if (!backend) return nullptr;
    RenderSystem::SetBackend(std::move(backend));
    w->UpdateSize();
    return w;
}

Window::~Window() {
    // GPU objects go while their context is still current.
    RenderSystem::SetBackend(nullptr);
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Two sizes are needed: on a high-density display a 1280x720 window may have 2560x1440 pixels. The
// screen gets the pixels, the input gets the window units that SDL reports the mouse in.
void Window::UpdateSize() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    Screen::SetSize(pw, ph);
    SdlInput::SetWindowSize(w, h);
}

bool Window::PumpEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        // Quit is noted before the filter runs, so the filter cannot hide it. An event it takes
        // skips everything below, including pause and resize handling.
        if (eventFilter && eventFilter(e)) continue;
        // The system sending the app to the background and bringing it back (phones).
        if (e.type == SDL_APP_WILLENTERBACKGROUND) World::Get().SetApplicationPaused(true);
        if (e.type == SDL_APP_DIDENTERFOREGROUND) World::Get().SetApplicationPaused(false);
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    open = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateSize();
                    break;
                // A minimised or unfocused window is an app in the background: paused.
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    World::Get().SetApplicationFocused(true);
                    World::Get().SetApplicationPaused(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    World::Get().SetApplicationFocused(false);
                    World::Get().SetApplicationPaused(true);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    World::Get().SetApplicationPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    World::Get().SetApplicationPaused(false);
                    break;
                default:
                    break;
            }
        }
        SdlInput::Handle(e);
    }
    return open;
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
    submitted_ = false;
}

// glFlush starts the queued commands without waiting for them to finish, which leaves the
// processor free for the next update.
void Window::Submit() {
    glFlush();
    submitted_ = true;
}

void Window::Present() {
    // Swap resets the flag, so a second Present without a new Submit does nothing.
    if (submitted_) Swap();
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}
int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

bool Window::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    // Without a backend the answer is false, though width and height are still filled in.
    GraphicsBackend* b = RenderSystem::backend();
    width = drawableWidth();
    height = drawableHeight();
    return b && b->ReadScreen(width, height, rgba);
}

bool WritePng(const std::string& file, const std::vector<uint8_t>& rgba, int width, int height) {
    if (rgba.size() < static_cast<size_t>(width) * height * 4) return false;
    // PNG rows run top-down.
    const int stride = width * 4;
    const uint8_t* last = rgba.data() + static_cast<size_t>(height - 1) * stride;
    // Starting at the last row with a negative stride turns the picture over without copying it.
    // For 2x3 pixels the stride is 8, and the rows are read from offsets 16, 8 and 0.
    return stbi_write_png(file.c_str(), width, height, 4, last, -stride) != 0;
}

}  // namespace engine
