#include "engine/base/MainThread.h"

#include <deque>
#include <mutex>

#include "engine/base/Log.h"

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
    std::deque<std::function<void()>> work;
    {
        std::lock_guard lock(Mutex());
        work.swap(Queue());
    }
    for (auto& fn : work) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error("main-thread task threw: ", e.what());
        }
    }
    return static_cast<int>(work.size());
}

int MainThread::Pending() {
    std::lock_guard lock(Mutex());
    return static_cast<int>(Queue().size());
}

}  // namespace engine
