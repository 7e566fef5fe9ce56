/*
 * Gathers the lookups and payments that several reward screens need, so that each copes the same
 * way with a missing manager. The functions find their singletons anew on each call and keep no
 * state except a fallback profile. AddGold pays into whatever CurrentProfile returns, while the
 * icon functions read the texture asset of the player data.
 */
#include "interface/endgame/RewardPayout.h"

#include <memory>

#include "core/data/PlayerDataManager.h"
#include "core/data/Profile.h"
#include "core/hub/IGame.h"
#include "core/ui/PopupDialogCanvas.h"
#include "engine/base/Log.h"
#include "interface/UiController.h"
#include "services/AdManager.h"

namespace rewardpayout {

namespace {
const DataTexture* Icons() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    return data ? data->DataTexture.get() : nullptr;
}
}  // namespace

std::string CoinIcon() {
    const DataTexture* icons = Icons();
    return icons ? icons->IconCoin : std::string();
}

std::string ItemIcon(const RewardEndGame& reward) {
    const DataTexture* icons = Icons();
    // An empty sprite name is the answer without the icon asset, and also for a kind the switch
    // doesn't list.
    if (!icons) return {};
    switch (reward.Type) {
        case TypeEquipment::HAT:
            return icons->GetIconHat(reward.Id);
        case TypeEquipment::SKIN:
            return icons->GetIconSkin(reward.Id);
        case TypeEquipment::PET:
            return icons->GetIconPet(reward.Id);
        case TypeEquipment::SKILL:
            return icons->GetIconSkill(reward.Id);
        case TypeEquipment::COIN:
            return icons->IconCoin;
    }
    return {};
}

bool IsOwned(const RewardEndGame& reward) {
    PlayerDataManager* data = PlayerDataManager::Instance();
    // Without player data no item can be looked up, so only a coin reward counts as owned.
    return data ? data->GetUnlockSkin(reward.Type, reward.Id) : reward.Type == TypeEquipment::COIN;
}

Profile& CurrentProfile() {
    // Don't hold on to the returned reference: a later call can return another profile once a game
    // manager exists.
    if (IGame* gm = IGame::Instance(); gm && gm->GetProfile()) return *gm->GetProfile();
    // Created on first need and kept until the program ends, so repeated calls without a manager
    // share one balance.
    static std::unique_ptr<Profile> own;
    if (!own) own = std::make_unique<Profile>();
    return *own;
}

void AddGold(int amount, std::string_view label) {
    CurrentProfile().AddGold(amount, label);
}

UiController* Ui() {
    IGame* gm = IGame::Instance();
    if (::UiController* ui = gm ? ::UiController::Current() : nullptr) return ui;
    return engine::FindObjectOfType<UiController>();
}

void ShowRewardVideo(std::string_view placement, std::function<void(int)> onReward) {
    using TovaskTeam::Sdk::Services::Ads::AdManager;
    AdManager* ads = AdManager::Instance();
    // On this path onReward is dropped without being called, so a caller must not wait for it.
    if (!ads) {
        engine::Log::Warning("Rewards: no advertisement layer; no video for ", placement);
        if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance())
            dialog->Show(PopupDialogCanvas::NoVideo);
        return;
    }
    // The status of the request is reported at once; the reward itself arrives through the
    // callback.
    AdManager::ShowStatusMessage(ads->ShowAdsReward(std::move(onReward), placement, true));
}

}  // namespace rewardpayout
