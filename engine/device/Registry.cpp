/*
 * Holds the services and their default factories in two maps keyed by interface type, behind one
 * mutex. Lookup returns a held service or makes and stores one; Store and Reset replace or drop
 * them. The mutex guards the maps only, so it is released before a factory or a service's
 * destructor runs, which lets either call back into the registry.
 */
#include "engine/device/Registry.h"

#include <mutex>
#include <unordered_map>

namespace engine::device {

struct Registry::State {
    std::mutex mutex;
    std::unordered_map<std::type_index, std::unique_ptr<Holder>> services;
    std::unordered_map<std::type_index, ErasedFactory> factories;
};

Registry::State& Registry::GetState() {
    static State s;
    return s;
}

// Services are made and destroyed outside the lock: their constructors and destructors may
// log, and a log sink may look a service up.

void Registry::Store(std::type_index type, std::unique_ptr<Holder> holder) {
    State& s = GetState();
    std::unique_lock lock(s.mutex);
    std::unique_ptr<Holder>& slot = s.services[type];
    // After the swap, holder owns the old service and slot the new one. A null new one would leave
    // an empty slot that Lookup and Peek would dereference, so the entry is erased.
    std::swap(slot, holder);
    if (!slot) s.services.erase(type);
    lock.unlock();
    holder.reset();  // the one replaced
}

void Registry::StoreFactory(std::type_index type, ErasedFactory factory) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    if (factory)
        s.factories[type] = std::move(factory);
    else
        s.factories.erase(type);
}

void* Registry::Lookup(std::type_index type, const ErasedFactory& builtIn) {
    State& s = GetState();
    std::unique_lock lock(s.mutex);
    if (auto it = s.services.find(type); it != s.services.end()) return it->second->service;
    // Copied rather than referenced, because the factory is called after the lock is released and
    // another thread may replace the stored one meanwhile.
    ErasedFactory factory = builtIn;
    if (auto it = s.factories.find(type); it != s.factories.end()) factory = it->second;
    lock.unlock();
    if (!factory) return nullptr;

    std::unique_ptr<Holder> made = factory();
    if (!made) return nullptr;
    lock.lock();
    // The slot is looked up afresh, since the map may have changed while unlocked. If two threads
    // both made a service, the first one stored is returned to both, and the loser's is destroyed
    // on return, after the unlock.
    std::unique_ptr<Holder>& slot = s.services[type];
    if (!slot) std::swap(slot, made);  // else another thread made one first: keep that one
    void* service = slot->service;
    lock.unlock();
    return service;
}

void* Registry::Peek(std::type_index type) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    auto it = s.services.find(type);
    return it == s.services.end() ? nullptr : it->second->service;
}

void Registry::Reset() {
    State& s = GetState();
    // Declared outside the locked block so that the services are destroyed after the mutex is
    // free.
    std::unordered_map<std::type_index, std::unique_ptr<Holder>> dropped;
    {
        std::lock_guard lock(s.mutex);
        dropped.swap(s.services);
    }
}

void Registry::Clear() {
    Reset();
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    s.factories.clear();
}

}  // namespace engine::device
