#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/App.h"
#include "engine/device/AppQuery.h"
#include "engine/device/DesktopServices.h"

namespace app {

namespace {
constexpr long long kMaxScreenSide = 16384;
// A little under twelve days of game time: any longer run is a mistake.
constexpr double kMaxSeconds = 1e6;

bool ParseInt(std::string_view s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::string str(s);
    errno = 0;
    out = std::strtoll(str.c_str(), &end, 10);
    return end && *end == '\0' && errno != ERANGE;
}
bool ParseDouble(std::string_view s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::string str(s);
    out = std::strtod(str.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}
}  // namespace

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        long long n = 0;
        double d = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--show-cursor") {
            o.showCursor = true;
        } else if (a == "--strict") {
            o.strict = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--installed") {
            if (!value(v) || !engine::device::IsPlainPackageId(v)) {
                error = "--installed takes a package id: letters, digits, \".\" and \"_\", a letter first";
                return false;
            }
            o.installed.emplace_back(v);
        } else if (a == "--ads-fill") {
            if (!value(v) || !engine::device::ParseAdsFill(v, o.adsFill)) {
                error = "--ads-fill takes a number from 0 to 1";
                return false;
            }
        } else if (a == "--prefs-dump") {
            o.prefsDump = true;
        } else if (a == "--screen") {
            if (!value(v)) return false;
            size_t x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string_view::npos || !ParseInt(v.substr(0, x), w) ||
                !ParseInt(v.substr(x + 1), h) || w <= 0 || h <= 0 || w > kMaxScreenSide ||
                h > kMaxScreenSide) {
                error = "--screen takes WIDTHxHEIGHT from 1x1 to 16384x16384, e.g. 1280x720";
                return false;
            }
            o.screenWidth = static_cast<int>(w);
            o.screenHeight = static_cast<int>(h);
        } else if (a == "--frames") {
            if (!value(v) || !ParseInt(v, n) || n < 0 || n > INT_MAX) {
                error = "--frames takes a whole number from 0 to 2147483647";
                return false;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--seconds") {
            if (!value(v) || !ParseDouble(v, d) || d < 0 || d > kMaxSeconds) {
                error = "--seconds takes a number of game seconds from 0 to 1000000";
                return false;
            }
            o.seconds = d;
        } else if (a == "--seed") {
            if (!value(v) || !ParseInt(v, n)) {
                error = "--seed takes a whole number";
                return false;
            }
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--data") {
            if (!value(v)) return false;
            o.dataDir = v;
        } else if (a == "--content") {
            if (!value(v)) return false;
            o.contentDir = v;
        } else if (a == "--script") {
            if (!value(v)) return false;
            o.scriptFile = v;
        } else if (a == "--now") {
            if (!value(v)) return false;
            o.now = v;
        } else if (a == "--log") {
            if (!value(v)) return false;
            o.logLevel = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            o.screenshotFile = v;
        } else if (a == "--prefs-set") {
            if (!value(v)) return false;
            o.prefsSet.emplace_back(v);
        } else if (a == "--help" || a == "-h") {
            error = "help";
            return false;
        } else {
            error = "unknown flag " + std::string(a);
            return false;
        }
    }
    return true;
}

}  // namespace app
