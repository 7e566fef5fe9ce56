/*
 * Rolls a new set of random points on each Spawn, after ReturnCollectibles has run.
 */
#include "world/RectangleSpawner.h"

#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "world/Collectible.h"

namespace CollectibleSpawner {

void RectangleSpawner::Spawn() {
    ReturnCollectibles();
    spawned = true;
    const std::string base = ParameterName() + " ";
    for (int i = 0; i < amount; ++i) {
        // The rectangle is centred on the spawner: a size.x of 10 gives x between -5 and 5, before
        // TransformPoint carries the point into the world.
        const float x = engine::Random::Range(-size.x / 2, size.x / 2);
        const float z = engine::Random::Range(-size.z / 2, size.z / 2);
        engine::Vec3 point;
        if (!Snap(transform()->TransformPoint(engine::Vec3(x, 0, z)), NoLimit, point)) {
            const engine::Vec3 at = transform()->position();
            char text[96];
            std::snprintf(text, sizeof text, " (%.2f, %.2f, %.2f)", at.x, at.y, at.z);
            engine::Log::Warning(ToString() + text);
            // An empty entry is still added, so each pass adds exactly one and the order of
            // entries keeps matching the number in the parameter name.
            collectibles.emplace_back();
            continue;
        }
        collectibles.emplace_back(Take(point, base + std::to_string(i)));
    }
}

void RectangleSpawner::Reflect(engine::Reflector& r) {
    SpawnerBase::Reflect(r);
    r.Field("amount", amount);
    r.Field("size", size);
}

}  // namespace CollectibleSpawner
