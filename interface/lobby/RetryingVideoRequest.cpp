/*
 * Keeps asking the ad manager for a rewarded video until it gives an answer other than "none to
 * show" or the time runs out. Start ties the loop to the owner as a coroutine, and Run makes the
 * tries, takes down the waiting overlay and reports failures. The reward itself arrives through
 * onReward, not through Run's end.
 */
#include "interface/lobby/RetryingVideoRequest.h"

#include "core/ui/PopupDialogCanvas.h"
#include "core/ui/WaitingCanvas.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "services/AdManager.h"
#include "services/Analytics.h"

namespace {
using TovaskTeam::Sdk::Services::Ads::AdManager;
using TovaskTeam::Sdk::Services::Ads::RewardAdStatus;

void HideWaiting() {
    if (WaitingCanvas* waiting = WaitingCanvas::Instance()) waiting->Hide();
}
void Tell(std::string_view text) {
    if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance()) dialog->Show(text);
}
}  // namespace

void RetryingVideoRequest::Start(engine::Component& owner, std::string_view placement,
                                 std::function<void(int)> onReward) {
    // The reward may come after the owner is gone; the Ref then tests false and the callback is
    // dropped.
    engine::Ref<engine::Component> alive = &owner;
    owner.StartCoroutine(Run(std::string(placement), [alive, onReward = std::move(onReward)](int amount) {
        if (alive && onReward) onReward(amount);
    }));
}

// Both parameters are taken by value: the coroutine outlives the call that started it, so
// references could dangle after the first co_await.
engine::Routine RetryingVideoRequest::Run(std::string placement, std::function<void(int)> onReward) {
    RewardAdStatus status = RewardAdStatus::NoVideoNoInterstitialReward;
    float elapsed = 0;
    // Gives the first try a second's head start; later waits count from 0.
    float sinceTry = 1;
    for (;;) {
        if (elapsed >= GiveUpSeconds) {
            // Only a run of failed tries gets here: any other answer ended the request.
            HideWaiting();
            engine::Log::Info("rewarded video for ", placement, ": none to show");
            Tell(PopupDialogCanvas::NoVideo);
            Analytics::LogEventByName("Monetize_no_reward");
            Analytics::LogEventByName("Monetize_no_reward_no_interstitial");
            co_return;
        }
        float dt = engine::Time::deltaTime();
        elapsed += dt;
        sinceTry += dt;
        if (sinceTry > RetrySeconds) {
            sinceTry = 0;
            // Without an ad manager the status keeps its starting value, which counts as a failed
            // try.
            if (AdManager* ads = AdManager::Instance())
                status = ads->ShowAdsReward(onReward, placement, false);
            if (status != RewardAdStatus::NoVideoNoInterstitialReward) {
                HideWaiting();
                // Only a missing network is told to the player here; other final answers end the
                // request silently.
                if (status == RewardAdStatus::NoInternet) {
                    engine::Log::Info("rewarded video for ", placement, ": no network");
                    Tell(PopupDialogCanvas::NoInternet);
                    Analytics::LogEventByName("Monetize_reward_no_internet");
                    Analytics::LogEventByName("Monetize_interstitial_no_internet");
                }
                co_return;
            }
        }
        co_await engine::NextFrame;
    }
}
