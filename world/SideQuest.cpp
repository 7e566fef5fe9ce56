/*
 * Holds the steps that quests share: a derived quest calls the base Init and CompleteQuest from
 * its overrides and adds its own text and events. The base methods emit no completion event, so a
 * quest that should open the way must emit it itself.
 */
#include "world/SideQuest.h"

#include "core/data/PlayerDataManager.h"
#include "core/hub/EventBroker.h"
#include "core/sound/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/AdManager.h"

void SideQuest::Start() {
    if (btnSkip) skipListener = btnSkip->onClick.AddListener([this] { OnCliccBtnSkip(); });
}

void SideQuest::OnDestroy() {
    if (btnSkip && skipListener) btnSkip->onClick.RemoveListener(skipListener);
    // With the id cleared, a repeated call skips the removal.
    skipListener = {};
}

void SideQuest::SetSkipButtonActive(bool active) {
    if (btnSkip) btnSkip->gameObject()->SetActive(active);
}

// The message is held as a bare pointer until the delay ends, so pass a string that lives that
// long, such as the constants of the class.
void SideQuest::ShowTextLater(engine::ui::Text* text, float seconds, const char* message) {
    engine::Ref<engine::ui::Text> target = text;
    engine::tween::DelayedCall(
        seconds,
        [target, message] {
            if (engine::ui::Text* t = target.get()) t->setText(message);
        },
        false, this);
}

void SideQuest::Init() {
    gameObject()->SetActive(true);
    SetSkipButtonActive(true);
}

void SideQuest::CompleteQuest() {
    SetSkipButtonActive(false);
    if (auto* data = PlayerDataManager::Instance()) data->ClearLastQuest();
    if (auto* sound = SoundManager::Instance()) sound->PlayMissionSucessSound();
}

void SideQuest::OnCliccBtnSkip() {
    using TovaskTeam::Sdk::Services::Ads::AdManager;
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        engine::Log::Warning("skip quest: no advertisement layer; the quest is not skipped");
        return;
    }
    engine::Ref<SideQuest> self = this;
    auto status = ads->ShowAdsReward(
        [self](int) {
            // CompleteQuest is virtual, so a skipped quest ends through the same override as a
            // finished one.
            if (SideQuest* quest = self.get()) quest->CompleteQuest();
        },
        SkipPlacement, true);
    AdManager::ShowStatusMessage(status);
}

void SideQuest::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("btnSkip", btnSkip);
}

void NoQuest::Init() {
    SideQuest::Init();
    // The base Init has just shown the skip button, so hiding it has to come after that call.
    SetSkipButtonActive(false);
    if (auto* broker = EventBroker::Instance()) broker->EmitSideQuestCompleteEvent();
    // The manager saves the index before it calls Init, so this clearing has the last word.
    if (auto* data = PlayerDataManager::Instance()) data->ClearLastQuest();
}
