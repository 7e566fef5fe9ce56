/*
 * Runs the vision booster from button press to level end, and the hand that hints at it. Apply
 * requests the video, its callback reaches OnRewarded, and ShowEnemies takes hold of the
 * see-through view. The LevelEnded listener added in Start calls HideEnemies, which releases it.
 */
#include "world/VisionButton.h"

#include "core/hub/EventBroker.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "services/AdPlacement.h"
#include "world/BoosterVideo.h"
#include "world/SeeThroughView.h"

void VisionButton::Start() {
    // A key that was never saved reads as 0, so the hint stays on until OnRewarded stores 1; this
    // replaces any value set in content.
    showSuggestion = engine::PlayerPrefs::GetInt(SuggestionKey, 0) == 0;
    if (IGame* gm = IGame::Instance())
        gm->LevelEnded().AddListener(this, [this](LevelResult) { HideEnemies(); });
}

void VisionButton::OnDestroy() {
    if (IGame* gm = IGame::Instance()) gm->LevelEnded().RemoveListeners(this);
}

void VisionButton::OnEnable() {
    if (suggestHand) suggestHand->SetActive(false);
    current_time = FirstHandStart;
}

void VisionButton::Update() {
    if (!showSuggestion || !suggestHand) return;
    current_time += engine::Time::deltaTime();
    if (current_time > HandInterval) {
        suggestHand->SetActive(true);
        // Subtracting the interval keeps the remainder: 45.02 becomes 0.02, so the following hands
        // stay 45 s apart.
        current_time -= HandInterval;
    }
}

void VisionButton::Apply() {
    if (IsVisionActive) return;
    // The video's answer comes later, when the button may no longer exist, so the callback tests
    // the Ref first.
    engine::Ref<VisionButton> self = this;
    BoosterVideo::Request(this, TovaskTeam::Sdk::Services::Ads::AdPlacement::video_vision, [self] {
        if (self) self->OnRewarded();
    });
}

void VisionButton::OnRewarded() {
    // Without a player nothing is granted, and the hint is not marked as used.
    if (!BoosterVideo::PlayerOrLog("vision booster")) return;
    ShowEnemies();
    if (resetShowAd) ILevel::Instance()->ResetTimeShowAd();
    engine::PlayerPrefs::SetInt(SuggestionKey, 1);
    showSuggestion = false;
    if (suggestHand) suggestHand->SetActive(false);
    // The button hides itself, but its LevelEnded listener is removed only in OnDestroy, so the
    // level's end still switches the vision off.
    gameObject()->SetActive(false);
}

void VisionButton::ShowEnemies() {
    IsVisionActive = true;
    SeeThroughView::Hold(SeeThroughView::Holder::VisionBooster, this, eyeAsset.get());
    if (auto* broker = EventBroker::Instance()) broker->EmitShowEnemy();
}

void VisionButton::HideEnemies() {
    StopAllCoroutines();
    IsVisionActive = false;
    SeeThroughView::Release(SeeThroughView::Holder::VisionBooster, defaultAsset.get());
    if (auto* broker = EventBroker::Instance()) broker->EmitHideEnemy();
}

void VisionButton::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("defaultAsset", defaultAsset);
    r.Field("eyeAsset", eyeAsset);
    r.Field("suggestHand", suggestHand);
    r.Field("resetShowAd", resetShowAd);
    r.Field("showSuggestion", showSuggestion);
    r.Field("current_time", current_time);
}

void VisionButton::RegisterMethods(engine::MethodTable& t) {
    t.Add("Apply", &VisionButton::Apply);
}
