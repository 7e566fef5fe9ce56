/*
 * Compares, hashes and reflects pick-up definitions by their values, and searches the resources to
 * tell whether a kind is among them. Hash may use only fields that Equals compares, or equal
 * definitions could hash apart.
 */
#include "world/CollectibleParameter.h"

#include <functional>

bool CollectibleParameter::Has(CollectibleType type) const {
    for (const CollectibleResource& r : containedResourses)
        if (r.collectibleType == type) return true;
    return false;
}

bool CollectibleParameter::Equals(const CollectibleParameter* other) const {
    if (!other) return false;
    if (other == this) return true;
    return delayFirstSpawnTime == other->delayFirstSpawnTime && canRespawn == other->canRespawn &&
           respawnTime == other->respawnTime && containedResourses == other->containedResourses;
}

size_t CollectibleParameter::Hash() const {
    // Multiplying by 31 before each addition makes the order of the resources matter, as it does
    // in Equals.
    size_t h = std::hash<float>{}(delayFirstSpawnTime);
    h = h * 31 + std::hash<bool>{}(canRespawn);
    h = h * 31 + std::hash<float>{}(respawnTime);
    for (const CollectibleResource& r : containedResourses)
        h = h * 31 + r.Hash();
    return h;
}

void CollectibleParameter::Reflect(engine::Reflector& r) {
    DataAsset::Reflect(r);
    r.Field("containedResourses", containedResourses);
    r.Field("delayFirstSpawnTime", delayFirstSpawnTime);
    r.Field("canRespawn", canRespawn);
    r.Field("respawnTime", respawnTime);
    r.Field("isOnlyPlayer", isOnlyPlayer);
}
