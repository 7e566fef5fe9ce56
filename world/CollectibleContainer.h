#pragma once
// The pick-up pool for the whole run, owned by the game manager: returned pick-ups wait
// inactive, per kind, for the next request of an equal definition. New ones are made from the
// game manager's pick-up templates, under the prefab storage.
#include <vector>

#include "engine/scene/Object.h"
#include "world/CollectibleParameter.h"

class Collectible;

class CollectibleContainer {
  public:
    // A pooled pick-up of that kind, or a new one; its object set active or inactive as asked.
    Collectible* GetCollectible(CollectibleParameter* parameter, bool isActive);
    // Deactivates it and keeps it for reuse (once, however often it is returned).
    void ReturnCollectible(Collectible* collectible);
    // A new inactive pick-up from the first template whose definition equals the parameter;
    // throws "Collectible prefab not found! " and the asset's name when none does.
    Collectible* SpawnCollectible(CollectibleParameter* parameter);

    // Inactive pick-ups waiting for that kind (0 when none).
    int AvailableCount(CollectibleParameter* parameter) const;

  private:
    struct Pool {
        engine::Ref<CollectibleParameter> parameter;
        std::vector<engine::Ref<Collectible>> available;
    };
    Pool* Find(CollectibleParameter* parameter);
    const Pool* Find(CollectibleParameter* parameter) const;
    // Few kinds of pick-up exist, so a list searched by value serves as the dictionary.
    std::vector<Pool> availableCollectible;
};
