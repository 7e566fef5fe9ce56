#pragma once
// The shared reward popup: the lucky wheel and its spin milestones, the lobby's gift box and
// the daily gift show one reward in it, and so does the end of a match.
//
// It shows the reward's gold line (the coin icon and "+N" of NumberCoinReplace) whatever the
// reward's type: every caller that hands out an item has unlocked it before opening, so a claim
// pays NumberCoinReplace gold (an item not yet owned is unlocked and equipped instead). Every
// claim moves the end-of-match reward track on by one.
//
// LUCKY_WHEEL mode offers Claim (pays once) and x2 (a video doubles the gold, then claims);
// END_GAME mode offers the video (a claim after the video) and Close, which also moves the
// track on while the remote switch "next_reward_end_game_user_lose_it" is on (a declined
// reward is lost). x2 is not offered for a reward of no gold: its video would pay nothing.
#include "core/data/RewardEndGame.h"
#include "core/ui/UICanvas.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interface/endgame/TypeDialogReward.h"

class PopupRewardEndGame : public UICanvas {
  public:
    static constexpr const char* RemoteLoseDeclined = "next_reward_end_game_user_lose_it";

    engine::Ref<engine::ui::Image> imgIcon;
    engine::Ref<engine::ui::Text> txtCoinReplace;
    engine::Ref<engine::ui::Button> btnClaim;
    engine::Ref<engine::ui::Button> btnX2;
    engine::Ref<engine::ui::Button> btnVideo;
    engine::Ref<engine::ui::Button> btnClose;
    // Reward visuals the scene may show through ActiveReward; hidden on every opening.
    engine::Ref<engine::GameObject> objParentRewards;

    // Binds the four buttons.
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    // Sets the popup up for one reward. The popup keeps its own copy: x2 doubles the copy,
    // never the caller's record (often an entry of a shared data asset).
    void Init(const RewardEndGame& reward, TypeDialogReward type);
    // The claim: applied when x > 0 or the popup is shown. Pays the gold of an owned item
    // (COIN always counts as owned), else unlocks and equips the item; then SetupNextReward
    // and closes.
    void OnRewardedVideo(int x);
    // END_GAME's video: a rewarded video whose reward claims.
    void OnClickBtnVideo();
    // END_GAME's close: SetupNextReward while the remote switch is on, then closes.
    void OnClickBtnClose();
    void OnClickBtnClaim();
    // A rewarded video whose reward doubles the gold and claims; without a video nothing
    // changes and the popup stays open.
    void OnClickBtnX2();
    // The end-of-match reward index up by one, its progress back to 0.
    static void SetupNextReward();
    // Shows objParentRewards with the reward sound.
    void ActiveReward();

    const RewardEndGame& Reward() const { return _reward; }
    TypeDialogReward Type() const { return type_; }

  private:
    RewardEndGame _reward;
    TypeDialogReward type_ = TypeDialogReward::LUCKY_WHEEL;
    engine::ListenerId closeListener_, videoListener_, claimListener_, x2Listener_;
};
