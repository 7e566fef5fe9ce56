/*
 * Reuses game objects by keeping one queue of inactive instances per template. Spawn creates the
 * pool on first use and takes the oldest queued object, or instantiates the template when none is
 * left. Each new instance carries a PoolMember that points back to its pool, which is how Despawn
 * finds the right queue without being told the template. That pointer is weak, so objects still in
 * use when their pool is cleared are destroyed on return.
 */
#include "core/hub/SimplePool.h"

#include "core/hub/PrefabStorage.h"
#include "engine/base/Log.h"
#include "engine/scene/Content.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using PoolMember = SimplePool::PoolMember;

namespace {
// A world reset destroys every object and template the pools point at; start clean after it.
void ForgetPoolsOnWorldReset() {
    // Init calls this every time, so the flag keeps the reset hook from being added more than
    // once.
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    engine::World::Get().AddResetHook([] { SimplePool::ClearPool(); });
}
}  // namespace

// ---- Pool ----

SimplePool::Pool::Pool(engine::GameObject* prefab_, int initialQty) : prefab(prefab_) {
    (void)initialQty;  // a deque needs no room set aside
}

engine::GameObject* SimplePool::Pool::Spawn(const engine::Vec3& pos, const engine::Quat& rot, bool isActive) {
    engine::GameObject* obj = nullptr;
    // With a queue of a destroyed object, B and C, the first is discarded, B is returned and C
    // stays queued.
    while (!obj && !inactive.empty()) {
        obj = inactive.front().get();  // null when destroyed meanwhile: discard and take the next
        inactive.pop_front();
    }
    if (!obj) {
        // The template is needed just for a new instance; queued objects are still handed out
        // after it is gone.
        engine::GameObject* source = prefab.get();
        if (!source) {
            engine::Log::Error("SimplePool: the template of this pool is gone; nothing spawned");
            return nullptr;
        }
        obj = engine::Instantiate(source, pos, rot);
        if (!obj) return nullptr;
        ++nextId;
        ParentUnderStorage(obj);
        obj->AddComponent<PoolMember>()->myPool = self;
    }
    // A reused object still stands where it was returned, so it is moved before being activated
    // and does not come alive at its old place.
    obj->transform()->SetPositionAndRotation(pos, rot);
    obj->SetActive(isActive);
    return obj;
}

void SimplePool::Pool::Despawn(engine::GameObject* obj) {
    // A second return of the same object queues it once. The test is "already queued" rather
    // than "already inactive", so an object handed out inactive and returned unused is not lost.
    if (obj->activeSelf()) obj->SetActive(false);
    // The scan compares with every queued entry, so the cost of a return grows with the queue.
    for (auto& ref : inactive)
        if (ref.get() == obj) return;
    inactive.emplace_back(obj);
}

void SimplePool::Pool::DestroyQueued() {
    for (auto& ref : inactive)
        if (engine::GameObject* g = ref.get()) engine::Object::Destroy(g);
    inactive.clear();
}

// ---- SimplePool ----

void SimplePool::Init(engine::GameObject* prefab, int qty) {
    ForgetPoolsOnWorldReset();
    if (!pools) pools = std::make_unique<std::map<Key, std::shared_ptr<Pool>>>();
    if (!prefab || pools->count(KeyOf(prefab))) return;
    auto pool = std::make_shared<Pool>(prefab, qty);
    // Must be set before the first Spawn, which copies it into the PoolMember of each new object.
    pool->self = pool;
    (*pools)[KeyOf(prefab)] = std::move(pool);
}

std::shared_ptr<SimplePool::Pool> SimplePool::Find(engine::GameObject* prefab) {
    if (!pools || !prefab) return nullptr;
    auto it = pools->find(KeyOf(prefab));
    return it == pools->end() ? nullptr : it->second;
}

engine::GameObject* SimplePool::Spawn(engine::GameObject* prefab, const engine::Vec3& pos,
                                      const engine::Quat& rot, bool isActive) {
    if (!prefab) {
        engine::Log::Error("SimplePool: spawn without a template");
        return nullptr;
    }
    // Init does nothing when the pool exists and creates it otherwise, so Find cannot return null
    // on the next line.
    Init(prefab, DEFAULT_POOL_SIZE);
    return Find(prefab)->Spawn(pos, rot, isActive);
}

engine::GameObject* SimplePool::Spawn(engine::GameObject* prefab, bool isActive) {
    return Spawn(prefab, engine::Vec3(0), engine::math::kIdentity, isActive);
}

void SimplePool::Despawn(engine::GameObject* obj) {
    if (!obj) return;
    PoolMember* member = obj->GetComponent<PoolMember>();
    // Without a PoolMember the object was not made by a pool, so there is no queue to return it
    // to.
    if (!member) {
        engine::Object::Destroy(obj);
        return;
    }
    std::shared_ptr<Pool> pool = member->myPool.lock();
    if (!pool) {
        engine::Log::Warning("SimplePool: '", obj->name(), "' came from a pool that was cleared; destroyed");
        engine::Object::Destroy(obj);
        return;
    }
    pool->Despawn(obj);
    // The object may have been given another parent while in use; this brings it back under the
    // storage.
    ParentUnderStorage(obj);
}

std::vector<engine::GameObject*> SimplePool::Preload(engine::GameObject* prefab, int qty) {
    std::vector<engine::GameObject*> objects;
    if (!prefab) return objects;
    Init(prefab, qty);
    // Spawn takes already queued objects first, so this tops the pool up: with 2 live objects
    // queued, a qty of 5 makes 3 new ones and leaves 5 queued.
    std::shared_ptr<Pool> pool = Find(prefab);
    // All are made first and queued after, so each is a new object.
    for (int i = 0; i < qty; ++i)
        if (engine::GameObject* g = pool->Spawn(engine::Vec3(0), engine::math::kIdentity, false))
            objects.push_back(g);
    for (engine::GameObject* g : objects)
        pool->inactive.emplace_back(g);
    return objects;
}

void SimplePool::ClearAllPoolType(engine::GameObject* prefab) {
    if (!pools) {
        engine::Log::Info("pool null");
        pools = std::make_unique<std::map<Key, std::shared_ptr<Pool>>>();
        return;
    }
    std::shared_ptr<Pool> pool = Find(prefab);
    if (!pool) {
        engine::Log::Info("not ct,eturn");
        return;
    }
    // Just the queued objects are destroyed here. Those in use stay until Despawn finds their pool
    // gone.
    pool->DestroyQueued();
    pools->erase(KeyOf(prefab));
}

int SimplePool::GetStackCount(engine::GameObject* prefab) {
    std::shared_ptr<Pool> pool = Find(prefab);
    if (!pool) return 0;
    int n = 0;
    // Objects destroyed while queued are not counted but keep their entry: 4 entries with 1
    // destroyed give 3.
    for (auto& ref : pool->inactive)
        n += ref.get() ? 1 : 0;
    return n;
}

// Unlike ClearAllPoolType, this drops the queues without destroying the objects in them.
void SimplePool::ClearPool() {
    if (pools) pools->clear();
}

void SimplePool::ParentUnderStorage(engine::GameObject* obj) {
    // Without a storage in the scene the object keeps its present parent.
    if (PrefabStorage* storage = PrefabStorage::Instance())
        obj->transform()->SetParent(storage->transform(), true);
}
