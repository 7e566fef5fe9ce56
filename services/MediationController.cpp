/*
 * Stands between the game and the device's ad network. Requests such as loading or showing pass
 * straight to the network, and its events come back through listeners that log them, pass rewards
 * and closed interstitials to AdManager, and pass impressions to AnalyticsRevenueAds. There are
 * three subscriptions: the service one lives from OnEnable to OnDisable, while the rewarded and
 * interstitial ones are made by Init and last until OnDestroy. Their ids use 0 for "not
 * subscribed", and network_ remembers which network they were made on.
 */
#include "services/MediationController.h"

#include "engine/base/Log.h"
#include "engine/device/Registry.h"
#include "engine/store/PlayerPrefs.h"
#include "services/AdManager.h"
#include "services/AnalyticsRevenueAds.h"
#include "services/TovaskConfig.h"

using engine::device::AdEvent;
using engine::device::AdEventType;
using engine::device::AdUnit;
using TovaskTeam::Sdk::Services::Ads::AdManager;

namespace {
// Looked up on each use, so requests go to the network the registry holds now, while network_
// stays the one that was subscribed to.
engine::device::IAdNetwork& Network() {
    return engine::device::Registry::Get<engine::device::IAdNetwork>();
}
}  // namespace

// A function-local static is built on first use, so listeners can be added before any controller
// exists. The list is shared by all controllers.
engine::device::Listeners<>& MediationController::InterstitialClosed() {
    static engine::device::Listeners<> listeners("interstitial closed listener");
    return listeners;
}

int MediationController::AddInterstitialClosedListener(std::function<void()> listener) {
    // The returned id is what RemoveInterstitialClosedListener needs; a caller that loses it
    // cannot unsubscribe.
    return InterstitialClosed().Add(std::move(listener));
}

void MediationController::RemoveInterstitialClosedListener(int id) {
    InterstitialClosed().Remove(id);
}

void MediationController::OnEnable() {
    network_ = &Network();
    // This listener does not filter by ad unit, so impressions of any format reach the revenue
    // report. OnNetworkEvent, in contrast, takes rewarded events only.
    serviceListener_ = network_->AddListener([this](const AdEvent& e) {
        if (e.type == AdEventType::Initialized) SdkInitializationCompletedEvent();
        if (e.type == AdEventType::Impression) ImpressionSuccessEvent(e.impression);
    });
}

// Drops the service listener alone; reward and close events keep arriving while the component is
// disabled.
void MediationController::OnDisable() {
    Unsubscribe(serviceListener_);
}

void MediationController::OnDestroy() {
    Unsubscribe(rewardedListener_);
    Unsubscribe(interstitialListener_);
}

// Takes the id by reference and clears it in every case, so a second call does nothing and a later
// subscription can be made. If the registry now holds another network, or none, the old pointer is
// compared but not dereferenced.
void MediationController::Unsubscribe(int& id) {
    // Only from the network it was made on, while the registry still holds that one.
    if (id != 0 && network_ != nullptr &&
        engine::device::Registry::Find<engine::device::IAdNetwork>() == network_)
        network_->RemoveListener(id);
    id = 0;
}

void MediationController::OnApplicationPause(bool paused) {
    engine::Log::Debug("MediationController: application ", paused ? "paused" : "resumed");
    // Passes the pause state on so the network can follow the application's.
    Network().SetPaused(paused);
}

void MediationController::Init() {
    // The device's network tracks the network state and calls back on the main thread by
    // itself, so there is nothing to switch on for either.
    bool consent = engine::PlayerPrefs::GetInt(AgreeGdprKey, 0) == 1;

    // Set before the calls below, which subscribe through this pointer. They also come before the
    // network's own Init, so events raised while it starts find their listeners in place.
    network_ = &Network();
    InitRewardedVideoAd();
    InitBannerAd();
    InitInterstitialAd();

    engine::device::AdNetworkConfig config;
    config.appKey = TovaskConfig::AdAppKey();
    // True only for a stored value of 1; an absent key reads as 0, so the service starts with
    // consent withheld until the player's choice is saved.
    config.consent = consent;
    engine::Log::Info("MediationController: starting the ad service, consent ",
                      consent ? "given" : "withheld");
    network_->Init(config, nullptr);
}

void MediationController::InitRewardedVideoAd() {
    // Keeps a repeated Init from subscribing twice, which would pass each reward to AdManager
    // twice.
    if (rewardedListener_ != 0) return;
    rewardedListener_ = network_->AddListener([this](const AdEvent& e) { OnNetworkEvent(e); });
}

void MediationController::InitInterstitialAd() {
    // The same guard: a second subscription would run the close handling twice for one ad.
    if (interstitialListener_ != 0) return;
    interstitialListener_ = engine::device::AddInterstitialClosedListener(
        *network_, [this](const std::string& placement) { InterstitialAdClosedEvent(placement); });
}

void MediationController::OnNetworkEvent(const AdEvent& e) {
    // Loaded, Closed and the other types are shared by the ad units, so without this test an
    // interstitial's events would be taken for a rewarded video's.
    if (e.unit != AdUnit::Rewarded) return;
    switch (e.type) {
        // The reward hangs on this event alone; closing the video pays nothing by itself.
        case AdEventType::Rewarded:
            RewardedVideoAdRewardedEvent(e.placement);
            break;
        case AdEventType::Opened:
            RewardedVideoAdOpenedEvent();
            break;
        case AdEventType::Started:
            RewardedVideoAdStartedEvent();
            break;
        // One network event stands for two handlers here, ended first and then closed.
        case AdEventType::Closed:
            RewardedVideoAdEndedEvent();
            RewardedVideoAdClosedEvent();
            break;
        case AdEventType::ShowFailed:
            RewardedVideoAdShowFailedEvent(e.reason);
            break;
        // Loaded and LoadFailed are folded into one availability handler, with true and false.
        case AdEventType::Loaded:
            RewardedVideoAvailabilityChangedEvent(true);
            break;
        case AdEventType::LoadFailed:
            RewardedVideoAvailabilityChangedEvent(false);
            break;
        default:
            break;
    }
}

bool MediationController::IsLoadInterstitial() {
    return Network().IsReady(AdUnit::Interstitial);
}

void MediationController::LoadInterstitial() {
    Network().Load(AdUnit::Interstitial);
}

void MediationController::ShowInterstitial(std::string_view placement) {
    // Readiness is not checked here; IsLoadInterstitial answers that separately.
    Network().Show(AdUnit::Interstitial, placement);
}

bool MediationController::IsLoadRewardedAd() {
    return Network().IsReady(AdUnit::Rewarded);
}

void MediationController::ShowRewardedAd(std::string_view placement) {
    Network().Show(AdUnit::Rewarded, placement);
}

void MediationController::HideBanner() {
    Network().HideBanner();
}

bool MediationController::ShowBanner() {
    Network().ShowBanner(engine::device::BannerPosition::Bottom);
    // A constant: it tells that the request was made, not that a banner is on screen.
    return true;
}

// ---- rewarded video ----

void MediationController::RewardedVideoAdRewardedEvent(const std::string& placement) {
    engine::Log::Debug("MediationController: rewarded video paid, placement ", placement);
    // Set before AdManager is told, so code that runs from that call already sees it.
    isCompeleteAds = true;
    // With no AdManager the event goes no further, and no reward is passed on.
    if (AdManager* ads = AdManager::Instance()) ads->OnRewardedVideoRewarded();
}

void MediationController::RewardedVideoAdOpenedEvent() {
    engine::Log::Debug("MediationController: rewarded video opened");
}

void MediationController::RewardedVideoAdClosedEvent() {
    engine::Log::Debug("MediationController: rewarded video closed");
}

void MediationController::RewardedVideoAvailabilityChangedEvent(bool canShowAd) {
    engine::Log::Debug("MediationController: rewarded video available: ", canShowAd ? "yes" : "no");
}

void MediationController::RewardedVideoAdStartedEvent() {
    engine::Log::Debug("MediationController: rewarded video started");
}

void MediationController::RewardedVideoAdEndedEvent() {
    engine::Log::Debug("MediationController: rewarded video ended");
}

void MediationController::RewardedVideoAdShowFailedEvent(const std::string& error) {
    engine::Log::Debug("MediationController: rewarded video failed to show: ", error);
}

void MediationController::RewardedVideoAdClickedEvent(const std::string& placement) {
    engine::Log::Debug("MediationController: rewarded video clicked, placement ", placement);
}

// ---- service ----

void MediationController::ImpressionSuccessEvent(const engine::device::AdImpression& impression) {
    engine::Log::Debug("MediationController: impression from '", impression.networkName, "', unit ",
                       impression.adUnit, ", placement ", impression.placement);
    // An impression without a network name is logged but not reported. One that passes can still
    // be dropped by AnalyticsRevenueAds when it carries no revenue.
    if (!impression.networkName.empty()) AnalyticsRevenueAds::SendEvent(impression);
}

void MediationController::SdkInitializationCompletedEvent() {
    engine::Log::Debug("MediationController: the ad service has started");
}

// ---- interstitial ----

void MediationController::InterstitialAdLoadFailedEvent(const std::string& error) {
    engine::Log::Debug("MediationController: interstitial failed to load: ", error);
    LoadInterstitial();
}

// The order matters to the handlers: the next ad is requested first, then AdManager learns of the
// close, and the general listeners run last, after AdManager has done its part. The listeners get
// no placement; only AdManager does.
void MediationController::InterstitialAdClosedEvent(const std::string& placement) {
    engine::Log::Debug("MediationController: interstitial closed, placement ", placement);
    LoadInterstitial();
    if (AdManager* ads = AdManager::Instance()) ads->OnInterstitialClosed(placement);
    InterstitialClosed().Call();
}

void MediationController::InterstitialAdReadyEvent() {
    engine::Log::Debug("MediationController: interstitial ready");
}

void MediationController::InterstitialAdShowSucceededEvent() {
    engine::Log::Debug("MediationController: interstitial shown");
}

void MediationController::InterstitialAdShowFailedEvent(const std::string& error) {
    engine::Log::Debug("MediationController: interstitial failed to show: ", error);
}

void MediationController::InterstitialAdClickedEvent() {
    engine::Log::Debug("MediationController: interstitial clicked");
}

void MediationController::InterstitialAdOpenedEvent() {
    engine::Log::Debug("MediationController: interstitial opened");
}

// ---- banner ----

void MediationController::BannerAdLoadFailedEvent(const std::string& error) {
    engine::Log::Debug("MediationController: banner failed to load: ", error);
    // Goes through ShowBanner, so the new request uses the bottom position again.
    ShowBanner();
}

void MediationController::BannerAdLoadedEvent() {
    engine::Log::Debug("MediationController: banner loaded");
}

void MediationController::BannerAdClickedEvent() {
    engine::Log::Debug("MediationController: banner clicked");
}

void MediationController::BannerAdScreenPresentedEvent() {
    engine::Log::Debug("MediationController: banner screen presented");
}

void MediationController::BannerAdScreenDismissedEvent() {
    engine::Log::Debug("MediationController: banner screen dismissed");
}

void MediationController::BannerAdLeftApplicationEvent() {
    engine::Log::Debug("MediationController: banner left the application");
}

engine::Routine MediationController::WaitForLoadBannerAgain(float seconds) {
    // Waits in real time, so a paused or slowed game clock does not delay the banner.
    co_await engine::WaitForSecondsRealtime{seconds};
    ShowBanner();
}

// The interstitial counterpart: waits the given real seconds, then makes one load request without
// checking whether an ad is ready by then.
engine::Routine MediationController::WaitForLoadInterstitialAgain(float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    LoadInterstitial();
}
