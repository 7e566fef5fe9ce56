#pragma once
// `amount` pick-ups evenly along the line from startPoint to endPoint, each snapped within one
// step; points that do not snap are left out. The points are computed once, when it wakes.
#include <vector>

#include "world/ICollectibleSpawner.h"

namespace engine {
class Transform;
}

namespace CollectibleSpawner {

class LineSpawner : public SpawnerBase {
  public:
    int amount = 5;
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<engine::Transform> endPoint;
    std::vector<engine::Vec3> collectiblePositions;

    // The snapped points; a line of fewer than two points has no step and gets none.
    void ComputePositions();
    void Spawn() override;

    void Awake() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace CollectibleSpawner
