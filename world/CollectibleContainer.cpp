/*
 * Hands out pick-ups and takes them back through one list of pools, each keyed by a definition
 * compared by value. A request takes from the end of the matching pool and spawns only when no
 * living entry remains; a return files the pick-up under its own definition, opening a pool if
 * needed. Both paths go through Find, so two definition assets with equal values share one pool.
 */
#include "world/CollectibleContainer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/hub/IGame.h"
#include "core/hub/PrefabStorage.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "world/Collectible.h"
#include "world/CollectibleParameter.h"

CollectibleContainer::Pool* CollectibleContainer::Find(CollectibleParameter* parameter) {
    // The result points into availableCollectible, so it stays valid only until that vector next
    // grows.
    for (Pool& pool : availableCollectible)
        if (pool.parameter && pool.parameter->Equals(parameter)) return &pool;
    return nullptr;
}

const CollectibleContainer::Pool* CollectibleContainer::Find(CollectibleParameter* parameter) const {
    return const_cast<CollectibleContainer*>(this)->Find(parameter);
}

int CollectibleContainer::AvailableCount(CollectibleParameter* parameter) const {
    const Pool* pool = Find(parameter);
    return pool ? static_cast<int>(pool->available.size()) : 0;
}

Collectible* CollectibleContainer::GetCollectible(CollectibleParameter* parameter, bool isActive) {
    Collectible* collectible = nullptr;
    if (Pool* pool = Find(parameter)) {
        // Pooled pick-ups destroyed meanwhile (their scene gone) are skipped.
        while (!collectible && !pool->available.empty()) {
            collectible = pool->available.back().get();
            pool->available.pop_back();
        }
    }
    // SpawnCollectible throws rather than returning null, so collectible is set past this line.
    if (!collectible) collectible = SpawnCollectible(parameter);
    collectible->gameObject()->SetActive(isActive);
    return collectible;
}

void CollectibleContainer::ReturnCollectible(Collectible* collectible) {
    if (!collectible) return;
    collectible->gameObject()->SetActive(false);
    CollectibleParameter* parameter = collectible->Parameters();
    Pool* pool = Find(parameter);
    if (!pool) {
        availableCollectible.push_back(Pool{parameter, {}});
        pool = &availableCollectible.back();
    }
    // A pick-up already waiting must not be stored twice, or two later requests would receive the
    // same object.
    for (const auto& held : pool->available)
        if (held.get() == collectible) return;
    pool->available.push_back(collectible);
}

Collectible* CollectibleContainer::SpawnCollectible(CollectibleParameter* parameter) {
    IGame* gm = IGame::Instance();
    if (gm) {
        for (const auto& prefab : gm->CollectiblePrefabs()) {
            Collectible* source = prefab.get();
            // A null parameter matches no template, so such a request ends in the throw below.
            if (!source || !parameter || !parameter->Equals(source->Parameters())) continue;
            auto* storage = PrefabStorage::Instance();
            engine::GameObject* copy =
                engine::Instantiate(source->gameObject(), storage ? storage->transform() : nullptr);
            copy->SetActive(false);
            return copy->GetComponent<Collectible>();
        }
    }
    throw std::runtime_error("Collectible prefab not found! " +
                             (parameter ? parameter->ToString() : std::string()));
}
