#pragma once
// What a rewarded-video request answers at once. The caller shows "No Internet!" for
// NoInternet and "No Video!" for NoVideoNoInterstitialReward, and waits otherwise.
namespace TovaskTeam::Sdk::Services::Ads {

enum class RewardAdStatus {
    NoInternet = 0,
    ShowVideoReward = 1,
    ShowInterstitialReward = 2,
    NoVideoNoInterstitialReward = 3
};

}  // namespace TovaskTeam::Sdk::Services::Ads
