/*
 * Turns the startup options into the factories from which the registry builds the device services,
 * and changes two of those services while the program runs. Each factory holds its settings by
 * value, so it needs nothing from options after the call. The Set functions change the live
 * service and not its factory, so a service built anew starts from the startup settings again.
 */
#include "engine/device/DesktopServices.h"

#include <charconv>
#include <cmath>
#include <set>
#include <string>

#include "engine/device/AppQuery.h"
#include "engine/device/DesktopAdNetwork.h"
#include "engine/device/GalleryPicker.h"
#include "engine/device/Reachability.h"
#include "engine/device/Registry.h"

namespace engine::device {

void ConfigureDesktopServices(const DesktopServiceOptions& options) {
    DesktopAdSettings ads;
    if (options.adsFill) ads.fill = *options.adsFill;
    Registry::SetDefaultFactory<IAdNetwork>([ads] { return std::make_unique<DesktopAdNetwork>(ads); });
    bool reachable = !options.offline;
    Registry::SetDefaultFactory<IReachability>(
        [reachable] { return std::make_unique<DesktopReachability>(reachable); });
    std::set<std::string, std::less<>> installed(options.installed.begin(), options.installed.end());
    Registry::SetDefaultFactory<IAppQuery>(
        [installed] { return std::make_unique<DesktopAppQuery>(installed); });
    DesktopGallerySettings gallery;
    if (options.galleryPick) gallery.answer = std::filesystem::path(*options.galleryPick);
    gallery.waitForDrop = !options.headless;
    Registry::SetDefaultFactory<IGalleryPicker>(
        [gallery] { return std::make_unique<DesktopGalleryPicker>(gallery); });
}

// The whole text must be one number: "0.35x", "+1" and " 1" fail. The finite test is needed for
// "nan", which passes both range comparisons. out changes only on success.
bool ParseAdsFill(std::string_view text, double& out) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < 0.0 || value > 1.0)
        return false;
    out = value;
    return true;
}

bool SetDesktopReachable(bool reachable) {
    auto* desktop = dynamic_cast<DesktopReachability*>(&Registry::Get<IReachability>());
    if (desktop == nullptr) return false;
    desktop->SetReachable(reachable);
    return true;
}

bool SetDesktopAdsFill(double fill) {
    auto* desktop = dynamic_cast<DesktopAdNetwork*>(&Registry::Get<IAdNetwork>());
    if (desktop == nullptr) return false;
    desktop->SetFill(fill);
    return true;
}

}  // namespace engine::device
