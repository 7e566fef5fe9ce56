/*
 * Puts a single pick-up on the mesh point nearest the spawner, after returning what it spawned
 * before.
 */
#include "world/DirectSpawner.h"

#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "world/Collectible.h"

namespace CollectibleSpawner {

void DirectSpawner::Spawn() {
    ReturnCollectibles();
    // Set before the snap, so a failed attempt also counts as spawned.
    spawned = true;
    engine::Vec3 point;
    if (!Snap(transform()->position(), NoLimit, point)) return;
    if (Collectible* c = Take(point, ParameterName())) collectibles.emplace_back(c);
}

}  // namespace CollectibleSpawner
