/*
 * Supplies the parts of the ad interface that don't depend on a particular network: printable
 * names for units and events, the choice of DesktopAdNetwork as the default, and a listener that
 * narrows the full event stream to interstitial closings.
 */
#include "engine/device/AdNetwork.h"

#include "engine/device/DesktopAdNetwork.h"

namespace engine::device {

const char* AdUnitName(AdUnit unit) {
    switch (unit) {
        case AdUnit::Rewarded:
            return "rewarded";
        case AdUnit::Interstitial:
            return "interstitial";
        case AdUnit::Banner:
            return "banner";
        case AdUnit::AppOpen:
            return "app-open";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "?";
}

const char* AdEventName(AdEventType type) {
    switch (type) {
        case AdEventType::Initialized:
            return "initialized";
        case AdEventType::Loaded:
            return "loaded";
        case AdEventType::LoadFailed:
            return "load failed";
        case AdEventType::Opened:
            return "opened";
        case AdEventType::Started:
            return "started";
        case AdEventType::Rewarded:
            return "rewarded";
        case AdEventType::Closed:
            return "closed";
        case AdEventType::ShowFailed:
            return "show failed";
        case AdEventType::Impression:
            return "impression";
    }
    return "?";
}

std::unique_ptr<IAdNetwork> IAdNetwork::CreateDefault() {
    return std::make_unique<DesktopAdNetwork>();
}

int AddInterstitialClosedListener(IAdNetwork& network, std::function<void(const std::string& placement)> fn) {
    return network.AddListener([fn = std::move(fn)](const AdEvent& e) {
        // Rewarded ads also report Closed, so the unit is tested as well as the type. An empty fn
        // is skipped, since calling an empty std::function throws.
        if (e.type == AdEventType::Closed && e.unit == AdUnit::Interstitial && fn) fn(e.placement);
    });
}

}  // namespace engine::device
