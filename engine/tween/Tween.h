#pragma once
// Tween: a handle to a running tween or sequence. Handles are cheap values; once the tween is
// killed (finished with auto-kill on, killed by code, or its target destroyed) every call on a
// handle is a no-op and IsActive answers false.
//
// Timing. A new tween plays from the next tween update (FramePhase::Tweens) on scaled time,
// or unscaled time after SetUpdate(true). It waits its delay, then reads its start value
// (not when it is made), then runs `loops` plays of `duration` seconds: 1 plays once, -1 is
// endless; Restart loops jump back to the start, Yoyo loops run back and forth (a yoyo with
// 1 loop plays forward once). When the last play ends the value is exactly the end (or, for
// a yoyo with an even number of plays, exactly the start).
//
// Targets. A tween made for a target (a transform, an image, any engine Object) is killed
// without callbacks the moment its target is found destroyed; it never touches it after.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {
class Object;
}

namespace engine::tween {

enum class LoopType { Restart, Yoyo };

namespace detail {
struct Core;
}

class Tween {
  public:
    Tween() = default;

    // ---- set-up (chainable; call right after making the tween) ----
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.3f);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: runs on unscaled time (goes on at time scale 0).
    Tween& SetUpdate(bool ignoreTimeScale);
    // Off: the finished tween stays (paused at its end) so it can be played again.
    Tween& SetAutoKill(bool autoKill);
    // The end value is an offset from the start value read when the tween starts.
    Tween& SetRelative(bool relative = true);
    // The duration given is a speed (units or degrees per second); the duration becomes
    // distance / speed when the tween starts.
    Tween& SetSpeedBased(bool speedBased = true);
    // Ties the tween to an object: it dies with it, and Kill(target) finds it.
    Tween& SetTarget(Object* target);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    // Each play (loop) that ends.
    Tween& OnStepComplete(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // ---- control ----
    // Kills it; with complete, it first jumps to its end and completes (callbacks run).
    void Kill(bool complete = false);
    // Jumps to the end of the last play and completes.
    void Complete();
    void Pause();
    // Resumes; a finished tween kept by SetAutoKill(false) plays again from its start.
    void Play();
    // From the start (its delay again when includeDelay), playing.
    void Restart(bool includeDelay = true);
    // Back to the start values and paused.
    void Rewind();
    // To a time (seconds after the delay, loops counted); keeps paused unless andPlay.
    void Goto(float seconds, bool andPlay = false);
    // Changes the values of a value tween (float, int, Vec2, Vec3, Color or Quat) made by
    // To(); the start value is then no longer read when it starts.
    template <class T>
    Tween& ChangeValues(const T& from, const T& to);
    template <class T>
    Tween& ChangeStartValue(const T& from);
    template <class T>
    Tween& ChangeEndValue(const T& to);

    // ---- state ----
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Has it read its start values?
    bool IsStarted() const;
    // Seconds of one play (after speed-based durations are resolved).
    float Duration() const;
    // Seconds played since the delay, loops counted.
    float Elapsed() const;
    int CompletedLoops() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }

    // ---- for the tween library ----
    Tween(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
    detail::Core* core() const;
    uint32_t slot() const { return slot_; }

  protected:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine::tween

#include "engine/tween/TweenCore.h"

namespace engine::tween {

template <class T>
Tween& Tween::ChangeValues(const T& from, const T& to) {
    if (auto* d = core() ? dynamic_cast<detail::ValueDriver<T>*>(detail::DriverOf(*core())) : nullptr)
        d->Change(&from, &to);
    return *this;
}
template <class T>
Tween& Tween::ChangeStartValue(const T& from) {
    if (auto* d = core() ? dynamic_cast<detail::ValueDriver<T>*>(detail::DriverOf(*core())) : nullptr)
        d->Change(&from, nullptr);
    return *this;
}
template <class T>
Tween& Tween::ChangeEndValue(const T& to) {
    if (auto* d = core() ? dynamic_cast<detail::ValueDriver<T>*>(detail::DriverOf(*core())) : nullptr)
        d->Change(nullptr, &to);
    return *this;
}

}  // namespace engine::tween
