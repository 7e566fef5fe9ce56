/*
 * Supplies the shared half of the pick-up spawners: the held list, the pool traffic and the mesh
 * lookup. GetCollectible triggers the derived class's Spawn on demand, and that can build on Take,
 * Snap and ReturnCollectibles. Pool problems are logged and come back as null instead of an
 * exception.
 */
#include "world/ICollectibleSpawner.h"

#include <exception>

#include "core/hub/IGame.h"
#include "engine/base/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "world/Collectible.h"
#include "world/CollectibleContainer.h"
#include "world/CollectibleParameter.h"

namespace CollectibleSpawner {

const std::vector<engine::Ref<Collectible>>& SpawnerBase::GetCollectible() {
    // This class only reads the flag; a derived Spawn has to set it, or each request would spawn
    // again.
    if (!spawned) Spawn();
    return collectibles;
}

void SpawnerBase::ReturnCollectibles() {
    IGame* gm = IGame::Instance();
    CollectibleContainer* pool = gm ? gm->CollectiblePool() : nullptr;
    for (auto& ref : collectibles)
        if (Collectible* c = ref.get(); c && pool) pool->ReturnCollectible(c);
    // The list is emptied even without a pool. The spawned flag stays as it was, so returning
    // alone does not make the next request spawn.
    collectibles.clear();
}

Collectible* SpawnerBase::Take(const engine::Vec3& point, const std::string& objectName) {
    IGame* gm = IGame::Instance();
    CollectibleContainer* pool = gm ? gm->CollectiblePool() : nullptr;
    if (!pool || !collectibleParameter) {
        engine::Log::Warning(name() + ": no pick-up pool or no collectible parameter");
        return nullptr;
    }
    Collectible* c = nullptr;
    // A throw from the pool ends here as a logged null, so callers must check the result.
    try {
        c = pool->GetCollectible(collectibleParameter.get(), true);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return nullptr;
    }
    if (!c) return nullptr;
    c->transform()->setPosition(point);
    // A pick-up that walks the mesh starts from its new place.
    if (auto* agent = c->GetComponent<engine::NavMeshAgent>(); agent && agent->isActiveAndEnabled())
        agent->Warp(point);
    c->gameObject()->setName(objectName);
    return c;
}

// On failure `snapped` keeps the caller's value, so it is meaningful only after true.
bool SpawnerBase::Snap(const engine::Vec3& point, float limit, engine::Vec3& snapped) {
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(point, hit, limit)) return false;
    snapped = hit.position;
    return true;
}

std::string SpawnerBase::ParameterName() const {
    return collectibleParameter ? collectibleParameter->ToString() : std::string();
}

void SpawnerBase::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("collectibleParameter", collectibleParameter);
}

}  // namespace CollectibleSpawner
