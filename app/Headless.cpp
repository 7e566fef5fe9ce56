/*
 * Plays the game without a window: it installs a stepped clock, boots, loads the optional script,
 * then advances one sixtieth of a second per loop pass. In each pass the script's due steps run
 * before the world steps. A frame or time limit, a quit request, the script or a strict failure
 * ends the loop. The exit code is 2 when the run cannot start, 1 when it fails and 0 otherwise.
 */
#include <cstdio>
#include <memory>

#include "app/App.h"
#include "app/Script.h"
#include "app/Startup.h"
#include "engine/base/Log.h"
#include "engine/input/Screen.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

namespace app {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr const char* kDefaultNow = "2026-06-01T12:00:00";
}  // namespace

int RunHeadless(const Options& o) {
    auto clock = std::make_shared<engine::SteppedClock>();
    engine::Time::SetClock(clock);
    engine::DateTime start;
    if (!engine::DateTime::Parse(o.now.empty() ? kDefaultNow : o.now, start)) {
        std::fprintf(stderr, "botchase: --now takes YYYY-MM-DDTHH:MM:SS\n");
        return 2;
    }
    engine::WallClock::StartAt(start);

    engine::Screen::SetSize(o.screenWidth, o.screenHeight);
    std::string error;
    if (!Boot(o, error)) {
        std::fprintf(stderr, "botchase: %s\n", error.c_str());
        return 2;
    }
    ScriptPlayer script;
    if (!o.scriptFile.empty() && !script.LoadFile(o.scriptFile, error)) {
        std::fprintf(stderr, "botchase: %s\n", error.c_str());
        return 2;
    }
    InstallScriptHooks(script);

    // Without a limit a headless run plays ten seconds.
    int frameLimit = o.frames ? *o.frames : (o.seconds ? -1 : 600);
    engine::World& world = engine::World::Get();
    for (int frame = 0;; ++frame) {
        if (frameLimit >= 0 && frame >= frameLimit) break;
        // Sixtieths are not exact in binary, so the tolerance keeps a sum that falls just short of
        // the limit from costing one more frame.
        if (o.seconds && engine::Time::unscaledTimeAsDouble() + 1e-9 >= *o.seconds) break;
        if (world.quitRequested()) break;
        clock->Advance(kFrameSeconds);
        // An end step and a blocked tap both answer false here; the failure text tells them apart
        // after the loop.
        if (!script.Play()) break;
        world.Step();
        if (std::string failure = StrictFailure(); !failure.empty()) {
            std::fprintf(stderr, "botchase: strict run failed: %s\n", failure.c_str());
            Shutdown();
            return 1;
        }
    }
    if (!script.failure().empty()) {
        std::fprintf(stderr, "botchase: script failed: %s\n", script.failure().c_str());
        Shutdown();
        return 1;
    }
    std::printf("%s\n", Summary().c_str());
    Shutdown();
    // Checked again because a failure recorded during Shutdown would otherwise still give exit
    // code 0.
    if (std::string failure = StrictFailure(); !failure.empty()) {
        std::fprintf(stderr, "botchase: strict run failed: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}

}  // namespace app
