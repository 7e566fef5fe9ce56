/*
 * Keeps the lobby's gift button in step with the gift timer and turns a press into a coin reward.
 * Update asks dailyGift each frame and switches the button, glow, text and pulse between the ready
 * and the waiting look. OnClickBtnReward uses the same object, so opening a gift there lets the
 * next Update show the countdown. The gold is not added here but passed to the reward popup.
 */
#include "interface/lobby/DailyGiftUI.h"

#include "core/hub/IGame.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "interface/UiController.h"

void DailyGiftUI::Start() {
    dailyGift = DailyGift::Instance();
    engine::Ref<DailyGiftUI> self = this;
    if (engine::ui::Button* b = btnReward.get())
        listener_ = b->onClick.AddListener([self] {
            if (DailyGiftUI* s = self.get()) s->OnClickBtnReward();
        });
}

void DailyGiftUI::OnDestroy() {
    if (engine::ui::Button* b = btnReward.get()) b->onClick.RemoveListener(listener_);
}

void DailyGiftUI::Update() {
    engine::ui::Button* button = btnReward.get();
    engine::ui::TweenAnimation* pulse = scaleAnim.get();
    if (dailyGift.IsAvailable()) {
        // The glow is switched on only when the button changes from disabled to enabled, not on
        // each frame. The interactable flag thus serves as the memory of which look is shown.
        if (button && !button->interactable()) {
            button->setInteractable(true);
            if (engine::GameObject* g = glow.get()) g->SetActive(true);
        }
        if (engine::ui::Text* t = timer.get()) t->setText(std::string(FreeText));
        // Checked each frame while a gift is ready, so a pulse that was paused or has ended starts
        // again.
        if (pulse && !pulse->IsPlaying()) pulse->Play();
        return;
    }
    UpdateTime();
    if (button) {
        button->setInteractable(false);
        // The pulse can be paused at any size, so the scale is put back to 1 for the waiting look.
        button->transform()->setLocalScale(engine::Vec3(1));
    }
    if (engine::GameObject* g = glow.get()) g->SetActive(false);
    if (pulse && pulse->IsPlaying()) pulse->Pause();
}

void DailyGiftUI::UpdateTime() {
    if (engine::ui::Text* t = timer.get()) t->setText(DailyGift::FormatCountdown(dailyGift.TimeToNextOpen()));
}

void DailyGiftUI::OnClickBtnReward() {
    // The button is greyed while no gift is ready; a press that still gets through takes none.
    if (!dailyGift.IsAvailable()) return;
    // Opened before the reward is built, so the gift is used up even if the popup is never
    // collected.
    dailyGift.Open();
    RewardEndGame reward;
    reward.Type = TypeEquipment::COIN;
    reward.Id = 0;
    // The upper bound is exclusive, hence the + 1: Range(200, 500) gives 200 to 499.
    reward.NumberCoinReplace = engine::Random::Range(GoldMin, GoldMax + 1);
    engine::Log::Info("DailyGiftUI: gift ", dailyGift.OpenTime, " of the cycle: ", reward.NumberCoinReplace,
                      " gold");
    // The controller is asked for only while a game manager exists. LUCKY_WHEEL makes the popup
    // treat the gift like a wheel prize rather than an end-of-match reward.
    if (IGame::Instance())
        if (UiController* ui = UiController::Current())
            ui->OpenPopupReward(reward, TypeDialogReward::LUCKY_WHEEL);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

void DailyGiftUI::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("btnReward", btnReward);
    r.Field("timer", timer);
    r.Field("glow", glow);
    r.Field("scaleAnim", scaleAnim);
}

void DailyGiftUI::RegisterMethods(engine::MethodTable& t) {
    t.Add("OnClickBtnReward", &DailyGiftUI::OnClickBtnReward);
}
