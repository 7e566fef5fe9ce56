#pragma once
// What the desktop program sets up from its flags: the registry then makes every desktop
// stand-in with these settings, also again after Registry::Reset.
//   --ads-fill F   the ad network's fill, 0..1 (default 1: every load fills)
//   --offline      the network is unreachable: no ad loads, no fetch, no web request
//   --installed P  the app P counts as installed (repeatable)
//   --gallery-pick FILE  every gallery pick answers FILE; without it a headless run's picks
//                  answer none and a window's wait for a dropped file
// Scripts switch the network and the fill at run time with SetDesktopReachable and
// SetDesktopAdsFill.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::device {

struct DesktopServiceOptions {
    std::optional<double> adsFill = std::nullopt;
    bool offline = false;
    // --installed: the packages the desktop says are installed.
    std::vector<std::string> installed = {};
    std::optional<std::string> galleryPick = std::nullopt;
    // No window: nothing can be dropped on it.
    bool headless = false;
};

void ConfigureDesktopServices(const DesktopServiceOptions& options);

// "0", "0.35", "1": a number from 0 to 1. False for anything else.
bool ParseAdsFill(std::string_view text, double& out);

// False when the registry holds another kind of service (a test double).
bool SetDesktopReachable(bool reachable);
bool SetDesktopAdsFill(double fill);

}  // namespace engine::device
