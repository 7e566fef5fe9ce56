#include "engine/device/FrameHook.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/base/Errors.h"
#include "engine/scene/World.h"

namespace engine::device {
namespace {

struct Hook {
    int id;
    std::string name;
    std::function<void()> fn;
    bool live = true;
};

struct HookList {
    std::vector<std::shared_ptr<Hook>> hooks;
    int nextId = 1;
    bool registered = false;

    // Reused by every run, so a frame with hooks allocates nothing.
    std::vector<std::shared_ptr<Hook>> running;
    bool inRun = false;

    void RunAll() {
        // A hook may add or drop hooks (a callback that replaces a service): run a copy.
        std::vector<std::shared_ptr<Hook>> nested;
        std::vector<std::shared_ptr<Hook>>& now = inRun ? nested : running;
        const bool outer = !inRun;
        inRun = true;
        now.assign(hooks.begin(), hooks.end());
        for (const auto& h : now) {
            if (!h->live) continue;
            Errors::GuardLazy([&] { return "device hook " + h->name; }, h->fn);
        }
        now.clear();
        if (outer) inRun = false;
    }
};

// Never destroyed: see the header.
HookList& List() {
    static HookList* list = new HookList;
    return *list;
}

}  // namespace

FrameHook::FrameHook(std::string name, std::function<void()> fn) {
    HookList& list = List();
    if (!list.registered) {
        list.registered = true;
        World::Get().AddSystem(FramePhase::Begin, "device services", [] { List().RunAll(); });
    }
    id_ = list.nextId++;
    list.hooks.push_back(std::make_shared<Hook>(Hook{id_, std::move(name), std::move(fn)}));
}

FrameHook::~FrameHook() {
    HookList& list = List();
    // Clearing live reaches the entry that a running RunAll shares through its copy; erasing alone
    // would change only the list for the next frame.
    for (auto& h : list.hooks)
        if (h->id == id_) h->live = false;
    std::erase_if(list.hooks, [this](const auto& h) { return h->id == id_; });
}

}  // namespace engine::device
