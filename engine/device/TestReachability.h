#pragma once
// Reachability for tests: the test sets the answer and can see how often it was asked.
#include <atomic>

#include "engine/device/Reachability.h"

namespace engine::device {

class TestReachability : public IReachability {
  public:
    explicit TestReachability(bool reachableAtStart = true) : reachable(reachableAtStart) {}
    bool IsReachable() const override {
        ++queries;
        return reachable.load();
    }

    std::atomic<bool> reachable;
    mutable std::atomic<int> queries{0};
};

}  // namespace engine::device
