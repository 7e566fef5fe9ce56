/*
 * Works out the points once, in Awake, and places pick-ups on them at each Spawn. The points are
 * world positions, so moving the spawner later does not move them unless ComputePositions runs
 * again.
 */
#include "world/CircleOutlineSpawner.h"

#include <string>

#include "core/helpers/VectorUlti.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "world/Collectible.h"

namespace CollectibleSpawner {

void CircleOutlineSpawner::Awake() {
    if (collectiblePositions.empty()) ComputePositions();
}

void CircleOutlineSpawner::ComputePositions() {
    collectiblePositions.clear();
    if (amount <= 0) return;
    const float step = 360.f / static_cast<float>(amount);
    const engine::Vec3 centre = transform()->position();
    float angle = startAngle;
    // Both limits matter. With 8 from angle 0, a maxAngle of 180 gives 0, 45, 90, 135 and 180,
    // five points; a maxAngle of 360 stops by count at 315, so 360 does not double the first
    // point.
    for (int i = 0; i < amount && angle <= maxAngle; ++i, angle += step) {
        engine::Vec3 point;
        if (Snap(centre + VectorUlti::GetVectorFromAngle(angle) * radius, SnapDistance, point))
            collectiblePositions.push_back(point);
    }
}

void CircleOutlineSpawner::Spawn() {
    ReturnCollectibles();
    spawned = true;
    const std::string base = name() + " ";
    for (size_t i = 0; i < collectiblePositions.size(); ++i)
        collectibles.emplace_back(Take(collectiblePositions[i], base + std::to_string(i)));
}

void CircleOutlineSpawner::Reflect(engine::Reflector& r) {
    SpawnerBase::Reflect(r);
    r.Field("amount", amount);
    r.Field("radius", radius);
    r.Field("startAngle", startAngle);
    r.Field("maxAngle", maxAngle);
    r.Field("collectiblePositions", collectiblePositions);
}

}  // namespace CollectibleSpawner
