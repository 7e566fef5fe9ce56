// botchase: the game. With no flags it opens a window; --headless runs on a stepped clock.
#include <cstdio>
#include <string>

#include "app/App.h"
#include "app/Startup.h"
#include "engine/base/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"

namespace {
const char* kUsage =
    "usage: botchase [flags]\n"
    "  --headless            no window, no audio device; a stepped clock at 60 frames per second\n"
    "  --screen WxH          screen size (default 1280x720), also in headless runs\n"
    "  --fullscreen          windowed runs: fill the screen\n"
    "  --show-cursor         windowed runs: keep the mouse cursor visible during play\n"
    "  --frames N            stop after N frames\n"
    "  --seconds S           stop after S seconds (unscaled: a paused game still ends)\n"
    "  --seed S              seed of every random draw\n"
    "  --data DIR            the persistent data folder (default: BOTCHASE_DATA, else the per-user folder)\n"
    "  --content DIR         the content folder (default: the source tree's content/)\n"
    "  --script FILE         injected touches and button presses (JSON)\n"
    "  --offline             start without a network\n"
    "  --ads-fill F          chance (0 to 1) that an ad unit becomes ready (default 1)\n"
    "  --now DATE-TIME       headless wall clock start, YYYY-MM-DDTHH:MM:SS\n"
    "  --log LEVEL           trace, debug, info, warning, error or off\n"
    "  --strict              end with a failure at the first exception that escapes a callback\n"
    "  --screenshot FILE     write the last frame as PNG (windowed runs)\n"
    "  --prefs-dump          print every saved key of the data folder as JSON and exit\n"
    "  --prefs-set KEY=VAL   set a saved key before the run (int:5, float:0.5, str:TEXT, or a number)\n";
}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::ParseOptions(argc, argv, options, error)) {
        if (error == "help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        std::fprintf(stderr, "botchase: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (options.prefsDump) {
        const std::string data = app::DataFolderOf(options).string();
        if (!engine::DataFolder::Set(data) || !engine::PlayerPrefs::Open(engine::DataFolder::Path())) {
            std::fprintf(stderr, "botchase: cannot open the preference store in %s\n", data.c_str());
            return 2;
        }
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
