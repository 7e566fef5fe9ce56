#include "world/CollectibleResourceProcessor.h"

#include <cmath>

#include "characters/Character.h"
#include "core/data/Profile.h"
#include "core/hub/IGame.h"
#include "engine/time/Time.h"
#include "world/Collector.h"

CollectibleResourceProcessor::CollectibleResourceProcessor(const CollectibleResource& resource,
                                                           ::Collector* collector)
    : collector(collector), resource(resource), timeCollected(engine::Time::time()) {}

bool CollectibleResourceProcessor::IsAvailable() const {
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
        default:
            // Invisibility, the shield and the stealth box get their timed effects from their
            // own processors once those exist; until then the base keeps their totals.
            return std::make_unique<CollectibleResourceProcessor>(resource, collector);
    }
}
