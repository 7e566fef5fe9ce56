#pragma once
// `amount` pick-ups at random points of a rectangle of `size` (x by z) in the spawner's own
// space, each snapped without limit; a point that does not snap is logged and leaves its slot
// empty.
#include "world/ICollectibleSpawner.h"

namespace CollectibleSpawner {

class RectangleSpawner : public SpawnerBase {
  public:
    int amount = 1;
    engine::Vec3 size{10, 0, 10};

    void Spawn() override;
    void Reflect(engine::Reflector& r) override;
    std::string ToString() const { return name(); }
};

}  // namespace CollectibleSpawner
