#pragma once
// Delayed and repeating calls. A call belongs to an owner key (a component cancels all of its
// own at once), runs on scaled or real time, and can be tied to something whose death ends it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct TimerHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Timers {
  public:
    struct Options {
        float delay = 0;
        float period = 0;       // > 0 repeats every period after the first delay
        bool realtime = false;  // true: unscaled real time; false: scaled game time
        const void* owner = nullptr;
        std::function<bool()> alive;  // checked before each call; false ends the timer
    };

    static Timers& Instance();

    TimerHandle Add(std::function<void()> fn, Options options);
    TimerHandle After(float delay, std::function<void()> fn, bool realtime = false);
    TimerHandle Every(float delay, float period, std::function<void()> fn, bool realtime = false);
    void Cancel(TimerHandle h);
    void CancelOwner(const void* owner);
    bool IsPending(TimerHandle h) const;
    bool HasPending(const void* owner) const;
    int Count() const;

    // Runs the calls that are due (frame loop, "tweens and delayed calls").
    void Tick();
    void Clear();

  private:
    struct Entry {
        uint64_t id;
        std::function<void()> fn;
        double due;
        float period;
        bool realtime;
        const void* owner;
        std::function<bool()> alive;
        bool cancelled = false;
    };
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
