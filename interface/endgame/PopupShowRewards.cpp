/*
 * Runs one step of the player's progress toward the current end-of-match reward each time the
 * popup goes from closed to open. Show detects that change and calls Setup, which picks the reward
 * from the track, writes the new step count to the player data and starts the bar and percentage
 * animations. When the count reaches the reward's NumberWin, a delayed call hands the reward to
 * the screen controller. The saved index and count live in PlayerDataManager, so progress carries
 * over between openings.
 */
#include "interface/endgame/PopupShowRewards.h"

#include <string>

#include "core/data/PlayerDataManager.h"
#include "core/hub/IGame.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "interface/UiController.h"
#include "interface/endgame/RewardPayout.h"
#include "services/TovaskRemoteConfig.h"

void PopupShowRewards::Reflect(engine::Reflector& r) {
    UICanvas::Reflect(r);
    r.Field("iconRewardBg", iconRewardBg);
    r.Field("iconReward", iconReward);
    r.Field("imgProcessReward", imgProcessReward);
    r.Field("txtProcessReward", txtProcessReward);
    r.Field("txtCoinReward", txtCoinReward);
    r.Field("dataRewards", dataRewards);
}

void PopupShowRewards::Show(bool _isShown, bool isHideMain) {
    // Must be read before the base call, which can change what IsShow answers. A second Show(true)
    // on an open popup therefore counts no extra step.
    bool opening = _isShown && !IsShow();
    UICanvas::Show(_isShown, isHideMain);
    if (opening) Setup();
}

void PopupShowRewards::Setup() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    const DataRewardEndGame* track =
        dataRewards ? dataRewards.get() : (data ? data->DataRewardEndGame.get() : nullptr);
    if (!data || !track || track->Datas.empty()) {
        engine::Log::Warning("PopupShowRewards: no reward track to show");
        return;
    }
    int index = data->GetCurrentIndexRewardEndGame();
    // An index outside the track falls back to the first reward and is saved, so later readers get
    // a valid one too. With 5 records, a saved index of 5 becomes 0.
    if (index < 0 || index >= static_cast<int>(track->Datas.size())) {
        index = 0;
        data->SetCurrentIndexRewardEndGame(0);
    }
    shown_ = track->Datas[static_cast<size_t>(index)];

    // An item the player already has is shown as its coin substitute: the coin icon and the
    // NumberCoinReplace amount, which stays hidden for an item not yet owned.
    bool owned = rewardpayout::IsOwned(shown_);
    if (engine::ui::Image* icon = iconReward.get())
        icon->sprite = owned ? rewardpayout::CoinIcon() : rewardpayout::ItemIcon(shown_);
    if (engine::ui::Text* coin = txtCoinReward.get()) {
        coin->setText("+" + std::to_string(shown_.NumberCoinReplace));
        coin->gameObject()->SetActive(owned);
    }

    int progress = data->GetProcessReceiveRewardEndGame() + 1;
    data->SetProcessReceiveRewardEndGame(progress);
    // A record that asks for no wins is reached at once (and shows full, not a division by 0).
    float fill =
        shown_.NumberWin > 0 ? static_cast<float>(progress) / static_cast<float>(shown_.NumberWin) : 1.f;
    // A saved count can exceed NumberWin, for example 4 steps against a reward that asks for 3,
    // and the bars must stop at full.
    if (fill > 1.f) fill = 1.f;
    // With NumberWin 3 and a saved count of 2, this opening makes 3: the fill is 1, the saved
    // count returns to 0 and the popup is scheduled. The local fill is kept, so the bar still
    // shows full.
    if (progress >= shown_.NumberWin) {
        data->SetProcessReceiveRewardEndGame(0);
        engine::Ref<PopupShowRewards> self = this;
        // Copied into the callback, so an opening that overwrites shown_ during the delay can't
        // change which reward is offered.
        RewardEndGame reward = shown_;
        engine::tween::DelayedCall(
            1.f,
            [self, reward] {
                if (!self) return;
                if (::UiController* ui = rewardpayout::Ui())
                    ui->OpenPopupReward(reward, TypeDialogReward::END_GAME);
            },
            false, this);
    } else if (engine::PlayerPrefs::GetInt("showRate", 0) == 0) {
        // Reached only on an opening that completes no reward. Without a game manager the level
        // counts as 1. Once the flag is 1 this branch is not entered again.
        IGame* gm = IGame::Instance();
        int level = gm ? gm->CurrentDataLevel().displayLevel : 1;
        if (level >= TovaskRemoteConfig::GetIntConfig(RemoteShowRateLevel, DefaultShowRateLevel))
            engine::PlayerPrefs::SetInt("showRate", 1);
    }

    if (engine::ui::Image* bar = imgProcessReward.get()) engine::ui::FillAmount(bar, fill, 1.f);
    if (engine::ui::Image* icon = iconReward.get()) engine::ui::FillAmount(icon, fill, 1.f);
    // The text starts from the percentage of the previous opening and runs to the new one. With
    // NumberWin 4, a second step counts from 25 to 50. The cast drops fractions, so one step of 3
    // shows 33.
    tmpPercent = percentReward;
    percentReward = static_cast<int>(fill * 100.f);
    engine::Ref<PopupShowRewards> self = this;
    // The earlier count must stop first, or two tweens would write tmpPercent and the same text.
    tweenCoin.Kill();
    tweenCoin = engine::tween::To<int>([self] { return self ? self->tmpPercent : 0; },
                                       [self](const int& v) {
                                           if (!self) return;
                                           self->tmpPercent = v;
                                           if (engine::ui::Text* text = self->txtProcessReward.get())
                                               text->setText(std::to_string(v) + "%");
                                       },
                                       percentReward, 1.f, this);
}
