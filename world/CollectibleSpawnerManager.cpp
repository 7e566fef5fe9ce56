/*
 * Gathers the spawners once on waking and, on request, joins their pick-ups into one new list.
 */
#include "world/CollectibleSpawnerManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "world/Collectible.h"

namespace CollectibleSpawner {

void CollectibleSpawnerManager::Awake() {
    // Emptied first so that waking again does not list a spawner twice.
    collectibleSpawners.clear();
    for (SpawnerBase* spawner : gameObject()->GetComponentsInChildren<SpawnerBase>(false))
        collectibleSpawners.emplace_back(spawner);
}

std::vector<engine::Ref<Collectible>> CollectibleSpawnerManager::GetCollectibles() {
    std::vector<engine::Ref<Collectible>> all;
    // Spawners destroyed since Awake are skipped.
    for (auto& ref : collectibleSpawners)
        if (SpawnerBase* spawner = ref.get()) {
            const auto& some = spawner->GetCollectible();
            all.insert(all.end(), some.begin(), some.end());
        }
    return all;
}

}  // namespace CollectibleSpawner
