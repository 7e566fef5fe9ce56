// The windowed run: an SDL window with an OpenGL context, the real clock, SDL's input fed to
// the engine's input, the sound device (SDL's dummy driver on a machine without one) and,
// with --screenshot, the last frame written as a PNG file.
#include <SDL.h>

#include <cstdio>
#include <memory>

#include "app/App.h"
#include "app/Script.h"
#include "app/Startup.h"
#include "engine/audio/AudioDevice.h"
#include "engine/base/Log.h"
#include "engine/device/GalleryPicker.h"
#include "engine/device/Registry.h"
#include "engine/input/KeyFingers.h"
#include "engine/input/Screen.h"
#include "engine/render/Window.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/UiPath.h"

namespace app {

namespace {

bool SaveScreenshot(const engine::Window& window, const std::string& file) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!window.ReadPixels(rgba, w, h) || !engine::WritePng(file, rgba, w, h)) {
        std::fprintf(stderr, "botchase: cannot write the screenshot %s\n", file.c_str());
        return false;
    }
    engine::Log::Info("screenshot ", w, "x", h, " written to ", file);
    return true;
}

}  // namespace

int RunWindowed(const Options& o) {
    engine::Time::SetClock(std::make_shared<engine::SteadyClock>());
    std::string error;
    if (!Boot(o, error)) {
        std::fprintf(stderr, "botchase: %s\n", error.c_str());
        return 2;
    }

    engine::WindowOptions wo;
    wo.width = o.screenWidth;
    wo.height = o.screenHeight;
    wo.fullscreen = o.fullscreen;
    wo.gles = o.gles;
    // A screenshot run renders as fast as it can.
    wo.vsync = o.screenshotFile.empty();
    auto window = engine::Window::Create(wo, error);
    if (!window) {
        std::fprintf(stderr, "botchase: %s\n", error.c_str());
        Shutdown();
        return 2;
    }
    engine::AudioDevice::Open();

    // The game confines and hides the pointer during play; --show-cursor keeps it visible.
    SDL_Window* sdlWindow = window->sdl();
    engine::Cursor::SetKeepVisible(o.showCursor);
    engine::Cursor::SetBackend([sdlWindow](bool confined, bool visible) {
        SDL_SetWindowGrab(sdlWindow, confined ? SDL_TRUE : SDL_FALSE);
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    });
    engine::KeyFingers::LoadFromContent();
    // Keys bound to UI paths press the element where it is drawn now.
    engine::KeyFingers::SetPathResolver(
        [](const std::string& path) { return engine::ui::ScreenPointOf(path); });

    // A file dropped on the window answers a waiting gallery pick; Escape cancels it.
    window->eventFilter = [](const SDL_Event& e) {
        using engine::device::DesktopGalleryPicker;
        auto* picker = dynamic_cast<DesktopGalleryPicker*>(
            engine::device::Registry::Find<engine::device::IGalleryPicker>());
        if (e.type == SDL_DROPFILE) {
            if (e.drop.file) {
                if (picker) picker->OfferFile(e.drop.file);
                SDL_free(e.drop.file);
            }
            return true;
        }
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE && picker && picker->Picking()) {
            picker->Cancel();
            return true;
        }
        return false;
    };

    ScriptPlayer script;
    if (!o.scriptFile.empty() && !script.LoadFile(o.scriptFile, error)) {
        std::fprintf(stderr, "botchase: %s\n", error.c_str());
        engine::Cursor::SetBackend(nullptr);
        window.reset();
        Shutdown();
        return 2;
    }
    InstallScriptHooks(script);

    engine::World& world = engine::World::Get();
    // A frame is shown just before the next one is drawn, after its game update, which runs
    // meanwhile (see Window::Submit).
    const int present = world.AddSystem(
        engine::FramePhase::Render, "present", [&window] { window->Present(); }, 0);
    int result = 0;
    for (int frame = 0;; ++frame) {
        if (o.frames && frame >= *o.frames) break;
        if (!window->PumpEvents()) break;
        bool scriptGoesOn = script.Play();
        world.Step();
        if (std::string failure = StrictFailure(); !failure.empty()) {
            std::fprintf(stderr, "botchase: strict run failed: %s\n", failure.c_str());
            result = 1;
            break;
        }
        bool last = !scriptGoesOn || world.quitRequested() || (o.frames && frame + 1 >= *o.frames) ||
                    (o.seconds && engine::Time::unscaledTimeAsDouble() + 1e-9 >= *o.seconds);
        if (last && !o.screenshotFile.empty() && !SaveScreenshot(*window, o.screenshotFile)) result = 1;
        if (last) break;
        window->Submit();
    }
    world.RemoveSystem(present);
    if (result == 0 && !script.failure().empty()) {
        std::fprintf(stderr, "botchase: script failed: %s\n", script.failure().c_str());
        result = 1;
    }
    if (result == 0) std::printf("%s\n", Summary().c_str());
    engine::Cursor::SetBackend(nullptr);
    engine::AudioDevice::Close();
    window.reset();
    Shutdown();
    if (result == 0)
        if (std::string failure = StrictFailure(); !failure.empty()) {
            std::fprintf(stderr, "botchase: strict run failed: %s\n", failure.c_str());
            return 1;
        }
    return result;
}

}  // namespace app
