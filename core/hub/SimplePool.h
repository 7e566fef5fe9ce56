#pragma once
// A pool of reusable scene objects keyed by their template. Spawning reuses the oldest
// returned object of that template, or creates one; returning deactivates an object and
// queues it. Pooled objects live under the shared template registry (PrefabStorage).
//
// Pools hold engine::Refs, so an object destroyed by someone else while queued is skipped,
// and an object whose pool was forgotten is destroyed when it is returned.
#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/BlockPool.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class SimplePool {
  public:
    // Initial room of a pool made by a spawn (room only: nothing is made in advance).
    static constexpr int DEFAULT_POOL_SIZE = 3;

    class Pool {
      public:
        Pool(engine::GameObject* prefab, int initialQty);
        engine::GameObject* Spawn(const engine::Vec3& pos, const engine::Quat& rot, bool isActive);
        void Despawn(engine::GameObject* obj);
        int QueuedCount() const { return static_cast<int>(inactive.size()); }
        // Destroys the queued objects.
        void DestroyQueued();

      private:
        friend class SimplePool;
        engine::Ref<engine::GameObject> prefab;
        // Oldest first. Its blocks come from the block pool: a queue that keeps turning over
        // drops a block at the front as often as it needs one at the back.
        std::deque<engine::Ref<engine::GameObject>,
                   engine::blockpool::Allocator<engine::Ref<engine::GameObject>>>
            inactive;
        int nextId = 1;
        std::weak_ptr<Pool> self;
    };

    // Added to every object a pool creates; names the pool it returns to.
    class PoolMember : public engine::Component {
      public:
        std::weak_ptr<Pool> myPool;
    };

    static void Init(engine::GameObject* prefab, int qty = DEFAULT_POOL_SIZE);

    static engine::GameObject* Spawn(engine::GameObject* prefab, const engine::Vec3& pos,
                                     const engine::Quat& rot, bool isActive = true);
    static engine::GameObject* Spawn(engine::GameObject* prefab, bool isActive = true);
    // Pools by the component's object and answers the component of type T on the spawned one.
    template <class T>
    requires std::is_base_of_v<engine::Component, T>
    static T* Spawn(T* prefab, const engine::Vec3& pos, const engine::Quat& rot, bool isActive = true) {
        if (!prefab) return nullptr;
        engine::GameObject* g = Spawn(prefab->gameObject(), pos, rot, isActive);
        return g ? g->GetComponent<T>() : nullptr;
    }
    template <class T>
    requires std::is_base_of_v<engine::Component, T>
    static T* Spawn(T* prefab, bool isActive = true) {
        return Spawn(prefab, engine::Vec3(0), engine::math::kIdentity, isActive);
    }

    static void Despawn(engine::GameObject* obj);
    static void Despawn(engine::Component* obj) { Despawn(obj ? obj->gameObject() : nullptr); }

    // Makes the pool and `qty` objects, all inactive at the origin and queued.
    static std::vector<engine::GameObject*> Preload(engine::GameObject* prefab, int qty);
    // Destroys the queued objects of the template and forgets its pool.
    static void ClearAllPoolType(engine::GameObject* prefab);
    // Number of queued objects of the template.
    static int GetStackCount(engine::GameObject* prefab);
    // Forgets every pool without destroying anything.
    static void ClearPool();

  private:
    using Key = std::pair<uint32_t, uint32_t>;  // the template's slot and generation
    static Key KeyOf(const engine::GameObject* prefab) { return {prefab->slot(), prefab->generation()}; }
    static std::shared_ptr<Pool> Find(engine::GameObject* prefab);
    static void ParentUnderStorage(engine::GameObject* obj);

    static inline std::unique_ptr<std::map<Key, std::shared_ptr<Pool>>> pools;
};
