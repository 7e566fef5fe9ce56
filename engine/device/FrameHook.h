#pragma once
// A per-frame call that lives as long as its owner: the device stand-ins deliver what their
// simulated services did (an ad that finished loading, a notification whose time came) from
// here, so game code hears of it on the main thread, during a frame, never inside the call
// that started it. Runs in FramePhase::Begin, after the main-thread queue was drained, in the
// order the hooks were made.
//
// All hooks share one World system, registered by the first hook and never removed; the
// list behind it is never destroyed, so a service that the registry drops while the program
// exits (after World is gone) can still let go of its hook. Main thread only.
#include <functional>
#include <string>

namespace engine::device {

class FrameHook {
  public:
    FrameHook(std::string name, std::function<void()> fn);
    ~FrameHook();
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;

  private:
    int id_;
};

}  // namespace engine::device
