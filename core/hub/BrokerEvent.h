#pragma once
// One event of the hub. Listeners come in two kinds:
//   - set in content (`bound`): kept for the whole run, RemoveAllListeners leaves them;
//   - added while running, each with an owner that decides how long it is heard:
//       AddListener(component, fn)       while the component lives; once it is destroyed the
//                                        listener is skipped and dropped;
//       AddObjectListener(weakOwner, fn) while the plain object behind the weak pointer lives
//                                        (a dropped owner is never called);
//       AddKeptListener(owner, fn)       the event itself keeps `owner` alive until the
//                                        listener is removed or the event is cleared.
// The hub never calls through a dangling pointer.
//
// A raise calls the content listeners, then the run-time ones in the order they were added.
// It walks a snapshot: listeners added or removed during a raise count from the next raise
// (one whose owner dies meanwhile is skipped all the same).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

template <class... Args>
class BrokerEvent {
  public:
    using Listener = std::function<void(Args...)>;

    engine::ListenerId AddListener(engine::Component* owner, Listener fn) {
        if (!owner) return Refuse();
        auto e = std::make_shared<Entry>();
        e->kind = Kind::Component;
        e->component = owner;
        e->ownerKey = owner;
        return Add(std::move(e), std::move(fn));
    }
    engine::ListenerId AddObjectListener(std::weak_ptr<const void> owner, Listener fn) {
        std::shared_ptr<const void> alive = owner.lock();
        if (!alive) return Refuse();
        auto e = std::make_shared<Entry>();
        e->kind = Kind::Object;
        e->object = std::move(owner);
        e->ownerKey = alive.get();
        return Add(std::move(e), std::move(fn));
    }
    engine::ListenerId AddKeptListener(std::shared_ptr<const void> owner, Listener fn) {
        if (!owner) return Refuse();
        auto e = std::make_shared<Entry>();
        e->kind = Kind::Kept;
        e->ownerKey = owner.get();
        e->kept = std::move(owner);
        return Add(std::move(e), std::move(fn));
    }

    void RemoveListener(engine::ListenerId id) {
        std::erase_if(listeners_, [&](const auto& e) { return e->id == id.id; });
    }
    // Every run-time listener added with this owner.
    void RemoveListeners(engine::Component* owner) { RemoveListeners(static_cast<const void*>(owner)); }
    void RemoveListeners(const void* owner) {
        std::erase_if(listeners_, [&](const auto& e) { return e->ownerKey == owner; });
    }
    // The run-time listeners; the ones set in content stay.
    void RemoveAllListeners() { listeners_.clear(); }

    // Run-time listeners whose owner is still there.
    int listenerCount() const {
        int n = 0;
        for (const auto& e : listeners_)
            n += e->Alive() ? 1 : 0;
        return n;
    }
    int boundCount() const { return static_cast<int>(bound.size()); }

    void Invoke(Args... args) {
        for (const engine::BoundCall& call : bound) {
            if constexpr (sizeof...(Args) >= 1) {
                std::any first = std::get<0>(std::tie(args...));
                call.Call(&first);
            } else {
                call.Call(nullptr);
            }
        }
        if (listeners_.empty()) return;
        // Snapshots reuse buffers kept by nesting depth and shared by every event of this kind,
        // so an event raised once in its life (a character's death) allocates nothing either.
        std::vector<std::shared_ptr<Entry>> deeper;
        std::vector<std::shared_ptr<Entry>>& snapshot =
            depth_ < kKeptDepths ? buffers_[static_cast<size_t>(depth_)] : deeper;
        snapshot.assign(listeners_.begin(), listeners_.end());
        ++depth_;
        bool sawDead = false;
        for (const auto& e : snapshot) {
            if (!e->Alive()) {
                sawDead = true;
                continue;
            }
            engine::Errors::Guard("hub event listener", [&] { e->fn(args...); });
        }
        --depth_;
        snapshot.clear();
        if (sawDead) DropDead();
    }

    // Listeners set in content.
    std::vector<engine::BoundCall> bound;

  private:
    enum class Kind { Component, Object, Kept };
    struct Entry {
        uint64_t id = 0;
        Kind kind = Kind::Component;
        engine::Ref<engine::Component> component;
        std::weak_ptr<const void> object;
        std::shared_ptr<const void> kept;
        const void* ownerKey = nullptr;
        Listener fn;
        bool Alive() const {
            switch (kind) {
                case Kind::Component:
                    return component.get() != nullptr;
                case Kind::Object:
                    return !object.expired();
                case Kind::Kept:
                    return true;
            }
            return false;
        }
    };

    engine::ListenerId Add(std::shared_ptr<Entry> e, Listener fn) {
        // Level objects that never unsubscribe leave dead entries behind; clear them here so
        // events that are never raised do not grow for the whole run.
        DropDead();
        e->id = nextId_++;
        e->fn = std::move(fn);
        listeners_.push_back(std::move(e));
        return engine::ListenerId{listeners_.back()->id};
    }
    engine::ListenerId Refuse() {
        engine::Log::Warning("hub event: a listener needs a live owner; not added");
        return {};
    }
    void DropDead() {
        std::erase_if(listeners_, [](const auto& e) { return !e->Alive(); });
    }

    std::vector<std::shared_ptr<Entry>> listeners_;
    static constexpr int kKeptDepths = 8;
    static inline thread_local std::array<std::vector<std::shared_ptr<Entry>>, kKeptDepths> buffers_;
    static inline thread_local int depth_ = 0;
    uint64_t nextId_ = 1;
};

namespace engine {
// Content sets an event's listeners like any other event field.
template <class... Args>
struct FieldTraits<BrokerEvent<Args...>> {
    static bool Read(const Json& j, BrokerEvent<Args...>& v, Reflector& r, std::string& e) {
        return detail::ReadBoundCalls(j, v.bound, r, e);
    }
    static Json Write(const BrokerEvent<Args...>& v, Reflector& r) {
        return detail::WriteBoundCalls(v.bound, r);
    }
};
}  // namespace engine
