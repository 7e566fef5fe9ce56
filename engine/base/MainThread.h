#pragma once
// The queue through which other threads hand work (results of asynchronous calls) to the main
// thread. The frame loop drains it at the start of every frame.
#include <functional>

namespace engine {

class MainThread {
  public:
    // Any thread.
    static void Post(std::function<void()> fn);
    // Main thread: runs everything posted so far, in order. Returns how many ran.
    static int Drain();
    static int Pending();
};

}  // namespace engine
