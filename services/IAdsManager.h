/*
 * An abstract interface through which callers load, show and hide interstitials, rewarded ads and
 * banners without knowing the class that does the work. Because it derives from IWzService, an
 * implementation can be handed to the service registry as a plain IWzService pointer and
 * recognised there by dynamic_cast. It keeps no state of its own.
 */
#pragma once
// The advertisement service of the SDK, in its slot order. AdManager is the game's one.
#include <functional>
#include <string>
#include <string_view>

#include "services/AdEnums.h"
#include "services/IWzService.h"
#include "services/RewardAdStatus.h"

namespace TovaskTeam::Sdk::Services::Interfaces {

class IAdsManager : public IWzService {
  public:
    using Callback = std::function<void()>;
    using RewardCallback = std::function<void(int amount)>;
    using ShowType = Ads::AdEnums::ShowType;

    virtual void RegisterInterstitialListener(Callback onOpened, Callback onClosed,
                                              Callback onLeavingApplication, RewardCallback onGetReward) = 0;
    virtual void LoadInterstitial(ShowType adsId, bool isRefresh) = 0;
    virtual bool ShowInterstitial(std::string_view _placement, ShowType adsId) = 0;
    // Both overloads are pure, so a concrete service has to define this one as well as the short
    // form.
    virtual bool ShowInterstitial(std::string_view _placement, ShowType adsId, Callback onOpened,
                                  Callback onClosed, Callback onLeavingApplication,
                                  RewardCallback onGetReward) = 0;
    virtual bool HideInterstitial(ShowType adsId) = 0;
    virtual bool IsInterstitialLoaded(ShowType adsId) = 0;
    virtual bool OnBack() = 0;
    // The status only tells the caller what to expect; the reward amount itself comes through
    // OnRewarded.
    virtual Ads::RewardAdStatus ShowAdsReward(RewardCallback OnRewarded, std::string_view _placement,
                                              bool isAutoLog) = 0;
    virtual void RegisterBannerListener(Callback onOpened, Callback onClosed,
                                        Callback onLeavingApplication) = 0;
    virtual bool ShowBanner(int bannerId) = 0;
    virtual bool HideBanner(int bannerId) = 0;
    virtual int GetBannerWidth() = 0;
    virtual int GetBannerHeight() = 0;
};

}  // namespace TovaskTeam::Sdk::Services::Interfaces
