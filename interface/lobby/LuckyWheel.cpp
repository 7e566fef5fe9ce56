/*
 * Draws the wheel screen, runs its spins and pays what they win. Show(true) leads to Init, which
 * fills the slots, the milestone markers, the progress bar and the free-spin clock from
 * PlayerDataManager. The free button and the video reward both end in StartRotateWheel, which
 * picks the slot before the wheel moves; OnCompleteRotate then pays that slot and runs Init again.
 * isRotating_ keeps spins from overlapping, and slotWheel carries the choice from start to end.
 * Update counts totalTimeReset down in seconds, while the saved time of the last free spin is what
 * Init recomputes it from.
 */
#include "interface/lobby/LuckyWheel.h"
#include "core/ui/ScreenParts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/data/DataLuckyWheel.h"
#include "core/data/DataTexture.h"
#include "core/data/PlayerDataManager.h"
#include "core/helpers/Helper.h"
#include "core/sound/SoundManager.h"
#include "core/ui/WaitingCanvas.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "engine/tween/TransformTweens.h"
#include "interface/UiController.h"
#include "interface/endgame/RewardPayout.h"
#include "interface/lobby/RetryingVideoRequest.h"
#include "services/AdPlacement.h"
#include "services/NotificationManager.h"

namespace {
using screenparts::SetShown;
using TovaskTeam::Sdk::Services::Ads::AdPlacement;

void PlayButton() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}
void PlayReward() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReward();
}
void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool on) {
    if (engine::ui::Button* b = button.get()) b->setInteractable(on);
}
// The manager or its table may be absent, so callers test the returned pointer; the same goes for
// Wheel.
const DataTexture* Icons() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    return data ? data->DataTexture.get() : nullptr;
}
const DataLuckyWheel* Wheel() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    return data ? data->DataLuckyWheel.get() : nullptr;
}
// Without player data nothing counts as owned, so a slot then shows its item and not the
// replacement gold.
bool Owned(TypeEquipment type, int id) {
    PlayerDataManager* data = PlayerDataManager::Instance();
    return data && data->GetUnlockSkin(type, id);
}
int SpinCount() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    return data ? data->GetNumberWatchVideoSpin() : 0;
}
// The equipment kind a paid slot gives; false for gold and kinds that pay nothing.
bool ItemKind(TypeGift gift, TypeEquipment& out) {
    // out is written only when the result is true; on false it keeps the caller's value and must
    // not be used.
    switch (gift) {
        case TypeGift::HAT:
            out = TypeEquipment::HAT;
            return true;
        case TypeGift::SKIN:
            out = TypeEquipment::SKIN;
            return true;
        case TypeGift::PET:
            out = TypeEquipment::PET;
            return true;
        default:
            return false;
    }
}
// A missing controller or popup counts as closed, so it does not hold a milestone back.
bool RewardPopupOpen() {
    UiController* ui = rewardpayout::Ui();
    return ui && ui->PopupRewardEndGame && ui->PopupRewardEndGame->IsShow();
}
}  // namespace

// ---------------------------------------------------------------- RewardLuckyWheel

void RewardLuckyWheel::Start() {
    if (engine::ui::Image* i = iconReward.get()) transIcon = i->transform();
    if (engine::ui::Text* t = txtNumberCoin.get()) tranNumberCoin = t->transform();
}

// Writes the same fixed rotation after each frame's updates, so the icon and the number do not
// tilt along with the turning wheel.
void RewardLuckyWheel::LateUpdate() {
    if (engine::Transform* t = transIcon.get()) t->setRotation(engine::Quat(1, 0, 0, 0));
    if (engine::Transform* t = tranNumberCoin.get()) t->setRotation(engine::Quat(1, 0, 0, 0));
}

void RewardLuckyWheel::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("iconReward", iconReward);
    r.Field("txtNumberCoin", txtNumberCoin);
}

void RewardLuckyWheel::Init(const DataRewardLuckyWheel& data) {
    engine::ui::Image* image = iconReward.get();
    engine::ui::Text* text = txtNumberCoin.get();
    // Init runs again on the same slot after each spin. An earlier run may have hidden the text
    // for an item that is owned by now, so it is switched on first.
    if (text) text->gameObject()->SetActive(true);
    const DataTexture* icons = Icons();
    // Without the icon table the image keeps its present sprite, but the amount is still written.
    auto showCoin = [&](const std::string& coin, int amount) {
        if (image && icons) image->sprite = coin;
        if (text) text->setText(std::to_string(amount));
    };
    auto showItem = [&](const std::string& itemIcon) {
        if (image) image->sprite = itemIcon;
        if (text) text->gameObject()->SetActive(false);
    };
    TypeEquipment kind{};
    if (data.Type == TypeGift::GOLD) {
        showCoin(icons ? icons->IconCoinLuckyWheel : std::string(), data.Amount);
    } else if (ItemKind(data.Type, kind)) {
        // Shows what OnCompleteRotate would pay. A skin slot with NumberCoinReplace 50 shows the
        // skin until it is won; the next Init finds it owned and shows a coin with "50".
        if (Owned(kind, data.IdType)) {
            // An owned hat shows the wheel's coin, an owned skin or pet the plain one.
            const std::string coin =
                icons ? (kind == TypeEquipment::HAT ? icons->IconCoinLuckyWheel : icons->IconCoin)
                      : std::string();
            showCoin(coin, data.NumberCoinReplace);
        } else if (icons) {
            showItem(kind == TypeEquipment::HAT    ? icons->GetIconHat(data.IdType)
                     : kind == TypeEquipment::SKIN ? icons->GetIconSkin(data.IdType)
                                                   : icons->GetIconPet(data.IdType));
        } else if (text) {
            text->gameObject()->SetActive(false);
        }
    }
    // The native size belongs to the sprite, so it is applied after the branches above have chosen
    // one.
    if (image) image->SetNativeSize();
}

// ---------------------------------------------------------------- ItemFreeReward

void ItemFreeReward::Awake() {
    // The first child of the parent is taken as the progress bar, so the order of children in the
    // scene matters. If there is none, or it has no RectTransform, WidthBar keeps its value from
    // the scene.
    engine::Transform* parent = transform()->parent();
    if (!parent || parent->childCount() == 0) return;
    if (auto* bar = dynamic_cast<engine::ui::RectTransform*>(parent->GetChild(0)))
        WidthBar = bar->rect().width;
}

void ItemFreeReward::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("icon", icon);
    r.Field("txtNumberSpin", txtNumberSpin);
    r.Field("imgBg", imgBg);
    r.Field("listSprBg", listSprBg);
    r.Field("WidthBar", WidthBar);
}

void ItemFreeReward::Init(const RewardEndGame& data) {
    if (engine::ui::Text* t = txtNumberSpin.get()) t->setText(std::to_string(data.NumberWin));
    PlayerDataManager* player = PlayerDataManager::Instance();
    const int spins = SpinCount();
    bool locked = !Owned(data.Type, data.Id);
    // The count may be past the milestone, not just equal to it: with NumberWin 10 and 12 spins,
    // an item that is still locked is given now.
    if (locked && spins >= data.NumberWin) {
        // A milestone does not open over a reward popup that is showing. Nothing is unlocked and
        // locked stays true, so a later Init, on reopening the screen or after the next spin,
        // tries again.
        if (RewardPopupOpen()) {
            engine::Log::Info("lucky wheel: milestone ", data.NumberWin, " waits for the open reward popup");
        } else {
            RewardEndGame reward;
            reward.Type = data.Type;
            reward.Id = data.Id;
            reward.NumberCoinReplace = ClaimGold;
            if (UiController* ui = rewardpayout::Ui())
                ui->OpenPopupReward(reward, TypeDialogReward::LUCKY_WHEEL);
            // From here on Owned is true for this item, which keeps the next Init from giving the
            // milestone twice.
            if (player) player->SetUnlockSkin(data.Type, data.Id);
            locked = false;
        }
    }
    if (engine::ui::Image* bg = imgBg.get()) {
        // Index 1 is the look of a milestone not yet reached, index 0 that of one owned or
        // reached. With NumberWin 10, 7 spins give 1; 10 spins give 0, even while the reward waits
        // for the popup.
        size_t index = locked && spins < data.NumberWin ? 1 : 0;
        if (index < listSprBg.size()) bg->sprite = listSprBg[index];
    }
    if (engine::ui::Image* i = icon.get())
        if (const DataTexture* icons = Icons()) i->sprite = icons->IconCoin;
    // Places the marker in proportion to its spin count: a NumberWin of half SpinsPerBar lands in
    // the middle of the bar. SetupFreeRewards puts the pointer on the same scale, so both meet
    // when the milestone is reached.
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform()))
        rect->setAnchoredPosition(
            {WidthBar * static_cast<float>(data.NumberWin) / LuckyWheel::SpinsPerBar, 10});
}

// ---------------------------------------------------------------- LuckyWheel

void LuckyWheel::Start() {
    engine::Ref<LuckyWheel> self = this;
    // Returns the listener id for OnDestroy, or a default one when the button is missing;
    // OnDestroy tests the buttons again before it uses the ids.
    auto bind = [&](const engine::Ref<engine::ui::Button>& button, void (LuckyWheel::*fn)()) {
        engine::ui::Button* b = button.get();
        return b ? b->onClick.AddListener([self, fn] {
            if (LuckyWheel* s = self.get()) (s->*fn)();
        })
                 : engine::ListenerId{};
    };
    freeListener_ = bind(btnFreeSpin, &LuckyWheel::OnClickBtnFreeSpin);
    videoListener_ = bind(btnVideoSpin, &LuckyWheel::OnClickBtnVideoSpin);
    closeListener_ = bind(btnClose, &LuckyWheel::OnBackPressed);
    // Measured once here; SetupFreeRewards multiplies the bar's fill by this width to place the
    // pointer.
    if (engine::ui::Image* bar = imgBarProcessWatchVideo.get())
        if (engine::ui::RectTransform* rect = bar->rectTransform()) WidthBar = rect->rect().width;
}

void LuckyWheel::OnDestroy() {
    if (engine::ui::Button* b = btnFreeSpin.get()) b->onClick.RemoveListener(freeListener_);
    if (engine::ui::Button* b = btnVideoSpin.get()) b->onClick.RemoveListener(videoListener_);
    if (engine::ui::Button* b = btnClose.get()) b->onClick.RemoveListener(closeListener_);
}

void LuckyWheel::Reflect(engine::Reflector& r) {
    UICanvas::Reflect(r);
    r.Field("wheel", wheel);
    r.Field("btnFreeSpin", btnFreeSpin);
    r.Field("btnVideoSpin", btnVideoSpin);
    r.Field("btnClose", btnClose);
    r.Field("listItemRewards", listItemRewards);
    r.Field("listItemFreeSpin", listItemFreeSpin);
    r.Field("txtNumberDaily", txtNumberDaily);
    r.Field("rectPointNumberWatchVideoSpin", rectPointNumberWatchVideoSpin);
    r.Field("txtNumberWatchVideo", txtNumberWatchVideo);
    r.Field("imgBarProcessWatchVideo", imgBarProcessWatchVideo);
    r.Field("txtFreeSpin", txtFreeSpin);
    r.Field("objClockFreeSpin", objClockFreeSpin);
    r.Field("txtClockFreeSpin", txtClockFreeSpin);
    r.Field("WidthBar", WidthBar);
}

void LuckyWheel::RegisterMethods(engine::MethodTable& t) {
    UICanvas::RegisterMethods(t);
    t.Add("OnClickBtnFreeSpin", &LuckyWheel::OnClickBtnFreeSpin);
    t.Add("OnClickBtnVideoSpin", &LuckyWheel::OnClickBtnVideoSpin);
    t.Add("OnBackPressed", &LuckyWheel::OnBackPressed);
}

void LuckyWheel::Show(bool _isShown, bool isHideMain) {
    UICanvas::Show(_isShown, isHideMain);
    // Only opening refreshes the screen. Closing leaves a running spin and the countdown alone, so
    // both can go on behind it.
    if (_isShown) Init();
}

void LuckyWheel::OnBackPressed() {
    UICanvas::OnBackPressed();
    PlayButton();
}

// Runs on opening and at the end of a spin, so each step must bear being repeated, also while the
// wheel is still turning.
void LuckyWheel::Init() {
    // Cleared before the wait is worked out again; SetupTimeWaitFreeSpin sets it back only if time
    // remains.
    isCoutdown = false;
    const DataLuckyWheel* data = Wheel();
    if (data) {
        // The shorter list decides, so surplus rewards or surplus slots in the scene are left out.
        size_t n = std::min(data->ListDataRewrds.size(), listItemRewards.size());
        for (size_t i = 0; i < n; ++i)
            if (RewardLuckyWheel* face = listItemRewards[i].get()) face->Init(data->ListDataRewrds[i]);
    }
    PlayerDataManager* player = PlayerDataManager::Instance();
    // A saved free spin alone is not enough: if the screen is closed and reopened during a spin,
    // the button has to stay off until the wheel stops.
    SetInteractable(btnFreeSpin, player && player->GetFreeSpin() && !isRotating_);
    SetupFreeRewards();
    SetupTimeWaitFreeSpin();
    // On the first Init of a new day the daily number of video spins goes back to its full value.
    // The time is saved with it, so later runs that day do not refill what StartRotateWheel has
    // taken off.
    if (player && Helper::CheckNewDay(player->GetTimeLoginSpinVideo())) {
        player->SetNumberWatchDailyVideo(data ? data->NumberSpinDaily : 0);
        player->SetTimeLoginSpinVideo(Helper::FormatDateTime(engine::WallClock::Now()));
    }
}

float LuckyWheel::BarFill(int spins) {
    // A quarter of SpinsPerBar gives 0.25; any count beyond SpinsPerBar stays at 1, so neither the
    // bar nor the pointer runs past the end.
    return std::clamp(static_cast<float>(spins) / SpinsPerBar, 0.f, 1.f);
}

void LuckyWheel::SetupFreeRewards() {
    // The markers come first, and each may open the reward popup; a later one that is also due
    // then finds the popup showing and waits.
    if (const DataLuckyWheel* data = Wheel()) {
        size_t n = std::min(data->ListDataReceiveFrees.size(), listItemFreeSpin.size());
        for (size_t i = 0; i < n; ++i)
            if (ItemFreeReward* marker = listItemFreeSpin[i].get())
                marker->Init(data->ListDataReceiveFrees[i]);
    }
    const int spins = SpinCount();
    if (engine::ui::Text* t = txtNumberWatchVideo.get()) t->setText(std::to_string(spins));
    const float fill = BarFill(spins);
    if (engine::ui::RectTransform* pointer = rectPointNumberWatchVideoSpin.get())
        pointer->setAnchoredPosition({fill * WidthBar, 55});
    if (engine::ui::Image* bar = imgBarProcessWatchVideo.get()) bar->setFillAmount(fill);
}

std::string LuckyWheel::ClockText(float seconds) {
    // Cuts off the fraction and keeps negative values at 0. For 3725 seconds the next line passes
    // 1 hour and 2 minutes; the 5 seconds left over are not shown.
    const int whole = std::max(0, static_cast<int>(seconds));
    return Helper::FormatTimeIgnorSecond(whole / 3600, whole % 3600 / 60, true);
}

void LuckyWheel::WriteClock() {
    if (engine::ui::Text* t = txtClockFreeSpin.get()) t->setText(ClockText(totalTimeReset));
}

void LuckyWheel::SetupTimeWaitFreeSpin() {
    PlayerDataManager* player = PlayerDataManager::Instance();
    // While a free spin is available there is no wait to measure, so the saved time is not even
    // read.
    if (!player || player->GetFreeSpin()) return;
    const std::string saved = player->GetTimeLoginSpinFreeWheel();
    engine::DateTime last;
    if (Helper::ParseDateTime(saved, last)) {
        // What is left is the full wait minus the seconds since the last free spin, both times
        // taken as local seconds. A spin 600 seconds ago leaves FreeSpinWait - 600; a result of 0
        // or less means the wait is over. Working from the saved time also counts the hours when
        // the game was closed.
        totalTimeReset =
            static_cast<float>(FreeSpinWait - (engine::WallClock::NowLocalSeconds() - last.ToLocalSeconds()));
    } else {
        // No readable time of the last free spin: it counts as long past.
        engine::Log::Warning("lucky wheel: the last free spin's time \"", saved,
                             "\" is not a date; the free spin is ready");
        totalTimeReset = 0;
    }
    if (totalTimeReset <= 0) {
        totalTimeReset = 0;
        SetShown(objClockFreeSpin, false);
        SetShown(txtFreeSpin, true);
        if (!isRotating_) SetInteractable(btnVideoSpin, true);
        return;
    }
    // Lets Update go on counting even after the screen is hidden.
    isCoutdown = true;
    WriteClock();
    SetShown(objClockFreeSpin, true);
    SetShown(txtFreeSpin, false);
}

void LuckyWheel::Update() {
    // Ticks while the screen is shown or a wait is running; only a hidden screen with no wait left
    // is skipped.
    if (!IsShow() && !isCoutdown) return;
    // Unscaled time keeps the clock going when the game's time scale is changed or set to zero.
    _time += engine::Time::unscaledDeltaTime();
    if (_time < 1.f) return;
    totalTimeReset -= 1;
    // A shown screen with no wait left also gets here on each tick. That is how the free button
    // comes on when Init found the wait over but the saved free-spin flag still false.
    if (totalTimeReset <= 0) {
        totalTimeReset = 0;
        isCoutdown = false;
        // A running spin keeps the free button off; its end sets it again.
        if (!isRotating_) SetInteractable(btnFreeSpin, true);
        SetShown(objClockFreeSpin, false);
    }
    WriteClock();
    _time = 0;
}

void LuckyWheel::OnClickBtnFreeSpin() {
    if (isRotating_) return;
    PlayButton();
    // The flag and the time are saved before the spin starts, because the Init at its end reads
    // both to work out the new wait.
    if (PlayerDataManager* player = PlayerDataManager::Instance()) {
        player->SetFreeSpin(false);
        player->SetTimeLoginSpinFreeWheel(Helper::FormatDateTime(engine::WallClock::Now()));
    }
    StartRotateWheel(true);
    // Starts the full wait at once, without waiting for the wheel to stop. The Init after the spin
    // replaces this value with one computed from the saved time.
    isCoutdown = true;
    totalTimeReset = static_cast<float>(FreeSpinWait);
    if (NotificationManager* noti = NotificationManager::Instance()) noti->SendNotiLuckyWheel();
}

void LuckyWheel::OnClickBtnVideoSpin() {
    if (isRotating_) return;
    PlayButton();
    if (WaitingCanvas* waiting = WaitingCanvas::Instance()) waiting->Show("", nullptr, 15);
    ActionWatchVideo();
}

void LuckyWheel::ActionWatchVideo() {
    engine::Ref<LuckyWheel> self = this;
    // The answer may come much later, so the callback holds a Ref and does nothing once the wheel
    // is gone.
    RetryingVideoRequest::Start(*this, AdPlacement::video_reward_lucky_wheel, [self](int x) {
        if (LuckyWheel* s = self.get()) s->OnRewardVideo(x);
    });
}

void LuckyWheel::OnRewardVideo(int x) {
    if (x > 0 || IsShow()) StartRotateWheel(false);
}

float LuckyWheel::CalculateAngle(int indexPrize) {
    // Each piece spans 45 degrees, and the full turns are added in the same negative direction.
    // Index 3 gives -135, less 360 for each of the NUMBER_ROTATE_AROUND turns.
    return -45.f * static_cast<float>(indexPrize) - NUMBER_ROTATE_AROUND * 360.f;
}

void LuckyWheel::StartRotateWheel(bool isFree) {
    // The button handlers test this too, but a video reward can arrive after a free spin was
    // started. It must not replace slotWheel in the middle of a turn, and it leaves the counters
    // alone.
    if (isRotating_) {
        engine::Log::Info("lucky wheel: a spin runs already; no second spin");
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundSpin();
    SetInteractable(btnFreeSpin, false);
    SetInteractable(btnVideoSpin, false);
    const DataLuckyWheel* data = Wheel();
    // The prize is settled here, before the wheel moves; the animation only shows it. Without the
    // wheel's data the slot is 0, and OnCompleteRotate pays nothing.
    slotWheel = data ? data->GetIdLuckyWheel() : 0;
    // The index is counted back from NUMBER_PIECE_OF_WHEEL, so a higher slot number means a
    // shorter turn: slot 1 stops 45 degrees before slot 0 would.
    angleTarget = {0, 0, CalculateAngle(NUMBER_PIECE_OF_WHEEL - slotWheel)};
    // Must be set before the turn starts. Without a wheel transform OnCompleteRotate runs straight
    // from here and clears it; set afterwards, it would stay true and block all later spins.
    isRotating_ = true;
    engine::Ref<LuckyWheel> self = this;
    if (engine::Transform* t = wheel.get()) {
        engine::tween::LocalRotate(t, angleTarget, TIME_ROTATE, engine::tween::RotateMode::FastBeyond360)
            .SetEase(engine::tween::Ease::InOutCubic)
            .OnComplete([self] {
                if (LuckyWheel* s = self.get()) s->OnCompleteRotate();
            });
    } else {
        // With nothing to animate the prize is paid at once, so a spin is not lost and the buttons
        // do not stay off.
        OnCompleteRotate();
    }
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (!player) return;
    // Only a video spin uses up the daily number, which stops at 0.
    if (!isFree) player->SetNumberWatchDailyVideo(std::max(0, player->GetNumberWatchDailyVideo() - 1));
    // Free and video spins both count toward the milestones. With an animated wheel this is saved
    // long before the turn ends, so the closing Init already sees the new count.
    player->SetNumberWatchVideoSpin(player->GetNumberWatchVideoSpin() + 1);
}

void LuckyWheel::OnCompleteRotate() {
    // Cleared before the Init below, which would otherwise keep the free button off.
    isRotating_ = false;
    SetInteractable(btnVideoSpin, true);
    const DataLuckyWheel* data = Wheel();
    // The slot must lie within the reward list; an index outside it pays nothing, but the screen
    // is still refreshed.
    if (data && slotWheel >= 0 && slotWheel < static_cast<int>(data->ListDataRewrds.size())) {
        const DataRewardLuckyWheel& slot = data->ListDataRewrds[static_cast<size_t>(slotWheel)];
        TypeEquipment kind{};
        if (slot.Type == TypeGift::GOLD) {
            rewardpayout::AddGold(slot.Amount, "lucky_wheel");
            PlayReward();
        } else if (ItemKind(slot.Type, kind)) {
            // Ownership is looked up now and not when the slot was picked, so an item gained
            // during the turn is paid as gold.
            if (Owned(kind, slot.IdType)) {
                rewardpayout::AddGold(slot.NumberCoinReplace, "lucky_wheel");
                PlayReward();
            } else {
                RewardEndGame reward;
                reward.Type = kind;
                reward.Id = slot.IdType;
                // The popup is opened before the item is marked as owned. The unlock does not
                // depend on it: without a controller the item is still given.
                if (UiController* ui = rewardpayout::Ui())
                    ui->OpenPopupReward(reward, TypeDialogReward::LUCKY_WHEEL);
                if (PlayerDataManager* player = PlayerDataManager::Instance())
                    player->SetUnlockSkin(kind, slot.IdType);
            }
        }
    }
    // Runs after the payout, so an item just won is drawn as its replacement coin. A milestone
    // reached by this spin is given here too, unless the popup of the prize is showing.
    Init();
}
