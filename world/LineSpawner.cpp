/*
 * Works out a row of points between two transforms on waking and later fills them with pick-ups
 * taken through the base class. Spawn reads only the stored list, so moving an end point
 * afterwards changes nothing until ComputePositions runs again.
 */
#include "world/LineSpawner.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "world/Collectible.h"

namespace CollectibleSpawner {

void LineSpawner::Awake() {
    ComputePositions();
}

void LineSpawner::ComputePositions() {
    collectiblePositions.clear();
    if (!startPoint || !endPoint) return;
    if (amount < 2) {
        // The step between points is undefined for one point (and none for zero).
        engine::Log::Warning(name() + ": a line spawner needs an amount of at least 2, it has " +
                             std::to_string(amount));
        return;
    }
    const engine::Vec3 start = startPoint->position();
    const engine::Vec3 line = endPoint->position() - start;
    const float length = glm::length(line);
    // Both ends are points, so there is one gap fewer than points: an amount of 5 over 20 m gives
    // a step of 5 and points at 0, 5, 10, 15 and 20.
    const float step = length / static_cast<float>(amount - 1);
    // Coinciding end points would divide by zero here; a zero direction puts each point on the
    // start instead.
    const engine::Vec3 direction = length > 0 ? line / length : engine::Vec3(0);
    for (int i = 0; i < amount; ++i) {
        engine::Vec3 point;
        if (Snap(start + direction * (step * static_cast<float>(i)), step, point))
            collectiblePositions.push_back(point);
    }
}

void LineSpawner::Spawn() {
    ReturnCollectibles();
    spawned = true;
    const std::string base = ParameterName() + " ";
    // The index counts stored points, so one left out by the snap leaves no gap in the numbering.
    for (size_t i = 0; i < collectiblePositions.size(); ++i)
        collectibles.emplace_back(Take(collectiblePositions[i], base + std::to_string(i)));
}

void LineSpawner::Reflect(engine::Reflector& r) {
    SpawnerBase::Reflect(r);
    r.Field("amount", amount);
    r.Field("startPoint", startPoint);
    r.Field("endPoint", endPoint);
    r.Field("collectiblePositions", collectiblePositions);
}

}  // namespace CollectibleSpawner
