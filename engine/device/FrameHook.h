#pragma once
// A per-frame call that lives as long as its owner: the device stand-ins deliver what their
// simulated services did (an ad that finished loading, a notification whose time came) from
// here, so game code hears of it on the main thread, during a frame, never inside the call
// that started it. Runs in FramePhase::Begin, after the main-thread queue was drained.
//
// Make and destroy it on the main thread (World's list of systems is the main thread's).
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
