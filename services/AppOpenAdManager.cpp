/*
 * Loads an app-open ad by walking through a list of unit identifiers, where each failure callback
 * advances the index and calls LoadAd again.
 */
#include "services/AppOpenAdManager.h"

#include "engine/base/Log.h"
#include "engine/device/AdNetwork.h"
#include "engine/device/Registry.h"
#include "engine/input/Screen.h"

AppOpenAdManager& AppOpenAdManager::Instance() {
    static AppOpenAdManager manager;
    return manager;
}

void AppOpenAdManager::LoadAd() {
    // This check ends the chain of retries: after the third failure numberRequest is 3 and nothing
    // more is requested.
    if (numberRequest < 0 || numberRequest >= static_cast<int>(AdUnitIds.size())) return;
    using engine::device::ScreenOrientation;
    // A square screen counts as landscape.
    const ScreenOrientation orientation = engine::Screen::width() >= engine::Screen::height()
                                              ? ScreenOrientation::Landscape
                                              : ScreenOrientation::Portrait;
    // Copied so the success callback records the unit it asked for.
    const std::string unitId = AdUnitIds[static_cast<size_t>(numberRequest)];
    engine::device::Registry::Get<engine::device::IAdNetwork>().LoadAppOpen(
        unitId, orientation, [this, unitId] { ad = LoadedAd{unitId}; },
        [this](const std::string& reason) {
            engine::Log::Info("Failed to load the ad. (reason: ", reason, ")");
            ++numberRequest;
            LoadAd();
        });
}
