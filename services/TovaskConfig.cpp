/*
 * Answers the build's settings from two sources: the application identity in the device registry,
 * read afresh on each call, and the environment.
 */
#include "services/TovaskConfig.h"

#include <cstdlib>

#include "engine/device/AppInfo.h"
#include "engine/device/Registry.h"

std::string TovaskConfig::MoreGamesEndpoint;
std::string TovaskConfig::AnalyticsEndpoint;

namespace {
const engine::device::AppIdentity& Identity() {
    return engine::device::Registry::Get<engine::device::IAppInfo>().Identity();
}
}  // namespace

std::string TovaskConfig::PackageName() {
    return Identity().packageId;
}

std::string TovaskConfig::ProductTitle() {
    return Identity().productName;
}

std::string TovaskConfig::RateLink() {
    return Identity().storeUrl;
}

std::string TovaskConfig::AdAppKey() {
    // getenv answers null for an unset variable, which std::string must not be built from.
    const char* key = std::getenv("BOTCHASE_AD_APP_KEY");
    return key ? std::string(key) : std::string();
}
