/*
 * Keeps the clock and the immunity claim of a granted effect, pays collected gold into the
 * profile, and picks the class for each resource kind. Construction records the game time and the
 * character before a subclass constructor body runs. Availability is worked out from the clock on
 * each query; no timer ends an effect here, so the collector has to drop expired ones when it
 * looks.
 */
#include "world/CollectibleResourceProcessor.h"

#include <cmath>

#include "characters/Character.h"
#include "core/data/Profile.h"
#include "core/hub/IGame.h"
#include "engine/time/Time.h"
#include "world/Collector.h"
#include "world/InvisibleResourceProcessor.h"
#include "world/ShieldProcessor.h"
#include "world/StealthResourseProcessor.h"

CollectibleResourceProcessor::CollectibleResourceProcessor(const CollectibleResource& resource,
                                                           ::Collector* collector)
    : collector(collector),
      resource(resource),
      timeCollected(engine::Time::time()),
      owner(collector ? collector->Character() : nullptr) {}

CollectibleResourceProcessor::~CollectibleResourceProcessor() {
    // Only the claim is given back here, Clear is not called; without this CanDie would keep a
    // claim from an effect that no longer exists.
    HoldImmunity(false);
}

void CollectibleResourceProcessor::HoldImmunity(bool hold) {
    if (hold == holdsImmunity) return;
    holdsImmunity = hold;
    ::Character* character = owner.get();
    if (!character) return;
    if (hold)
        character->CanDie.AddClaim();
    else
        character->CanDie.RemoveClaim();
}

bool CollectibleResourceProcessor::IsAvailable() const {
    // Tested first because a negative duration would fail the comparison below. A duration of 5
    // granted at time 10 is available up to and including 15.
    if (resource.effectiveTime < 0) return true;
    return engine::Time::time() - timeCollected <= resource.effectiveTime;
}

std::optional<CollectibleResource> CollectibleResourceProcessor::GetResource() const {
    if (IsAvailable()) return resource;
    return std::nullopt;
}

PlayerResourceProcessor::PlayerResourceProcessor(const CollectibleResource& resource, ::Collector* collector)
    : CollectibleResourceProcessor(resource, collector) {
    if (resource.collectibleType != CollectibleType::Gold) return;
    ::Character* character = collector ? collector->Character() : nullptr;
    // A bot's gold skips the profile, yet its processor still goes on the collector's stack and
    // counts in GetResource.
    if (!character || !character->IsPlayer()) return;
    IGame* gm = IGame::Instance();
    if (!gm || !gm->GetProfile()) return;
    // nearbyint rounds halves to the even neighbour under the default rounding mode.
    gm->GetProfile()->AddGold(static_cast<int>(std::nearbyint(resource.amount)), "Collectible");
}

std::unique_ptr<CollectibleResourceProcessor> CollectibleResourceProcessorFactory::GetProcessor(
    const CollectibleResource& resource, ::Collector* collector) {
    switch (resource.collectibleType) {
        case CollectibleType::Gold:
        case CollectibleType::Key:
        case CollectibleType::Letter:
            return std::make_unique<PlayerResourceProcessor>(resource, collector);
        case CollectibleType::Invisible:
            return std::make_unique<InvisibleResourceProcessor>(resource, collector);
        case CollectibleType::Shield:
            return std::make_unique<ShieldProcessor>(resource, collector);
        case CollectibleType::Stealth:
            return std::make_unique<StealthResourseProcessor>(resource, collector);
        // The remaining kinds start nothing; being on the stack is enough for their amount to
        // count.
        default:
            return std::make_unique<CollectibleResourceProcessor>(resource, collector);
    }
}
