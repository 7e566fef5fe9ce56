#pragma once
// The win screen: the level's gold ("COLLECT {0}"), or after a rewarded video that gold
// times the cell under the moving multiplier bar's handle; then it closes and the next level
// loads. One win pays once: after Collect the video button is gone and a late video reward
// pays nothing. On displayed levels 4 and 7 it offers the rating prompt.
#include <string>

#include "core/data/DataRewardEndGame.h"
#include "core/ui/UICanvas.h"
#include "engine/scene/Event.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interface/match/ForceBar.h"

class UiWin : public UICanvas {
  public:
    engine::Ref<engine::ui::Button> btnCollectGold;
    engine::Ref<engine::ui::Text> txtCoin;
    engine::Ref<engine::ui::Button> btnX3Coin;
    engine::Ref<ForceBar> forceBar;
    engine::Ref<engine::ui::Text> txtValue;
    engine::Ref<engine::ui::Text> txtCoinBonus;
    engine::Ref<engine::GameObject> objFx;
    // The reward-progress display; nothing fills it here (the reward popups own that logic).
    engine::Ref<engine::ui::Image> iconRewardBg;
    engine::Ref<engine::ui::Image> iconReward;
    engine::Ref<engine::ui::Image> imgProcessReward;
    engine::Ref<engine::ui::Text> txtProcessReward;
    engine::Ref<engine::ui::Text> txtCoinReward;
    engine::Ref<DataRewardEndGame> dataRewards;
    int percentReward = 0;
    int tmpPercent = 0;
    engine::tween::Tween tweenCoin;

    int _gold = 0;
    // 5 on a bonus-track level, else 3; the bar's value once the video paid.
    int ratioBonus = 3;

    static constexpr std::string_view PlacementX3 = "video_x3_gold_end_game";
    // The displayed levels that offer the rating prompt.
    static constexpr int RateLevelFirst = 4;
    static constexpr int RateLevelLast = 7;
    static constexpr float Delay = 0.5f;

    // Binds the two buttons.
    void Start() override;
    void OnDestroy() override;
    // After the frame's tweens, so the text shows where the handle is now.
    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    // Sets the screen up for the gold offered; called right after it is shown.
    void Init(int gold);
    // Collect: the plain gold.
    void OnClickBtnNoThank();
    // The video for the bar's multiplier.
    void OnClickBtnX3Coin();
    void OnRewardVideo(int x);
    // Whether this win has paid (Collect or the video).
    bool Paid() const { return paid_; }

  private:
    engine::Routine CloseAndLoadLevel();
    engine::Routine ShowRateLater();
    engine::Routine ShowFxLater();
    engine::ListenerId collectListener_;
    engine::ListenerId videoListener_;
    bool paid_ = false;
    // Counts the openings, so a video answer meant for an earlier win pays nothing.
    int opening_ = 0;
};
