/*
 * Sends a click through a video request and turns the reward into one broadcast event.
 */
#include "world/QuestTimeButton.h"

#include "core/hub/EventBroker.h"
#include "services/AdPlacement.h"
#include "world/BoosterVideo.h"

void QuestTimeButton::Apply() {
    engine::Ref<QuestTimeButton> self = this;
    BoosterVideo::Request(this, TovaskTeam::Sdk::Services::Ads::AdPlacement::video_quest_time, [self] {
        // The reference reads as null once the button is destroyed, so a reward that arrives later
        // is dropped.
        if (self) self->OnRewarded();
    });
}

void QuestTimeButton::OnRewarded() {
    if (auto* broker = EventBroker::Instance()) broker->EmitExtendQuestTime();
}

void QuestTimeButton::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("resetTimeShowAd", resetTimeShowAd);
}

void QuestTimeButton::RegisterMethods(engine::MethodTable& t) {
    t.Add("Apply", &QuestTimeButton::Apply);
}
