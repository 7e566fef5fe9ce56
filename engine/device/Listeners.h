#pragma once
// A list of subscribers to one kind of event. Subscribing or unsubscribing from inside a
// call is safe: a subscriber added during a call hears from the next event on, one removed
// hears nothing more. An exception escaping a subscriber is reported (engine::Errors) and
// the others still hear the event. Main thread only.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Errors.h"

namespace engine::device {

template <class... Args>
class Listeners {
  public:
    using Fn = std::function<void(Args...)>;

    explicit Listeners(std::string where) : where_(std::move(where)) {}

    // Answers an id for Remove (never 0).
    int Add(Fn fn) {
        int id = nextId_++;
        entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(fn), true}));
        return id;
    }
    void Remove(int id) {
        for (auto& e : entries_)
            if (e->id == id) e->live = false;
        std::erase_if(entries_, [id](const auto& e) { return e->id == id; });
    }
    void Clear() {
        for (auto& e : entries_)
            e->live = false;
        entries_.clear();
    }
    size_t Count() const { return entries_.size(); }

    void Call(const Args&... args) {
        std::vector<std::shared_ptr<Entry>> now = entries_;
        for (auto& e : now) {
            if (!e->live || !e->fn) continue;
            Errors::Guard(where_, [&] { e->fn(args...); });
        }
    }

  private:
    struct Entry {
        int id;
        Fn fn;
        bool live;
    };
    std::string where_;
    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 1;
};

}  // namespace engine::device
