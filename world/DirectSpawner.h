#pragma once
// One pick-up on the mesh point nearest the spawner.
#include "world/ICollectibleSpawner.h"

namespace CollectibleSpawner {

class DirectSpawner : public SpawnerBase {
  public:
    void Spawn() override;
};

}  // namespace CollectibleSpawner
