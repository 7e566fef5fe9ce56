#pragma once
// Pick-ups on a circle outline: `amount` angles 360 / amount apart from startAngle, stopping
// past maxAngle, each point snapped within 15 m (left out when it does not snap). A point list
// filled in the editor is used as it is.
#include <vector>

#include "world/ICollectibleSpawner.h"

namespace CollectibleSpawner {

class CircleOutlineSpawner : public SpawnerBase {
  public:
    int amount = 0;
    float radius = 10;
    float startAngle = 0;
    float maxAngle = 360;
    std::vector<engine::Vec3> collectiblePositions;

    static constexpr float SnapDistance = 15;

    void ComputePositions();
    void Spawn() override;

    void Awake() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace CollectibleSpawner
