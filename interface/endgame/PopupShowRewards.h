#pragma once
// The progress popup toward the current end-of-match reward. Each opening counts one step
// ("ProcessReceiveEndGame"); when the steps reach the reward's NumberWin the count starts
// again and, a second later, the reward popup opens in END_GAME mode for that reward. The
// bars fill and the percentage counts up over a second.
#include "core/data/DataRewardEndGame.h"
#include "core/data/RewardEndGame.h"
#include "core/ui/UICanvas.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PopupShowRewards : public UICanvas {
  public:
    static constexpr const char* RemoteShowRateLevel = "config_show_rate_game";
    static constexpr int DefaultShowRateLevel = 1000;

    engine::Ref<engine::ui::Image> iconRewardBg;
    engine::Ref<engine::ui::Image> iconReward;
    engine::Ref<engine::ui::Image> imgProcessReward;
    engine::Ref<engine::ui::Text> txtProcessReward;
    engine::Ref<engine::ui::Text> txtCoinReward;
    // The reward track; the player data's own when not set.
    engine::Ref<DataRewardEndGame> dataRewards;
    int percentReward = 0;
    int tmpPercent = 0;
    engine::tween::Tween tweenCoin;

    // Opening counts the step and shows it.
    void Show(bool _isShown, bool isHideMain) override;
    void Reflect(engine::Reflector& r) override;

  private:
    void Setup();
    RewardEndGame shown_;
};
