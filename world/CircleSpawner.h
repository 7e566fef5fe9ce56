#pragma once
// `amount` pick-ups at random points inside a circle of `radius` in the spawner's own space,
// each snapped without limit; a point that does not snap is logged and leaves its slot empty.
#include "world/ICollectibleSpawner.h"

namespace CollectibleSpawner {

class CircleSpawner : public SpawnerBase {
  public:
    int amount = 0;
    float radius = 10;

    void Spawn() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace CollectibleSpawner
