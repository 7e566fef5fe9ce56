#pragma once
// The ad units of one app (settings of the build).
#include <string>

namespace TovaskTeam::Sdk::Services::Ads {

struct AdUnitData {
    std::string appId;
    std::string bannerAdUnit;
    std::string interstitialAdUnit;
    std::string rewardedAdUnit;
};

}  // namespace TovaskTeam::Sdk::Services::Ads
