#include "engine/base/MainThread.h"

#include <deque>
#include <mutex>

#include "engine/base/Errors.h"

namespace engine {
namespace {
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
std::deque<std::function<void()>>& Queue() {
    static std::deque<std::function<void()>> q;
    return q;
}
}  // namespace

void MainThread::Post(std::function<void()> fn) {
    std::lock_guard lock(Mutex());
    Queue().push_back(std::move(fn));
}

int MainThread::Drain() {
    // Most frames have nothing queued; an empty std::deque still allocates, so look first.
    {
        std::lock_guard lock(Mutex());
        if (Queue().empty()) return 0;
    }
    std::deque<std::function<void()>> work;
    {
        std::lock_guard lock(Mutex());
        work.swap(Queue());
    }
    // A task that throws (of any type) is reported like any callback and the rest still run;
    // strict runs see it as a failure.
    for (auto& fn : work)
        Errors::Guard("main-thread task", fn);
    return static_cast<int>(work.size());
}

int MainThread::Pending() {
    std::lock_guard lock(Mutex());
    return static_cast<int>(Queue().size());
}

}  // namespace engine
