// botchase: the game. With no flags it opens a window; --headless runs on a stepped clock.
#include <SDL2/SDL_main.h>

#include <cstdio>
#include <string>

#include "app/App.h"
#include "app/Startup.h"
#include "engine/base/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"

// Parses the flags, then either edits and prints the preference store or hands over to a headless
// or windowed run, whose result becomes the exit code. Bad flags and preference errors give 2.
int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::ParseOptions(argc, argv, options, error)) {
        // A help request also comes back as a failed parse, so it is picked out first: usage goes
        // to stdout with exit code 0.
        if (error == "help") {
            std::fputs(app::UsageText().c_str(), stdout);
            return 0;
        }
        std::fprintf(stderr, "botchase: %s\n%s", error.c_str(), app::UsageText().c_str());
        return 2;
    }
    if (options.prefsDump) {
        const std::string data = app::DataFolderOf(options).string();
        // The folder must be set first, because the store opens at the path read back from it.
        if (!engine::DataFolder::Set(data) || !engine::PlayerPrefs::Open(engine::DataFolder::Path())) {
            std::fprintf(stderr, "botchase: cannot open the preference store in %s\n", data.c_str());
            return 2;
        }
        // Settings apply in order before the dump, so the printed JSON includes them.
        for (const std::string& arg : options.prefsSet)
            if (!engine::PlayerPrefs::ApplySetArgument(arg, error)) {
                std::fprintf(stderr, "botchase: --prefs-set %s: %s\n", arg.c_str(), error.c_str());
                return 2;
            }
        std::printf("%s\n", engine::PlayerPrefs::DumpJson().c_str());
        engine::PlayerPrefs::Close();
        return 0;
    }
    return options.headless ? app::RunHeadless(options) : app::RunWindowed(options);
}
