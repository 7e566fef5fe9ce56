#pragma once
// Event: listeners bound in content (target object, component type, method name, optional
// constant argument) and listeners added at run time. Invoke calls the bound ones first, then
// the run-time ones in the order they were added. RemoveAllListeners removes only the
// run-time ones: what content binds stays.
//
// Content form of an event field:
//   "onClick": [ {"target": 12, "component": "UiController", "method": "OpenShop", "argument": 2} ]
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/Errors.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Object.h"

namespace engine {

struct ListenerId {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// A listener bound in content.
struct BoundCall {
    Ref<Object> target;  // a game object (or a component)
    std::string component;
    std::string method;
    std::optional<Json> argument;
    // Calls it; `dynamicArg` is the event's own argument when the method takes one and no
    // constant was given. Answers false (logged) when the target or method is gone.
    bool Call(const std::any* dynamicArg) const;
};

namespace detail {
bool ReadBoundCalls(const Json& j, std::vector<BoundCall>& out, Reflector& r, std::string& e);
Json WriteBoundCalls(const std::vector<BoundCall>& calls, Reflector& r);
}  // namespace detail

template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener fn) {
        ListenerId id{nextId_++};
        listeners_.push_back({id.id, std::make_shared<Listener>(std::move(fn))});
        // The copy Invoke takes grows with the list here, not in the frame that next calls it
        // (never while a copy is being run through).
        if (!invoking_ && snapshot_.capacity() < listeners_.size()) snapshot_.reserve(listeners_.capacity());
        return id;
    }
    void RemoveListener(ListenerId id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->id == id.id) {
                listeners_.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    int boundCount() const { return static_cast<int>(bound.size()); }

    void Invoke(Args... args) const {
        for (const BoundCall& call : bound) {
            if constexpr (sizeof...(Args) >= 1) {
                std::any first = std::get<0>(std::tie(args...));
                call.Call(&first);
            } else {
                call.Call(nullptr);
            }
        }
        if (listeners_.empty()) return;
        // A copy, so listeners may add or remove listeners while it runs; one removed meanwhile
        // is not called. The copy goes into a buffer kept for the next call (no allocation in
        // steady play); an Invoke from inside a listener of the same event takes its own copy.
        if (invoking_) {
            const std::vector<Entry> nested = listeners_;
            Run(nested, args...);
            return;
        }
        invoking_ = true;
        snapshot_.assign(listeners_.begin(), listeners_.end());
        Run(snapshot_, args...);
        snapshot_.clear();
        invoking_ = false;
    }

    std::vector<BoundCall> bound;

  private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Listener> fn;
    };
    void Run(const std::vector<Entry>& entries, Args... args) const {
        for (const Entry& l : entries) {
            if (!Contains(l.id)) continue;
            Errors::Guard("event listener", [&] { (*l.fn)(args...); });
        }
    }
    bool Contains(uint64_t id) const {
        for (auto& l : listeners_)
            if (l.id == id) return true;
        return false;
    }
    std::vector<Entry> listeners_;
    mutable std::vector<Entry> snapshot_;  // the listeners of the running Invoke
    mutable bool invoking_ = false;
    uint64_t nextId_ = 1;
};

template <class... Args>
struct FieldTraits<Event<Args...>> {
    static bool Read(const Json& j, Event<Args...>& v, Reflector& r, std::string& e) {
        return detail::ReadBoundCalls(j, v.bound, r, e);
    }
    static Json Write(const Event<Args...>& v, Reflector& r) { return detail::WriteBoundCalls(v.bound, r); }
};

}  // namespace engine
