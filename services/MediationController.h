#pragma once
// The ad-mediation wrapper over the device's ad network. It starts the network with the
// player's consent ("agreeGDPR" 1), passes load and show requests on, turns a rewarded
// video's reward into the facade's reward callback, reports paid impressions to analytics and
// passes the app's pause on to the network.
//
// It also hears every interstitial that closes: it asks for the next one, lets the facade pay
// a request that showed the interstitial in place of a video, and tells the game (the
// movement joystick resets on it) through AddInterstitialClosedListener.
//
// Sits on the first child of the facade's object (AdManager::Init finds it there).
#include <functional>
#include <string>
#include <string_view>

#include "engine/device/AdNetwork.h"
#include "engine/device/Listeners.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "services/IMediationManager.h"

class MediationController : public engine::Component, public IMediationManager {
  public:
    static constexpr std::string_view AgreeGdprKey = "agreeGDPR";

    // Set by every rewarded video's reward; nothing reads it.
    bool isCompeleteAds = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // ---- IMediationManager ----
    void Init() override;
    bool IsLoadInterstitial() override;
    void LoadInterstitial() override;
    void ShowInterstitial(std::string_view placement) override;
    bool IsLoadRewardedAd() override;
    // The network loads rewarded videos by itself.
    void LoadRewardedAd() override {}
    void ShowRewardedAd(std::string_view placement) override;
    void HideBanner() override;
    bool ShowBanner() override;

    // The game's subscription to closed interstitials (main thread). Answers an id for Remove.
    static int AddInterstitialClosedListener(std::function<void()> listener);
    static void RemoveInterstitialClosedListener(int id);

    // ---- network event handlers ----
    void RewardedVideoAdRewardedEvent(const std::string& placement);
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool canShowAd);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdShowFailedEvent(const std::string& error);
    void RewardedVideoAdClickedEvent(const std::string& placement);
    void ImpressionSuccessEvent(const engine::device::AdImpression& impression);
    void SdkInitializationCompletedEvent();
    void InterstitialAdLoadFailedEvent(const std::string& error);
    void InterstitialAdClosedEvent(const std::string& placement);
    void InterstitialAdReadyEvent();
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const std::string& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void BannerAdLoadFailedEvent(const std::string& error);
    void BannerAdLoadedEvent();
    void BannerAdClickedEvent();
    void BannerAdScreenPresentedEvent();
    void BannerAdScreenDismissedEvent();
    void BannerAdLeftApplicationEvent();

    // Wait, then ask for a bottom banner or an interstitial. Nothing starts them.
    engine::Routine WaitForLoadBannerAgain(float seconds);
    engine::Routine WaitForLoadInterstitialAgain(float seconds);

  private:
    void InitRewardedVideoAd();
    void InitBannerAd() {}
    void InitInterstitialAd();
    void OnNetworkEvent(const engine::device::AdEvent& event);
    void Unsubscribe(int& id);

    // The network the subscriptions were made on (the registry's, at the time).
    engine::device::IAdNetwork* network_ = nullptr;
    int serviceListener_ = 0;       // start-up and impressions, while enabled
    int rewardedListener_ = 0;      // rewarded-video events, from Init
    int interstitialListener_ = 0;  // closed interstitials, from Init

    static engine::device::Listeners<>& InterstitialClosed();
};
