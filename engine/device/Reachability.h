#pragma once
// Whether the device can reach the network. The ad network, the remote configuration and the
// web requests ask it before they go out. The desktop stand-in answers reachable unless it
// was switched off (the --offline flag, a script); tests set TestReachability or switch the
// desktop one.
#include <atomic>
#include <memory>

namespace engine::device {

class IReachability {
  public:
    virtual ~IReachability() = default;
    // Any thread.
    virtual bool IsReachable() const = 0;

    // The desktop stand-in, reachable.
    static std::unique_ptr<IReachability> CreateDefault();
};

// Reachable until switched off.
class DesktopReachability : public IReachability {
  public:
    explicit DesktopReachability(bool reachable = true) : reachable_(reachable) {}
    bool IsReachable() const override { return reachable_.load(); }
    // Any thread.
    void SetReachable(bool reachable) { reachable_.store(reachable); }

  private:
    std::atomic<bool> reachable_;
};

// True when the registry's reachability service answers reachable.
bool NetworkReachable();

}  // namespace engine::device
