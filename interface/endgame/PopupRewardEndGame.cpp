/*
 * Presents one reward and, on a claim, turns it into gold or an unlocked item. Init copies the
 * reward and picks the set of buttons. The claim button and both video callbacks then meet in
 * OnRewardedVideo, which pays, advances the reward track and closes the popup. The close button
 * skips the payment.
 */
#include "interface/endgame/PopupRewardEndGame.h"
#include "core/ui/ScreenParts.h"

#include <string>

#include "core/data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "interface/endgame/RewardPayout.h"
#include "services/AdManager.h"
#include "services/AdPlacement.h"
#include "services/TovaskRemoteConfig.h"

namespace {
using screenparts::SetShown;
using TovaskTeam::Sdk::Services::Ads::AdManager;
using TovaskTeam::Sdk::Services::Ads::AdPlacement;

void PlayButton() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}
}  // namespace

void PopupRewardEndGame::Start() {
    // The ids are kept because OnDestroy must unhook these lambdas, which capture this; a button
    // that outlived the popup would otherwise call into a destroyed object.
    if (auto* b = btnClose.get()) closeListener_ = b->onClick.AddListener([this] { OnClickBtnClose(); });
    if (auto* b = btnVideo.get()) videoListener_ = b->onClick.AddListener([this] { OnClickBtnVideo(); });
    if (auto* b = btnClaim.get()) claimListener_ = b->onClick.AddListener([this] { OnClickBtnClaim(); });
    if (auto* b = btnX2.get()) x2Listener_ = b->onClick.AddListener([this] { OnClickBtnX2(); });
}

void PopupRewardEndGame::OnDestroy() {
    if (auto* b = btnClose.get()) b->onClick.RemoveListener(closeListener_);
    if (auto* b = btnVideo.get()) b->onClick.RemoveListener(videoListener_);
    if (auto* b = btnClaim.get()) b->onClick.RemoveListener(claimListener_);
    if (auto* b = btnX2.get()) b->onClick.RemoveListener(x2Listener_);
}

void PopupRewardEndGame::Reflect(engine::Reflector& r) {
    UICanvas::Reflect(r);
    r.Field("imgIcon", imgIcon);
    r.Field("txtCoinReplace", txtCoinReplace);
    r.Field("btnClaim", btnClaim);
    r.Field("btnX2", btnX2);
    r.Field("btnVideo", btnVideo);
    r.Field("btnClose", btnClose);
    r.Field("objParentRewards", objParentRewards);
}

void PopupRewardEndGame::RegisterMethods(engine::MethodTable& t) {
    t.Add("OnClickBtnVideo", &PopupRewardEndGame::OnClickBtnVideo);
    t.Add("OnClickBtnClose", &PopupRewardEndGame::OnClickBtnClose);
    t.Add("OnClickBtnClaim", &PopupRewardEndGame::OnClickBtnClaim);
    t.Add("OnClickBtnX2", &PopupRewardEndGame::OnClickBtnX2);
    t.Add("ActiveReward", &PopupRewardEndGame::ActiveReward);
}

void PopupRewardEndGame::Init(const RewardEndGame& reward, TypeDialogReward type) {
    _reward = reward;
    type_ = type;
    if (engine::GameObject* rewards = objParentRewards.get()) rewards->SetActive(false);
    // The popup shows what the claim gives: gold as the coin and its amount; an item that
    // pays no gold (the gift box's or the wheel's, unlocked by the caller) as the item's own
    // picture, without a "+0".
    const bool item = _reward.Type != TypeEquipment::COIN && _reward.NumberCoinReplace == 0;
    // A skin with 0 gold shows its own picture, while a skin with 200 gold shows the coin and
    // "+200". A COIN reward shows the coin at any amount.
    if (engine::ui::Image* icon = imgIcon.get())
        icon->sprite = item ? rewardpayout::ItemIcon(_reward) : rewardpayout::CoinIcon();
    if (engine::ui::Text* text = txtCoinReplace.get()) {
        text->setText("+" + std::to_string(_reward.NumberCoinReplace));
        text->gameObject()->SetActive(!item);
    }
    // Each mode sets all four buttons, because the popup is reused and would otherwise keep the
    // set of its previous opening.
    switch (type) {
        case TypeDialogReward::END_GAME:
            SetShown(btnClaim, false);
            SetShown(btnX2, false);
            SetShown(btnVideo, true);
            SetShown(btnClose, true);
            break;
        case TypeDialogReward::LUCKY_WHEEL:
            SetShown(btnClaim, true);
            SetShown(btnX2, _reward.NumberCoinReplace != 0);
            SetShown(btnVideo, false);
            SetShown(btnClose, false);
            break;
    }
}

void PopupRewardEndGame::OnRewardedVideo(int x) {
    if (x <= 0 && !IsShow()) return;
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (!data) {
        engine::Log::Warning("PopupRewardEndGame: no player-data manager; the reward is not paid");
    } else if (data->GetUnlockSkin(_reward.Type, _reward.Id)) {
        rewardpayout::AddGold(_reward.NumberCoinReplace, "reward_end_game");
    } else {
        // An item not owned yet is given itself, without gold, even when NumberCoinReplace is
        // above 0.
        data->SetUnlockSkin(_reward.Type, _reward.Id);
        data->SetIdEquipSkin(_reward.Type, _reward.Id);
    }
    SetupNextReward();
    Show(false, true);
}

void PopupRewardEndGame::OnClickBtnVideo() {
    engine::Ref<PopupRewardEndGame> self = this;
    rewardpayout::ShowRewardVideo(AdPlacement::video_reward_end_game, [self](int x) {
        // The popup can be gone by the time the video ends; the Ref then gives null and nothing is
        // paid.
        if (PopupRewardEndGame* popup = self.get()) popup->OnRewardedVideo(x);
    });
    PlayButton();
}

void PopupRewardEndGame::OnClickBtnClose() {
    // With the switch off, the track keeps its index and progress, so closing does not use the
    // reward up.
    if (TovaskRemoteConfig::GetBoolConfig(RemoteLoseDeclined, true)) SetupNextReward();
    Show(false, true);
    PlayButton();
}

void PopupRewardEndGame::OnClickBtnClaim() {
    // No video is involved here, so the 1 acts as a successful result and passes the guard on x.
    OnRewardedVideo(1);
    PlayButton();
}

void PopupRewardEndGame::OnClickBtnX2() {
    engine::Ref<PopupRewardEndGame> self = this;
    rewardpayout::ShowRewardVideo(AdPlacement::video_reward_end_game, [self](int x) {
        PopupRewardEndGame* popup = self.get();
        if (!popup || (x <= 0 && !popup->IsShow())) return;
        // Doubled before the claim because OnRewardedVideo reads the amount from _reward: 50
        // becomes 100, and 100 is paid for an owned item.
        popup->_reward.NumberCoinReplace *= 2;
        popup->OnRewardedVideo(x);
    });
    PlayButton();
}

void PopupRewardEndGame::SetupNextReward() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (!data) {
        engine::Log::Warning("PopupRewardEndGame: no player-data manager; the reward track stays");
        return;
    }
    // The stored progress counts towards the reward at the current index, so a move from index 2
    // to 3 also has to start it again at 0.
    data->SetCurrentIndexRewardEndGame(data->GetCurrentIndexRewardEndGame() + 1);
    data->SetProcessReceiveRewardEndGame(0);
}

void PopupRewardEndGame::ActiveReward() {
    if (engine::GameObject* rewards = objParentRewards.get()) rewards->SetActive(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReward();
}
