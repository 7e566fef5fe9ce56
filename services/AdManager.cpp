/*
 * Chooses which advertisement to show and pays the caller's callback when the mediation side
 * reports back. Awake sets up the single instance, and Init must find the mediation service before
 * an ad can be shown. A request stores its listeners first and then shows; the pay arrives later
 * through OnRewardedVideoRewarded or OnInterstitialClosed. The mark payOnInterstitialClose_
 * decides which of the two may pay.
 */
#include "services/AdManager.h"

#include <stdexcept>

#include "core/ui/PopupDialogCanvas.h"
#include "engine/base/Log.h"
#include "engine/device/Reachability.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "services/Analytics.h"
#include "services/SdkManager.h"

namespace TovaskTeam::Sdk::Services::Ads {

using Manager::SdkManager;
using Manager::ServiceType;

IMediationManager* AdManager::Mediation() const {
    // The reference is kept as a Component, so the interface is recovered by a cast on each use. A
    // null reference casts to null, which callers must test.
    return dynamic_cast<IMediationManager*>(mediation_.get());
}

void AdManager::Awake() {
    if (instance_.get() == nullptr) {
        SdkManager::Instance().RegisterService(ServiceType::ADVERTISEMENT, this);
        instance_ = this;
        engine::Object::DontDestroyOnLoad(gameObject());
    } else if (instance_.get() != this) {
        engine::Object::Destroy(gameObject());
    }
}

void AdManager::OnDestroy() {
    SdkManager::Instance().UnregisterService(ServiceType::ADVERTISEMENT, this);
    // A duplicate that removes itself also comes through here, and it must not clear the instance
    // that stays.
    if (instance_.get() == this) instance_ = nullptr;
}

void AdManager::Init() {
    engine::Transform* child = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    IMediationManager* found = nullptr;
    if (child != nullptr) {
        for (engine::Component* c : child->gameObject()->GetComponents<engine::Component>()) {
            // The first component that implements the interface wins; later ones on the same child
            // are ignored.
            if ((found = dynamic_cast<IMediationManager*>(c)) != nullptr) {
                mediation_ = c;
                break;
            }
        }
    }
    if (found == nullptr) {
        engine::Log::Error("AdManager: no mediation service on the first child of '", name(),
                           "'; no advertisement can be shown");
        return;
    }
    found->Init();
}

bool AdManager::IsReady() {
    IMediationManager* mediation = Mediation();
    if (mediation == nullptr) return false;
    if (mediation->IsLoadRewardedAd()) return true;
    mediation->LoadInterstitial();
    return false;
}

void AdManager::RegisterInterstitialListener(Callback onOpened, Callback onClosed_,
                                             Callback onLeavingApplication_, RewardCallback onGetReward_) {
    onOpening = std::move(onOpened);
    onClosed = std::move(onClosed_);
    onLeavingApplication = std::move(onLeavingApplication_);
    onGetReward = std::move(onGetReward_);
    // A new request drops the interstitial pay still pending from the one before. ShowAdsReward
    // therefore sets these two fields only after its show call, which registers through here.
    payOnInterstitialClose_ = false;
    interstitialPlacement_.clear();
}

void AdManager::LoadInterstitial(ShowType, bool) {
    throw std::logic_error("AdManager::LoadInterstitial is not implemented");
}

bool AdManager::IsInterstitialLoaded(ShowType adsId) {
    IMediationManager* mediation = Mediation();
    switch (adsId) {
        case ShowType::NO_AD:
            // NO_AD counts as loaded, and asking is enough to run onClosed; ShowInterstitial then
            // returns true without showing anything.
            if (onClosed) onClosed();
            return true;
        case ShowType::INTERSTITIAL:
            if (mediation == nullptr) return false;
            if (mediation->IsLoadInterstitial()) return true;
            // A miss starts a load for a later request, but this one is still answered with false.
            mediation->LoadInterstitial();
            return false;
        case ShowType::VIDEO_REWARD:
            if (mediation == nullptr) return false;
            if (mediation->IsLoadRewardedAd()) return true;
            mediation->LoadRewardedAd();
            return false;
        // BANNER and INTERSTITIAL_REWARD are never loaded by this path, so ShowInterstitial
        // refuses them.
        default:
            return false;
    }
}

bool AdManager::ShowInterstitial(std::string_view _placement, ShowType adsId) {
    if (!IsInterstitialLoaded(adsId)) {
        Analytics::LogEventByName("Monetize_no_interstitial_is");
        return false;
    }
    // Needs no null test below: for VIDEO_REWARD and INTERSTITIAL the check above already returned
    // false when there is no mediation service.
    IMediationManager* mediation = Mediation();
    switch (adsId) {
        case ShowType::VIDEO_REWARD:
            mediation->ShowRewardedAd(_placement);
            return true;
        case ShowType::INTERSTITIAL:
            mediation->ShowInterstitial(_placement);
            return true;
        case ShowType::NO_AD:
            return true;
        default:
            return false;
    }
}

bool AdManager::ShowInterstitial(std::string_view _placement, ShowType adsId, Callback onOpened,
                                 Callback onClosed_, Callback onLeavingApplication_,
                                 RewardCallback onGetReward_) {
    Interfaces::IAdsManager* registered = SdkManager::Instance().AdsManager;
    if (registered == nullptr) registered = this;
    // The listeners go to the manager registered in SdkManager, or to this one when none is. They
    // must be in place before the show, because a NO_AD request runs onClosed within it.
    registered->RegisterInterstitialListener(std::move(onOpened), std::move(onClosed_),
                                             std::move(onLeavingApplication_), std::move(onGetReward_));
    return ShowInterstitial(_placement, adsId);
}

bool AdManager::HideInterstitial(ShowType) {
    return false;
}

bool AdManager::OnBack() {
    throw std::logic_error("AdManager::OnBack is not implemented");
}

// Tries in a fixed order: network, rewarded video, interstitial, nothing. The answer comes back at
// once, while OnRewarded runs only later and only for the two statuses that show an ad. The two
// refusals leave the pending callbacks as they were. isAutoLog governs only the events logged here
// for failed steps, not the watched-video event.
RewardAdStatus AdManager::ShowAdsReward(RewardCallback OnRewarded, std::string_view _placement,
                                        bool isAutoLog) {
    if (!engine::device::NetworkReachable()) {
        if (isAutoLog) {
            Analytics::LogEventByName("Monetize_reward_no_internet");
            Analytics::LogEventByName("Monetize_interstitial_no_internet");
        }
        return RewardAdStatus::NoInternet;
    }
    if (IsReady()) {
        // The callback runs after this call has returned, when the view may point at freed text,
        // so it captures its own copy of the name.
        std::string placement(_placement);
        ShowInterstitial(_placement, ShowType::VIDEO_REWARD, nullptr, nullptr, nullptr,
                         [OnRewarded, placement](int amount) {
                             // Without a callback the watched-video event is not logged either.
                             // With one, the event goes out before the reward is paid.
                             if (!OnRewarded) return;
                             Analytics::LogEventWatchVideo(placement);
                             OnRewarded(amount);
                         });
        return RewardAdStatus::ShowVideoReward;
    }
    if (isAutoLog) Analytics::LogEventByName("Monetize_no_reward");
    IMediationManager* mediation = Mediation();
    if (mediation != nullptr && mediation->IsLoadInterstitial()) {
        // The player watches an ad either way: the callback pays when the interstitial closes.
        ShowInterstitial(_placement, ShowType::INTERSTITIAL, nullptr, nullptr, nullptr,
                         [OnRewarded](int amount) {
                             if (OnRewarded) OnRewarded(amount);
                         });
        // Must follow the show call: registering the listeners clears both the mark and the
        // placement, so setting them earlier would lose the pay.
        payOnInterstitialClose_ = true;
        interstitialPlacement_ = std::string(_placement);
        return RewardAdStatus::ShowInterstitialReward;
    }
    if (isAutoLog) {
        Analytics::LogEventByName("Monetize_no_interstitial_is");
        Analytics::LogEventByName("Monetize_no_reward_no_interstitial");
    }
    return RewardAdStatus::NoVideoNoInterstitialReward;
}

void AdManager::RegisterBannerListener(Callback, Callback, Callback) {}

bool AdManager::ShowBanner(int) {
    IMediationManager* mediation = Mediation();
    if (mediation == nullptr) return false;
    // An exception from the mediation service ends here as a plain false, so a failed banner does
    // not reach the caller as an error.
    try {
        return mediation->ShowBanner();
    } catch (const std::exception& e) {
        engine::Log::Warning("AdManager: showing the banner failed: ", e.what());
        return false;
    }
}

bool AdManager::HideBanner(int) {
    if (IMediationManager* mediation = Mediation()) mediation->HideBanner();
    return true;
}

void AdManager::OnRewardedVideoRewarded() {
    if (payOnInterstitialClose_) {
        // The pending request showed an interstitial; a rewarded video's event is not its pay.
        return;
    }
    if (onGetReward) {
        // A copy is called because the callback may start a new request, which would replace
        // onGetReward while it is still running.
        RewardCallback pay = onGetReward;
        pay(1);
    }
}

void AdManager::OnInterstitialClosed(std::string_view placement) {
    // The placement must match too: with a pay pending for "video_speed", the close of an
    // interstitial shown for "video_vision" pays nothing and leaves the request pending.
    if (!payOnInterstitialClose_ || placement != interstitialPlacement_) return;
    // All pending state is cleared before the callback runs. It may start a new request, whose
    // mark and listener would be wiped if the clearing came after; a repeated close report finds
    // the mark down and pays nothing.
    payOnInterstitialClose_ = false;
    interstitialPlacement_.clear();
    RewardCallback pay = std::move(onGetReward);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    onGetReward = nullptr;
    if (pay) pay(1);
}

void AdManager::ShowStatusMessage(RewardAdStatus status) {
    std::string_view message;
    if (status == RewardAdStatus::NoInternet) message = PopupDialogCanvas::NoInternet;
    if (status == RewardAdStatus::NoVideoNoInterstitialReward) message = PopupDialogCanvas::NoVideo;
    if (message.empty()) return;
    if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance()) dialog->Show(message);
}

}  // namespace TovaskTeam::Sdk::Services::Ads
