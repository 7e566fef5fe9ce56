#pragma once
// The game's advertisement facade. Every reward that costs a video asks ShowAdsReward, which
// answers at once whether a rewarded video, an interstitial in its place, or nothing can be
// shown, and later pays the caller's callback with 1:
// - a rewarded video pays when the mediation service reports its reward;
// - an interstitial shown in its place pays once, when that interstitial reports closed (the
//   player has watched an ad); its callback is then cleared, so nothing pays it again.
// Each request replaces the pending callbacks of the one before.
//
// Created in the start-up scene and kept across scene loads; a second facade removes its own
// object. It registers itself in SdkManager and forwards to the IMediationManager on its
// object's first child (Init).
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "services/IAdsManager.h"
#include "services/IMediationManager.h"
#include "services/RewardAdStatus.h"

namespace TovaskTeam::Sdk::Services::Ads {

class AdManager : public engine::Component, public Interfaces::IAdsManager {
  public:
    static AdManager* Instance() { return instance_.get(); }

    // The pending listeners. onLoaded and onFailedToLoad are never set or invoked; onClosed runs
    // for a NO_AD request, onGetReward when the pending request pays.
    Callback onLoaded;
    std::function<void(const std::string&)> onFailedToLoad;
    Callback onOpening;
    Callback onClosed;
    Callback onLeavingApplication;
    RewardCallback onGetReward;

    // The mediation service found by Init (null before, or when the child holds none).
    IMediationManager* Mediation() const;

    void Awake() override;
    void OnDestroy() override;

    // Takes the mediation service from the first child and starts it. Called once at start-up.
    void Init();
    // A rewarded video is loaded; when not, asks for an interstitial to fall back to.
    bool IsReady();

    // ---- IAdsManager ----
    void RegisterInterstitialListener(Callback onOpened, Callback onClosed, Callback onLeavingApplication,
                                      RewardCallback onGetReward) override;
    void LoadInterstitial(ShowType adsId, bool isRefresh) override;
    bool ShowInterstitial(std::string_view _placement, ShowType adsId) override;
    bool ShowInterstitial(std::string_view _placement, ShowType adsId, Callback onOpened, Callback onClosed,
                          Callback onLeavingApplication, RewardCallback onGetReward) override;
    bool HideInterstitial(ShowType adsId) override;
    bool IsInterstitialLoaded(ShowType adsId) override;
    bool OnBack() override;
    RewardAdStatus ShowAdsReward(RewardCallback OnRewarded, std::string_view _placement,
                                 bool isAutoLog) override;
    void RegisterBannerListener(Callback onOpened, Callback onClosed, Callback onLeavingApplication) override;
    bool ShowBanner(int bannerId) override;
    bool HideBanner(int bannerId) override;
    int GetBannerWidth() override { return 1; }
    int GetBannerHeight() override { return 1; }

    // ---- from the mediation wrapper ----
    // A rewarded video paid: the pending reward callback runs with 1.
    void OnRewardedVideoRewarded();
    // An interstitial closed: pays the pending interstitial-in-place-of-a-video request.
    void OnInterstitialClosed(std::string_view placement);

    // The caller's part of the contract, in one place: the one-line dialog says "No Internet!"
    // for NoInternet and "No Video!" for NoVideoNoInterstitialReward; nothing otherwise.
    static void ShowStatusMessage(RewardAdStatus status);

  private:
    engine::Ref<engine::Component> mediation_;
    // The pending request showed an interstitial for this placement and pays when it closes.
    bool payOnInterstitialClose_ = false;
    std::string interstitialPlacement_;

    static inline engine::Ref<AdManager> instance_;
};

}  // namespace TovaskTeam::Sdk::Services::Ads
