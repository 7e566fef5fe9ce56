#pragma once
// The lucky wheel: a lobby screen with a wheel of 8 slots. A spin draws a slot uniformly,
// turns the wheel for 3 s and pays the slot: gold, or a hat, skin or pet (its gold instead
// when owned already). One free spin is ready at first, then 7 hours after the last free
// spin; video spins are unlimited. Every spin counts toward a bar of 20 spins whose markers
// (ItemFreeReward) give their item once the count reaches them. Each slot's face is a
// RewardLuckyWheel.
//
// One spin at a time: both buttons stay off while the wheel turns, and neither the free-spin
// countdown nor a late video reward starts a second spin over a running one (it would pay one
// slot twice and lose the other).
#include <vector>

#include "core/data/DataRewardLuckyWheel.h"
#include "core/data/RewardEndGame.h"
#include "core/ui/UICanvas.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// One slot's face: the item's icon, or a coin with the gold it pays. Icon and text stay
// upright while the wheel turns.
class RewardLuckyWheel : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> iconReward;
    engine::Ref<engine::ui::Text> txtNumberCoin;
    // The transforms of both, looked up when it starts.
    engine::Ref<engine::Transform> transIcon;
    engine::Ref<engine::Transform> tranNumberCoin;

    void Start() override;
    // After the frame's tweens have turned the wheel.
    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;

    void Init(const DataRewardLuckyWheel& data);
};

// One milestone marker on the spin bar.
class ItemFreeReward : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> txtNumberSpin;
    engine::Ref<engine::ui::Image> imgBg;
    // Element 0: reached or owned; element 1: not yet.
    std::vector<std::string> listSprBg;
    // The bar's width; measured from the bar (its parent's first child) when created.
    float WidthBar = 737;
    // The gold a milestone's claim pays besides its item.
    static constexpr int ClaimGold = 1000;

    void Awake() override;
    void Reflect(engine::Reflector& r) override;

    // Places the marker and, the first time the spin count reaches it with its item still
    // locked, grants the item through the reward popup. While another reward popup is open
    // the grant waits, the item locked, for a later Init (the popup would drop it and its
    // gold would never be paid).
    void Init(const RewardEndGame& data);
};

class LuckyWheel : public UICanvas {
  public:
    static constexpr int NUMBER_PIECE_OF_WHEEL = 8;
    static constexpr int NUMBER_ROTATE_AROUND = 5;
    static constexpr float TIME_ROTATE = 3.0f;
    // Seconds from one free spin to the next.
    static constexpr int FreeSpinWait = 25200;
    // Spins that fill the bar.
    static constexpr int SpinsPerBar = 20;

    // The transform that turns.
    engine::Ref<engine::Transform> wheel;
    engine::Ref<engine::ui::Button> btnFreeSpin;
    engine::Ref<engine::ui::Button> btnVideoSpin;
    engine::Ref<engine::ui::Button> btnClose;
    // The slot of the running spin.
    int slotWheel = 0;
    // The end rotation of the running spin (degrees).
    engine::Vec3 angleTarget{0, 0, 0};
    std::vector<engine::Ref<RewardLuckyWheel>> listItemRewards;
    std::vector<engine::Ref<ItemFreeReward>> listItemFreeSpin;
    // Not written.
    engine::Ref<engine::ui::Text> txtNumberDaily;
    // The bar's pointer.
    engine::Ref<engine::ui::RectTransform> rectPointNumberWatchVideoSpin;
    engine::Ref<engine::ui::Text> txtNumberWatchVideo;
    engine::Ref<engine::ui::Image> imgBarProcessWatchVideo;
    engine::Ref<engine::GameObject> txtFreeSpin;
    engine::Ref<engine::GameObject> objClockFreeSpin;
    engine::Ref<engine::ui::Text> txtClockFreeSpin;
    // The bar's width; measured when the screen starts.
    float WidthBar = 767;
    // Seconds left until the next free spin.
    float totalTimeReset = 0;
    bool isCoutdown = false;
    // Seconds since the last countdown tick.
    float _time = 0;

    // Binds the buttons and measures the bar.
    void Start() override;
    void OnDestroy() override;
    // The countdown, once a second of unscaled time.
    void Update() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    // After the base show, opening runs Init.
    void Show(bool _isShown, bool isHideMain) override;
    // Closes, with the button sound.
    void OnBackPressed() override;

    void Init();
    void SetupFreeRewards();
    void SetupTimeWaitFreeSpin();
    // Nothing while a spin runs.
    void StartRotateWheel(bool isFree);
    // The end angle for the prize index counted backwards (8 - slot): several full turns
    // back, so the wheel stops with the slot under the pointer.
    static float CalculateAngle(int indexPrize);
    void OnCompleteRotate();
    void OnClickBtnFreeSpin();
    void OnClickBtnVideoSpin();
    void OnRewardVideo(int x);
    void SetLayoutBtnVideoSpin() {}

    bool IsRotating() const { return isRotating_; }
    // "07H 00M" for the seconds left: the hours and minutes of the countdown.
    static std::string ClockText(float seconds);
    // The bar's fill for a spin count: count / 20, at most 1.
    static float BarFill(int spins);

  private:
    void ActionWatchVideo();
    void WriteClock();
    bool isRotating_ = false;
    engine::ListenerId freeListener_, videoListener_, closeListener_;
};
