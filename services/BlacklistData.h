#pragma once
// An ad address the SDK holds back after so many impressions.
#include <string>

namespace TovaskTeam::Sdk::Services::Ads {

struct BlacklistData {
    std::string url;
    int impressions = 0;
};

}  // namespace TovaskTeam::Sdk::Services::Ads
