/*
 * Drives the choice between reviving and retrying after a lost level. Show resets the screen and
 * starts the timed bar, whose end hides the revive button. A revive press goes through an
 * advertisement, or straight to OnReward on displayed level 1, and OnReward starts the short
 * coroutine that revives and closes. The reviving_ flag ties these steps together: Show clears it
 * and OnReward sets it.
 */
#include "interface/endgame/UiLose.h"
#include "core/ui/ScreenParts.h"

#include "core/helpers/DisplayedLevel.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "core/hub/Yielders.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UiTweens.h"
#include "services/AdManager.h"

namespace {
using screenparts::ButtonSound;
using screenparts::SetShown;
using TovaskTeam::Sdk::Services::Ads::AdManager;
using TovaskTeam::Sdk::Services::Ads::RewardAdStatus;

}  // namespace

void UiLose::Start() {
    // The listeners hold this handle and test it before use, so a press never works on a screen
    // that is gone.
    engine::Ref<UiLose> self = this;
    if (engine::ui::Button* b = btnRetry.get())
        retryListener_ = b->onClick.AddListener([self] {
            if (UiLose* s = self.get()) s->OnClickBtnRetry();
        });
    if (engine::ui::Button* b = btnRevive.get())
        reviveListener_ = b->onClick.AddListener([self] {
            if (UiLose* s = self.get()) s->OnClickBtnRevive();
        });
}

void UiLose::OnDestroy() {
    // The ids saved in Start remove exactly these listeners and leave others on the same buttons
    // alone.
    if (engine::ui::Button* b = btnRetry.get()) b->onClick.RemoveListener(retryListener_);
    if (engine::ui::Button* b = btnRevive.get()) b->onClick.RemoveListener(reviveListener_);
    tween.Kill();
}

void UiLose::Reflect(engine::Reflector& r) {
    UICanvas::Reflect(r);
    r.Field("btnRetry", btnRetry);
    r.Field("btnRevive", btnRevive);
    r.Field("imgSkipLevelBg", imgSkipLevelBg);
    r.Field("imgVideo", imgVideo);
}

void UiLose::RegisterMethods(engine::MethodTable& t) {
    UICanvas::RegisterMethods(t);
    t.Add("OnClickBtnRetry", &UiLose::OnClickBtnRetry);
    t.Add("OnClickBtnRevive", &UiLose::OnClickBtnRevive);
}

void UiLose::Show(bool _isShown, bool isHideMain) {
    UICanvas::Show(_isShown, isHideMain);
    // IsShow is asked again after the base call, so nothing is prepared if the base did not open
    // the screen.
    if (!_isShown || !IsShow()) return;
    // A bar left running from the previous showing would reach its end during this one and hide
    // the revive button too early.
    tween.Kill(false);
    reviving_ = false;
    SetShown(btnRevive, true);
    engine::ui::Image* bar = imgSkipLevelBg.get();
    // Besides the look, this matters for the press: OnClickBtnRevive refuses while the fill is 1,
    // the value a finished bar leaves behind.
    if (bar) bar->setFillAmount(0);
    // Returns before the tween starts, so on this level the revive offer has no time limit.
    if (DisplayedLevel::Get() == 1) {
        SetShown(imgVideo, false);
        SetShown(btnRetry, false);
        return;
    }
    SetShown(btnRetry, true);
    SetShown(imgVideo, true);
    if (!bar) return;
    engine::Ref<UiLose> self = this;
    tween = engine::ui::FillAmount(bar, 1.f, ReviveBarSeconds)
                .SetEase(engine::tween::Ease::Linear)
                .OnComplete([self] {
                    if (UiLose* s = self.get()) SetShown(s->btnRevive, false);
                });
}

void UiLose::OnClickBtnRetry() {
    OnBackPressed();
    if (IGame* gm = IGame::Instance()) gm->LoadLevel();
    ButtonSound();
}

void UiLose::OnClickBtnRevive() {
    ButtonSound();
    engine::ui::Image* bar = imgSkipLevelBg.get();
    // The tween ends on exactly 1, so this comparison means the time is up. It also stops a press
    // that arrives as the button is being hidden.
    if (bar && bar->fillAmount() == 1.f) return;
    if (reviving_) return;
    if (DisplayedLevel::Get() == 1) {
        OnReward(1);
        return;
    }
    // Stays in force when there is no advertisement manager, so the player still gets a message.
    RewardAdStatus status = RewardAdStatus::NoVideoNoInterstitialReward;
    if (AdManager* ads = AdManager::Instance()) {
        engine::Ref<UiLose> self = this;
        status = ads->ShowAdsReward(
            [self](int x) {
                if (UiLose* s = self.get()) s->OnReward(x);
            },
            PlacementRevive, true);
    }
    AdManager::ShowStatusMessage(status);
}

void UiLose::OnReward(int x) {
    if (!(x > 0 || IsShow())) return;
    // Once per showing: a second tap (or a second payout) inside the 0.2 s would revive twice.
    if (reviving_) return;
    reviving_ = true;
    if (ILevel* level = ILevel::Instance()) level->ResetTimeShowAd();
    // The answer to a video can come after the screen has closed, and the coroutine needs an
    // active component to run on.
    if (!isActiveAndEnabled()) {
        engine::Log::Info("UiLose: the lose screen is closed; no revive");
        return;
    }
    StartCoroutine(ReviveLater());
}

engine::Routine UiLose::ReviveLater() {
    // The screen stays up during the wait, with reviving_ already set, so further presses do
    // nothing. The game is revived first and the screen closes after it.
    co_await Yielders::Get(ReviveDelay);
    if (IGame* gm = IGame::Instance()) gm->Revive();
    OnBackPressed();
}
