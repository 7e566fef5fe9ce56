/*
 * Turns the command line into an Options value, driven by one table of flags. ParseOptions looks
 * each argument up with Find, takes the following argument when the flag has a value name, and
 * hands it to the flag's apply function, which checks and stores it. The first error stops the
 * parse, and what earlier flags stored stays in the output. Some values are stored as plain text
 * and checked later, when the run starts. UsageText and FlagNames walk the same table.
 */
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/App.h"
#include "engine/device/AppQuery.h"
#include "engine/device/DesktopHttp.h"
#include "engine/device/DesktopServices.h"

namespace app {

namespace {
// Both sides of --screen are held to this while still long long, before they are narrowed to int.
constexpr long long kMaxScreenSide = 16384;
// A little under twelve days of game time: any longer run is a mistake.
constexpr double kMaxSeconds = 1e6;

// Accepts a decimal number only when it fills the whole text: for "12x" strtoll stops at the x, so
// the end check fails. The copy is needed because a string_view need not end in a zero byte. errno
// is cleared first since strtoll sets it on overflow but does not reset it on success. On failure
// out may already have been overwritten.
bool ParseInt(std::string_view s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::string str(s);
    errno = 0;
    out = std::strtoll(str.c_str(), &end, 10);
    return end && *end == '\0' && errno != ERANGE;
}
// Works like ParseInt but needs no errno: a number too large for a double comes back as infinity,
// and isfinite refuses that together with a typed "inf" or "nan".
bool ParseDouble(std::string_view s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::string str(s);
    out = std::strtod(str.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}
}  // namespace

namespace {

// Every flag, once: parsing, the usage text and the README's table come from here (a test
// holds the README to it). A switch has no value name; apply gets an empty value then.
struct Flag {
    const char* name;
    const char* valueName;
    const char* help;
    // Stores the value and answers true, or fills error and answers false. The table's lambdas
    // capture nothing, which lets them convert to this plain function pointer.
    bool (*apply)(std::string_view value, Options& o, std::string& error);
};

// The order here is the order of the usage text and of FlagNames. The switches that set an option
// return the assignment itself, which is true, so one expression both sets and reports success.
const Flag kFlags[] = {
    {"--headless", nullptr, "no window, no audio device; a stepped clock at 60 frames per second",
     [](std::string_view, Options& o, std::string&) { return o.headless = true; }},
    {"--screen", "WxH", "screen size (default 1280x720), also in headless runs",
     [](std::string_view v, Options& o, std::string& error) {
         // For "1280x720" the x is at index 4, so the parts are "1280" and "720". A missing side
         // such as "x720" fails in ParseInt as empty text, and "1x2x3" fails because "2x3" is not
         // a whole number.
         size_t x = v.find('x');
         long long w = 0, h = 0;
         if (x == std::string_view::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) ||
             w <= 0 || h <= 0 || w > kMaxScreenSide || h > kMaxScreenSide) {
             error = "--screen takes WIDTHxHEIGHT from 1x1 to 16384x16384, e.g. 1280x720";
             return false;
         }
         o.screenWidth = static_cast<int>(w);
         o.screenHeight = static_cast<int>(h);
         return true;
     }},
    {"--fullscreen", nullptr, "windowed runs: fill the screen",
     [](std::string_view, Options& o, std::string&) { return o.fullscreen = true; }},
    {"--gles", nullptr, "windowed runs: draw through OpenGL ES 3.0 instead of OpenGL 3.3 core",
     [](std::string_view, Options& o, std::string&) { return o.gles = true; }},
    {"--show-cursor", nullptr, "windowed runs: keep the mouse cursor visible during play",
     [](std::string_view, Options& o, std::string&) { return o.showCursor = true; }},
    {"--frames", "N", "stop after N frames (headless default: 600)",
     [](std::string_view v, Options& o, std::string& error) {
         long long n = 0;
         // Zero is allowed: a headless run then stops before its first step. The upper bound keeps
         // the cast to int below exact.
         if (!ParseInt(v, n) || n < 0 || n > INT_MAX) {
             error = "--frames takes a whole number from 0 to 2147483647";
             return false;
         }
         o.frames = static_cast<int>(n);
         return true;
     }},
    {"--seconds", "S", "stop after S seconds (unscaled: a paused game still ends)",
     [](std::string_view v, Options& o, std::string& error) {
         double d = 0;
         if (!ParseDouble(v, d) || d < 0 || d > kMaxSeconds) {
             error = "--seconds takes a number of game seconds from 0 to 1000000";
             return false;
         }
         o.seconds = d;
         return true;
     }},
    {"--seed", "S", "seed of every random draw",
     [](std::string_view v, Options& o, std::string& error) {
         long long n = 0;
         if (!ParseInt(v, n)) {
             error = "--seed takes a whole number";
             return false;
         }
         // A negative seed is accepted and wraps modulo 2 to the 64th, so -1 becomes
         // 18446744073709551615.
         o.seed = static_cast<uint64_t>(n);
         return true;
     }},
    {"--data", "DIR", "the persistent data folder (default: BOTCHASE_DATA, else the per-user folder)",
     [](std::string_view v, Options& o, std::string&) {
         o.dataDir = v;
         return true;
     }},
    {"--content", "DIR", "the content folder (default: BOTCHASE_CONTENT, else the source tree's content/)",
     [](std::string_view v, Options& o, std::string&) {
         o.contentDir = v;
         return true;
     }},
    {"--script", "FILE", "injected touches and button presses (JSON)",
     [](std::string_view v, Options& o, std::string&) {
         o.scriptFile = v;
         return true;
     }},
    {"--offline", nullptr, "start without a network",
     [](std::string_view, Options& o, std::string&) { return o.offline = true; }},
    {"--installed", "PKG", "the app with package id PKG counts as installed (repeatable)",
     [](std::string_view v, Options& o, std::string& error) {
         if (!engine::device::IsPlainPackageId(v)) {
             error = "--installed takes a package id: letters, digits, \".\" and \"_\", a letter first";
             return false;
         }
         o.installed.emplace_back(v);
         return true;
     }},
    {"--promo-server", "URL", "the promotion service's address (http or https)",
     [](std::string_view v, Options& o, std::string& error) {
         std::string origin, path;
         // The split serves as the check alone; the two parts are dropped and the address is
         // stored whole.
         if (!engine::device::SplitUrl(v, origin, path)) {
             error = "--promo-server takes an http or https address, e.g. http://127.0.0.1:8080";
             return false;
         }
         o.promoServer = v;
         return true;
     }},
    {"--ads-fill", "F", "chance (0 to 1) that an ad unit becomes ready (default 1)",
     [](std::string_view v, Options& o, std::string& error) {
         if (engine::device::ParseAdsFill(v, o.adsFill)) return true;
         error = "--ads-fill takes a number from 0 to 1";
         return false;
     }},
    {"--gallery-pick", "FILE", "every gallery pick answers FILE (headless without it: none)",
     [](std::string_view v, Options& o, std::string&) {
         o.galleryPick = v;
         return true;
     }},
    {"--now", "DATE-TIME", "headless wall clock start, YYYY-MM-DDTHH:MM:SS",
     [](std::string_view v, Options& o, std::string&) {
         // Stored unchecked; RunHeadless parses it and ends with exit code 2 if the format is
         // wrong.
         o.now = v;
         return true;
     }},
    {"--log", "LEVEL", "trace, debug, info, warning, error or off",
     [](std::string_view v, Options& o, std::string&) {
         // Boot checks the level name, so a wrong one is reported there and not by ParseOptions.
         o.logLevel = v;
         return true;
     }},
    {"--strict", nullptr, "end with a failure at the first exception that escapes a callback",
     [](std::string_view, Options& o, std::string&) { return o.strict = true; }},
    {"--screenshot", "FILE", "windowed runs only: write the last frame as PNG",
     [](std::string_view v, Options& o, std::string&) {
         o.screenshotFile = v;
         return true;
     }},
    {"--prefs-dump", nullptr, "print every saved key of the data folder as JSON and exit",
     [](std::string_view, Options& o, std::string&) { return o.prefsDump = true; }},
    {"--prefs-set", "KEY=VAL", "set a saved key before the run (int:5, float:0.5, str:TEXT, or a number)",
     [](std::string_view v, Options& o, std::string&) {
         // Kept as text, in command-line order, because it can be applied only once Boot has
         // opened the preference store.
         o.prefsSet.emplace_back(v);
         return true;
     }},
    {"--help", nullptr, "print this text and exit",
     [](std::string_view, Options&, std::string& error) {
         // Not a real error: answering false stops the parse at once, and callers recognise this
         // exact word as the request for the usage text.
         error = "help";
         return false;
     }},
};

const Flag* Find(std::string_view name) {
    // The short form is mapped here, so it needs no table row and does not show up in FlagNames or
    // the usage text.
    if (name == "-h") name = "--help";
    for (const Flag& f : kFlags)
        if (name == f.name) return &f;
    return nullptr;
}
}  // namespace

std::vector<std::string> FlagNames() {
    std::vector<std::string> names;
    for (const Flag& f : kFlags)
        names.emplace_back(f.name);
    return names;
}

std::string UsageText() {
    std::string out = "usage: botchase [flags]\n";
    for (const Flag& f : kFlags) {
        std::string head = std::string("  ") + f.name;
        if (f.valueName) head += std::string(" ") + f.valueName;
        // Pads to column 24 so the help texts line up, and keeps at least one space after a longer
        // head: 12 characters become 24, while 30 would become 31.
        head.resize(std::max<size_t>(head.size() + 1, 24), ' ');
        out += head + f.help + "\n";
    }
    return out;
}

// Repeating a flag that holds one value overwrites the earlier one, while --installed and
// --prefs-set add to their lists. Parsing starts at 1 because argv[0] is the program.
bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        const Flag* flag = Find(a);
        if (!flag) {
            error = "unknown flag " + std::string(a);
            return false;
        }
        std::string_view v;
        if (flag->valueName) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            // The next argument is taken as the value even when it begins with a dash, which is
            // what makes "--seed -5" work. The increment keeps the loop from reading it again as a
            // flag.
            v = argv[++i];
        }
        if (!flag->apply(v, o, error)) return false;
    }
    // Checked after the loop so that the order of the two flags does not matter.
    if (o.headless && !o.screenshotFile.empty()) {
        error = "--screenshot works in windowed runs only (a headless run draws nothing)";
        return false;
    }
    return true;
}

}  // namespace app
