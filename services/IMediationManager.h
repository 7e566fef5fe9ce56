#pragma once
// What the advertisement facade asks of the ad-mediation service, in slot order.
#include <string_view>

class IMediationManager {
  public:
    virtual ~IMediationManager() = default;
    virtual void Init() = 0;
    virtual bool IsLoadInterstitial() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial(std::string_view placement) = 0;
    virtual bool IsLoadRewardedAd() = 0;
    virtual void LoadRewardedAd() = 0;
    virtual void ShowRewardedAd(std::string_view placement) = 0;
    virtual void HideBanner() = 0;
    virtual bool ShowBanner() = 0;
};
