#pragma once
// The one holder of a level's pick-up spawners (the level manager points at it): the spawners on
// its object and its active children, gathered when it wakes, asked in order for their pick-ups.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "world/ICollectibleSpawner.h"

class Collectible;

namespace CollectibleSpawner {

class CollectibleSpawnerManager : public engine::Component {
  public:
    // Every spawner's pick-ups in spawner order, empty slots included.
    std::vector<engine::Ref<Collectible>> GetCollectibles();
    const std::vector<engine::Ref<SpawnerBase>>& CollectibleSpawners() const { return collectibleSpawners; }

    void Awake() override;

  private:
    std::vector<engine::Ref<SpawnerBase>> collectibleSpawners;
};

}  // namespace CollectibleSpawner
