/*
 * Brings the engine up before the first frame and takes it down after the last. Boot goes step by
 * step from type registration through folders, preferences and device services to the first scene,
 * and stops with a message at the first thing the run cannot do without. The order matters, since
 * later steps use what earlier ones set up. Summary and StrictFailure read the engine's state for
 * the caller, and Shutdown closes things again.
 */
#include "app/Startup.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/helpers/CrashSink.h"
#include "core/match/MatchTypes.h"
#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/device/CrashLogSink.h"
#include "engine/device/DesktopServices.h"
#include "engine/device/Registry.h"
#include "engine/render/RenderPipeline.h"
#include "engine/scene/Content.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/uirender/UiRenderTypes.h"
#include "services/promotion/MoreGamePanel.h"

#ifndef BOTCHASE_CONTENT_DIR
// Used when the build defines no folder; being relative, it is resolved against the working
// directory.
#define BOTCHASE_CONTENT_DIR "content"
#endif
#ifndef BOTCHASE_BUILD_DIR
#define BOTCHASE_BUILD_DIR "build"
#endif

namespace app {

// Chooses a path without promising that it exists; Boot makes that check and names the path in its
// error. With the program in /usr/bin/, the candidates are /usr/bin/content and then
// /usr/share/botchase/content.
std::filesystem::path DefaultContentFolder() {
    std::filesystem::path base;
    if (char* path = SDL_GetBasePath()) {
        base = std::filesystem::path(path).lexically_normal();
        // SDL allocates this string and the caller must free it; base already holds its own copy.
        SDL_free(path);
    }
    // A program still in its build tree plays the source tree's content.
    const std::string build = std::filesystem::path(BOTCHASE_BUILD_DIR).lexically_normal().string();
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // program's path begins with the build folder. An empty base means SDL could not tell where
    // the program is.
    if (base.empty() || base.string().rfind(build, 0) == 0) return BOTCHASE_CONTENT_DIR;
    const std::filesystem::path beside = base / "content";
    const std::filesystem::path installed =
        (base / ".." / "share" / "botchase" / "content").lexically_normal();
    if (std::error_code ec; std::filesystem::is_directory(beside, ec)) return beside;
    // Tests the folder above content, so an install that lacks its content still gets the
    // installed path, and Boot's message points there. The error_code form makes a failed lookup
    // count as "not a folder" instead of throwing.
    if (std::error_code ec; std::filesystem::is_directory(installed.parent_path(), ec)) return installed;
    return beside;
}

std::filesystem::path DataFolderOf(const Options& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    return engine::DataFolder::FromEnvironmentOr(engine::DataFolder::DefaultPath());
}

void RegisterTypes() {
    RegisterMatchTypes();
    engine::RegisterUiRenderTypes();
}

// When this answers false, the steps already taken are not undone, and error holds the message to
// show.
bool Boot(const Options& o, std::string& error) {
    // Has to come before any content is loaded, because content refers to the registered types by
    // name.
    RegisterTypes();
    if (!o.logLevel.empty()) {
        engine::LogLevel level;
        if (!engine::Log::ParseLevel(o.logLevel, level)) {
            error = "--log takes trace, debug, info, warning, error or off";
            return false;
        }
        engine::Log::SetLevel(level, true);
    }
    engine::Errors::SetStrict(o.strict);
    engine::Random::Seed(o.seed);

    if (!o.contentDir.empty())
        engine::Content::SetRoot(o.contentDir);
    else
        engine::Content::SetRootFromEnvironmentOr(DefaultContentFolder());
    // Checked here so that a wrong folder gives a message saying how to name one, rather than a
    // failure in some later load.
    if (std::error_code ec; !std::filesystem::is_directory(engine::Content::Root(), ec)) {
        error = "no content folder " + engine::Content::Root().string() +
                " (name one with --content DIR or BOTCHASE_CONTENT)";
        return false;
    }
    engine::Log::Info("content folder: ", engine::Content::Root().string());

    const std::string data = DataFolderOf(o).string();
    // The folder must be set before the preference store opens, since the store takes its place
    // from DataFolder::Path. Unlike a bad store, a folder that cannot be used ends the start.
    if (!engine::DataFolder::Set(data)) {
        error = "cannot use the data folder " + data;
        return false;
    }
    // A store that cannot be a database (a folder or a pipe in its place, no permission) does
    // not keep anyone from playing: the store runs in memory and says so.
    if (!engine::PlayerPrefs::Open(engine::DataFolder::Path()))
        engine::Log::Error("the preference store in ", data,
                           " cannot be used; playing on with nothing saved after this run");
    // An empty galleryPick becomes nullopt, which keeps "no file was given" apart from a file
    // name.
    engine::device::ConfigureDesktopServices(
        {.adsFill = o.adsFill,
         .offline = o.offline,
         .installed = o.installed,
         .galleryPick = o.galleryPick.empty() ? std::nullopt : std::optional<std::string>(o.galleryPick),
         .headless = o.headless});
    MoreGamePanel::SetServerAddress(o.promoServer);
    engine::device::InstallCrashLogSink();
    // Gives the game code two ways to the crash reporter, one for messages and one for exceptions,
    // without its having to call the device layer itself.
    CrashSink::Set([](std::string_view m) { engine::device::SendToCrashReporter(m); },
                   [](std::string_view m) { engine::device::SendExceptionToCrashReporter(m); });
    // Runs after the store is open and before the first scene is queued, so the scene starts with
    // these values. A bad argument stops the start, but those before it have already been applied.
    for (const std::string& arg : o.prefsSet) {
        std::string why;
        if (!engine::PlayerPrefs::ApplySetArgument(arg, why)) {
            error = "--prefs-set " + arg + ": " + why;
            return false;
        }
    }
    engine::Layers::Load();
    // The pipeline that renders from the start (the eye view swaps its own in, then this one back).
    engine::GraphicsSettings::setRenderPipeline(
        engine::Assets::Load<engine::RenderPipelineAsset>("Render/DefaultPipeline"));
    if (!engine::SceneManager::LoadBuildList(&error)) return false;
    // With nothing to start there would only be a black screen: say why and stop.
    if (engine::SceneManager::sceneCountInBuildSettings() == 0) {
        error = "the build list of " + engine::Content::Root().string() + " names no scene";
        return false;
    }
    const std::string& first = engine::SceneManager::ScenePathByBuildIndex(0);
    std::string why;
    // The parsed scene is thrown away: this read only finds out now whether the file is usable,
    // while Boot can still answer with a message.
    if (!engine::Content::ReadJson(first, why)) {
        error = "the first scene " + first + " cannot be read: " + why;
        return false;
    }
    engine::SceneManager::LoadScene(0);
    return true;
}

// Call it before Shutdown, as RunHeadless does, while the scenes are still loaded.
std::string Summary() {
    std::string scenes;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        if (!scenes.empty()) scenes += ", ";
        scenes += engine::SceneManager::GetSceneAt(i)->name();
    }
    char buf[128];
    // Only the numbers go through the fixed buffer. The scene names are appended to a string
    // afterwards, so a long list is not cut at 128 bytes. The seconds shown come from
    // timeAsDouble, whereas --seconds counts unscaled time, so the two can differ.
    std::snprintf(buf, sizeof buf,
                  "botchase: %d frames, %.2f game seconds, loaded scenes: ", engine::Time::frameCount(),
                  engine::Time::timeAsDouble());
    return std::string(buf) + (scenes.empty() ? "none" : scenes);
}

// An empty answer means that no failure was recorded; RunHeadless asks after each step and once
// more after Shutdown.
std::string StrictFailure() {
    return engine::Errors::Failed() ? engine::Errors::FirstFailure() : std::string();
}

// The world quits first, while services and store are still there for anything that runs as it
// ends. The store closes last, so the two steps before it can still use it.
void Shutdown() {
    engine::World::Get().Quit();
    // Stops the web-request thread before the program's statics go.
    engine::device::Registry::Clear();
    engine::PlayerPrefs::Close();
}

}  // namespace app
