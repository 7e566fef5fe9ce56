/*
 * Apply starts a video request and returns; the reward arrives later through a callback that runs
 * OnRewarded, which gives the player's collector its two resources and hides the button.
 */
#include "world/InvisibleButton.h"

#include <limits>

#include "characters/Character.h"
#include "core/hub/ILevel.h"
#include "engine/scene/GameObject.h"
#include "services/AdPlacement.h"
#include "world/BoosterVideo.h"
#include "world/CollectibleResource.h"
#include "world/Collector.h"

void InvisibleButton::Apply() {
    // The callback holds a Ref and tests it, because the button can be gone by the time the video
    // ends.
    engine::Ref<InvisibleButton> self = this;
    BoosterVideo::Request(this, TovaskTeam::Sdk::Services::Ads::AdPlacement::video_invisible, [self] {
        if (self) self->OnRewarded();
    });
}

void InvisibleButton::OnRewarded() {
    Character* player = BoosterVideo::PlayerOrLog("invisibility booster");
    Collector* collector = player ? Collector::Of(*player) : nullptr;
    // Leaving here skips the clock reset and the hiding too, so a reward that found no collector
    // keeps the button on screen.
    if (!collector) return;
    constexpr float forever = std::numeric_limits<float>::infinity();
    collector->AddResource(CollectibleResource(CollectibleType::Invisible, 1, forever, 1));
    collector->AddResource(CollectibleResource(CollectibleType::ReduceDetectRange, forever, -1, 1));
    if (resetShowAd) ILevel::Instance()->ResetTimeShowAd();
    gameObject()->SetActive(false);
}

void InvisibleButton::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("resetShowAd", resetShowAd);
}

void InvisibleButton::RegisterMethods(engine::MethodTable& t) {
    t.Add("Apply", &InvisibleButton::Apply);
}
