/*
 * Draws new random points at each Spawn, unlike a spawner with a fixed list, so two rounds differ.
 * Each point is drawn in local space, turned into a world position and then snapped.
 */
#include "world/CircleSpawner.h"

#include <cstdio>
#include <string>

#include "core/helpers/VectorUlti.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "world/Collectible.h"

namespace CollectibleSpawner {

void CircleSpawner::Spawn() {
    ReturnCollectibles();
    spawned = true;
    const std::string base = ParameterName() + " ";
    for (int i = 0; i < amount; ++i) {
        // An even spread over the distance crowds the centre: with radius 10, about half the
        // points fall within 5, which is a quarter of the area.
        const float distance = engine::Random::Range(0.f, radius);
        const float angle = engine::Random::Range(0.f, 360.f);
        const engine::Vec3 tried =
            transform()->TransformPoint(VectorUlti::GetVectorFromAngle(angle) * distance);
        engine::Vec3 point;
        if (!Snap(tried, NoLimit, point)) {
            char text[96];
            std::snprintf(text, sizeof text, " (%.2f, %.2f, %.2f)", tried.x, tried.y, tried.z);
            engine::Log::Warning(name() + text);
            // Each pass adds one entry, filled or empty, so the entries stay in step with i, the
            // number used in the names.
            collectibles.emplace_back();
            continue;
        }
        collectibles.emplace_back(Take(point, base + std::to_string(i)));
    }
}

void CircleSpawner::Reflect(engine::Reflector& r) {
    SpawnerBase::Reflect(r);
    r.Field("amount", amount);
    r.Field("radius", radius);
}

}  // namespace CollectibleSpawner
