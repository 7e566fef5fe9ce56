/*
 * Wires an offer's button to a choice and puts a choice behind a rewarded video; both calls take
 * the caller's callback by value and move it into the listener or advertisement callback that runs
 * it later.
 */
#include "interface/match/RoleOffer.h"

#include "engine/base/Log.h"
#include "services/AdManager.h"
#include "services/AdPlacement.h"

namespace RoleOffer {

void Bind(RoleChooserItem& item, std::function<void()> choose) {
    engine::ui::Button* button = item.button.get();
    if (!button) {
        engine::Log::Warning("role offer ", item.gameObject()->name(), ": no button; it cannot be chosen");
        return;
    }
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(choose));
}

void RequestVideo(engine::Component* owner, std::function<void()> onRewarded) {
    using TovaskTeam::Sdk::Services::Ads::AdManager;
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        engine::Log::Warning("role offer: no advertisement layer; no video");
        return;
    }
    // The reward can arrive after the popup is destroyed, so the callback holds a Ref and tests it
    // before running onRewarded.
    engine::Ref<engine::Component> self = owner;
    auto status = ads->ShowAdsReward(
        [self, onRewarded = std::move(onRewarded)](int) {
            if (self) onRewarded();
        },
        TovaskTeam::Sdk::Services::Ads::AdPlacement::video_reward_choose_role, true);
    AdManager::ShowStatusMessage(status);
}

}  // namespace RoleOffer
