/*
 * Grants the boost as a collectible resource through the player's collector, the same object that
 * handles resources, rather than changing the character's speed here.
 */
#include "world/SpeedButton.h"

#include <limits>

#include "characters/Character.h"
#include "core/hub/ILevel.h"
#include "engine/scene/GameObject.h"
#include "services/AdPlacement.h"
#include "world/BoosterVideo.h"
#include "world/CollectibleResource.h"
#include "world/Collector.h"

void SpeedButton::Apply() {
    engine::Ref<SpeedButton> self = this;
    BoosterVideo::Request(this, TovaskTeam::Sdk::Services::Ads::AdPlacement::video_speed, [self] {
        if (self) self->OnRewarded();
    });
}

void SpeedButton::OnRewarded() {
    Character* player = BoosterVideo::PlayerOrLog("speed booster");
    Collector* collector = player ? Collector::Of(*player) : nullptr;
    // Without a player or a collector nothing is granted and the button stays visible.
    if (!collector) return;
    // The infinite value is what makes the boost last; a finite one would give it an end.
    collector->AddResource(
        CollectibleResource(CollectibleType::Speed, 1, std::numeric_limits<float>::infinity(), 1));
    if (resetShowAd) ILevel::Instance()->ResetTimeShowAd();
    gameObject()->SetActive(false);
}

void SpeedButton::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("resetShowAd", resetShowAd);
}

void SpeedButton::RegisterMethods(engine::MethodTable& t) {
    t.Add("Apply", &SpeedButton::Apply);
}
