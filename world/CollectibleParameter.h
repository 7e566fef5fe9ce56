#pragma once
// The definition of one kind of pick-up (a data asset): the resources it grants in order, its
// delayed first appearance, whether and when it comes back, and whether only the player may
// take it. Two definitions with the same values are the same kind to the pick-up pool
// (isOnlyPlayer is not compared).
#include <cstddef>
#include <string>
#include <vector>

#include "engine/scene/Content.h"
#include "world/CollectibleResource.h"

class CollectibleParameter : public engine::DataAsset {
  public:
    std::vector<CollectibleResource> containedResourses;
    float delayFirstSpawnTime = 0;
    bool canRespawn = false;
    float respawnTime = 5;
    bool isOnlyPlayer = false;

    const std::vector<CollectibleResource>& Resources() const { return containedResourses; }
    float DelayFirstSpawnTime() const { return delayFirstSpawnTime; }
    bool CanRespawn() const { return canRespawn; }
    float RespawnTime() const { return respawnTime; }
    bool IsOnlyPlayer() const { return isOnlyPlayer; }
    bool IsKeyCollectible() const { return Has(CollectibleType::Key); }
    bool IsLetterCollectible() const { return Has(CollectibleType::Letter); }

    // Value equality: delay, respawn flag and time, and the resources pairwise in order.
    bool Equals(const CollectibleParameter* other) const;
    size_t Hash() const;
    // The asset's name, as messages show it.
    std::string ToString() const { return name(); }

    void Reflect(engine::Reflector& r) override;

  private:
    bool Has(CollectibleType type) const;
};
