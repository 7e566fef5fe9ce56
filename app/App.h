#pragma once
// The program's options and its two ways of running.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    int screenWidth = 1280;
    int screenHeight = 720;
    bool fullscreen = false;
    bool gles = false;              // windowed runs: an OpenGL ES 3.0 context
    bool showCursor = false;        // desktop: keep the cursor visible during play
    std::optional<int> frames;      // stop after N frames
    std::optional<double> seconds;  // stop after S seconds of game time
    uint64_t seed = 1;
    std::string dataDir;     // persistent data folder
    std::string contentDir;  // content folder
    std::string scriptFile;  // injected input
    std::string now;         // headless wall clock start, "YYYY-MM-DDTHH:MM:SS"
    std::string logLevel;    // empty: default
    bool strict = false;
    std::string screenshotFile;          // write the last frame as PNG
    bool offline = false;                // start without a network
    std::vector<std::string> installed;  // packages the desktop says are installed
    std::string promoServer;             // the promotion service's address
    double adsFill = 1.0;                // chance that an ad unit becomes ready
    std::string galleryPick;             // the file every gallery pick answers
    bool prefsDump = false;
    std::vector<std::string> prefsSet;
};

// Parses the command line; on a bad flag answers false with a message ("help" for --help).
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
// The usage text, one line per flag, and the flags' names, from the one flag table.
std::string UsageText();
std::vector<std::string> FlagNames();

// Headless: a stepped clock at 60 frames per second, no window, no audio device.
int RunHeadless(const Options& options);
// A window with rendering, input and audio.
int RunWindowed(const Options& options);

}  // namespace app
