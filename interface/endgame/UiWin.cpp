/*
 * Pays out the gold of a won level and moves on to the next one. Init must run for each win: it
 * stores the gold, clears the paid mark and starts the multiplier bar. From there either the
 * collect button pays the plain gold, or a finished video pays it times the bar's value; both set
 * paid_ and end in CloseAndLoadLevel. Videos are answered later through a callback, so each
 * request remembers the opening it was made in.
 */
#include "interface/endgame/UiWin.h"
#include "core/ui/ScreenParts.h"

#include "core/data/Profile.h"
#include "core/helpers/DisplayedLevel.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "core/hub/Yielders.h"
#include "core/sound/SoundManager.h"
#include "core/ui/PopupDialogCanvas.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "interface/UiController.h"
#include "interface/lobby/PopupRateGame.h"
#include "services/AdManager.h"

namespace {
using screenparts::ButtonSound;
using screenparts::SetShown;
using TovaskTeam::Sdk::Services::Ads::AdManager;
using TovaskTeam::Sdk::Services::Ads::RewardAdStatus;

void RewardSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReward();
}
void AddGold(int amount, std::string_view label) {
    IGame* gm = IGame::Instance();
    // Gold is paid only into the game manager's profile here. Without one the amount is logged and
    // dropped, and the screen carries on.
    if (gm && gm->GetProfile())
        gm->GetProfile()->AddGold(amount, label);
    else
        engine::Log::Warning("UiWin: no profile; ", amount, " gold not added");
}
// The top bar's gold counter over the win screen, so the player sees the gold come in.
void ShowGoldCounter() {
    IGame* gm = IGame::Instance();
    ::UiController* ui = gm ? ::UiController::Current() : nullptr;
    engine::GameObject* coin = ui ? ui->UICoin.get() : nullptr;
    if (!coin) return;
    coin->SetActive(true);
    // Siblings later in the order are drawn on top, which brings the counter in front of the win
    // screen.
    coin->transform()->SetAsLastSibling();
}
void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool on) {
    if (engine::ui::Button* b = button.get()) b->setInteractable(on);
}
}  // namespace

void UiWin::Start() {
    engine::Ref<UiWin> self = this;
    if (engine::ui::Button* b = btnCollectGold.get())
        collectListener_ = b->onClick.AddListener([self] {
            if (UiWin* w = self.get()) w->OnClickBtnNoThank();
        });
    if (engine::ui::Button* b = btnX3Coin.get())
        videoListener_ = b->onClick.AddListener([self] {
            if (UiWin* w = self.get()) w->OnClickBtnX3Coin();
        });
}

void UiWin::OnDestroy() {
    if (engine::ui::Button* b = btnCollectGold.get()) b->onClick.RemoveListener(collectListener_);
    if (engine::ui::Button* b = btnX3Coin.get()) b->onClick.RemoveListener(videoListener_);
}

void UiWin::Reflect(engine::Reflector& r) {
    UICanvas::Reflect(r);
    r.Field("btnCollectGold", btnCollectGold);
    r.Field("txtCoin", txtCoin);
    r.Field("btnX3Coin", btnX3Coin);
    r.Field("forceBar", forceBar);
    r.Field("txtValue", txtValue);
    r.Field("txtCoinBonus", txtCoinBonus);
    r.Field("objFx", objFx);
    r.Field("iconRewardBg", iconRewardBg);
    r.Field("iconReward", iconReward);
    r.Field("imgProcessReward", imgProcessReward);
    r.Field("txtProcessReward", txtProcessReward);
    r.Field("txtCoinReward", txtCoinReward);
    r.Field("dataRewards", dataRewards);
}

void UiWin::RegisterMethods(engine::MethodTable& t) {
    UICanvas::RegisterMethods(t);
    t.Add("OnClickBtnNoThank", &UiWin::OnClickBtnNoThank);
    t.Add("OnClickBtnX3Coin", &UiWin::OnClickBtnX3Coin);
}

void UiWin::Init(int gold) {
    // A new number makes callbacks from earlier openings recognizable. It has to change together
    // with paid_, or an old video could pay into the win that starts here.
    ++opening_;
    paid_ = false;
    _gold = gold;
    // The level just won: the record has already moved on to the next one.
    ILevel* level = ILevel::Instance();
    // This factor feeds the fixed bonus text and serves as the multiplier when there is no bar.
    // With 50 gold, a special level shows "+250" and a normal one "+150".
    ratioBonus = level && level->IsSpecialLevel() ? 5 : 3;
    if (engine::GameObject* fx = objFx.get()) fx->SetActive(false);
    if (engine::ui::Text* t = txtCoin.get()) t->setText("COLLECT " + std::to_string(gold));
    if (engine::ui::Text* t = txtCoinBonus.get()) t->setText("+" + std::to_string(gold * ratioBonus));
    SetShown(btnX3Coin, true);
    SetInteractable(btnX3Coin, true);
    SetInteractable(btnCollectGold, true);
    if (ForceBar* bar = forceBar.get()) bar->StartRunning();
    // Called directly so the multiplied amount already fits the new gold, without waiting for the
    // next frame.
    LateUpdate();

    int displayLevel = DisplayedLevel::Get();
    // The key is still 0 after the first of the two levels, so a player who has not set it
    // elsewhere is asked again on the last one. The last one sets it to 1, and this prompt doesn't
    // return.
    if (engine::PlayerPrefs::GetInt(PopupRateGame::ShowRateKey, 0) == 0 &&
        (displayLevel == RateLevelFirst || displayLevel == RateLevelLast)) {
        if (isActiveAndEnabled()) StartCoroutine(ShowRateLater());
        if (displayLevel == RateLevelLast) engine::PlayerPrefs::SetInt(PopupRateGame::ShowRateKey, 1);
    }
    // Coroutines are started only on an active component, so on an inactive screen the effect
    // stays hidden.
    if (isActiveAndEnabled()) StartCoroutine(ShowFxLater());
}

void UiWin::LateUpdate() {
    ForceBar* bar = forceBar.get();
    engine::ui::Text* value = txtValue.get();
    // With 50 gold and the bar on 4, the text reads "+200". It follows the bar each frame, and
    // stands still once the bar is stopped.
    if (bar && value) value->setText("+" + std::to_string(bar->GetValue() * _gold));
}

engine::Routine UiWin::ShowRateLater() {
    co_await Yielders::Get(Delay);
    if (PopupRateGame* popup = PopupRateGame::Instance()) popup->Show();
}

engine::Routine UiWin::ShowFxLater() {
    co_await Yielders::Get(Delay);
    if (engine::GameObject* fx = objFx.get()) fx->SetActive(true);
}

engine::Routine UiWin::CloseAndLoadLevel() {
    // The pause leaves time to see the counter and hear the sound. The screen closes before the
    // load begins.
    co_await Yielders::Get(Delay);
    OnBackPressed();
    if (IGame* gm = IGame::Instance()) gm->LoadLevel();
}

void UiWin::OnClickBtnNoThank() {
    if (paid_) return;
    // Set before anything is paid, so a second press or a video answer that arrives during the
    // closing delay finds the win already settled.
    paid_ = true;
    ShowGoldCounter();
    AddGold(_gold, "end_game");
    SetInteractable(btnCollectGold, false);
    // One win pays once: the video can no longer be asked for, nor pay if it was.
    SetInteractable(btnX3Coin, false);
    SetShown(btnX3Coin, false);
    RewardSound();
    if (isActiveAndEnabled()) StartCoroutine(CloseAndLoadLevel());
}

void UiWin::OnClickBtnX3Coin() {
    if (paid_) return;
    // Freezes the multiplier at the moment of the press. OnRewardVideo reads the bar only when the
    // video has paid, so a bar still moving would give another value than the one chosen.
    if (ForceBar* bar = forceBar.get()) bar->StopRunning();
    RewardAdStatus status = RewardAdStatus::NoVideoNoInterstitialReward;
    if (AdManager* ads = AdManager::Instance()) {
        engine::Ref<UiWin> self = this;
        // Captured by value: the callback compares the number from the time of the request with
        // the current one. A video asked for in opening 3 that answers in opening 4 pays nothing.
        int opening = opening_;
        status = ads->ShowAdsReward(
            [self, opening](int x) {
                UiWin* win = self.get();
                if (!win) return;
                if (win->opening_ != opening) {
                    engine::Log::Info("UiWin: a video reward of an earlier win pays nothing");
                    return;
                }
                win->OnRewardVideo(x);
            },
            PlacementX3, true);
    }
    AdManager::ShowStatusMessage(status);
    ButtonSound();
}

void UiWin::OnRewardVideo(int x) {
    if (!(x > 0 || IsShow())) return;
    // Happens when the player presses collect while a video request is still open.
    if (paid_) {
        engine::Log::Info("UiWin: this win has paid already; the video reward pays nothing");
        return;
    }
    paid_ = true;
    SetShown(btnX3Coin, false);
    SetInteractable(btnCollectGold, false);
    // With 50 gold and the bar stopped on 4, 200 is paid. Without a bar the factor chosen in Init
    // applies.
    int value = forceBar ? forceBar->GetValue() : ratioBonus;
    ratioBonus = value;
    ShowGoldCounter();
    AddGold(value * _gold, "video_reward_end_game");
    RewardSound();
    if (isActiveAndEnabled()) StartCoroutine(CloseAndLoadLevel());
}
