#pragma once
// The state behind a Tween handle, and the drivers that turn progress into values. Kept by
// the TweenManager; game code uses the Tween and Sequence handles.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/BlockPool.h"
#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"

namespace engine::tween {
enum class LoopType;
}

namespace engine::tween::detail {

// Writes the value for a progress p (0 at the start, 1 at the end; eased, so it may leave
// [0, 1] for back and elastic curves).
class Driver {
  public:
    ENGINE_POOLED_NEW
    virtual ~Driver() = default;
    // Reads the start values; called once when the tween starts.
    virtual void Begin(bool relative) = 0;
    virtual void Apply(float p) = 0;
    // What a speed-based duration divides by the speed (length, or degrees for turns).
    virtual float Distance() const { return 0.f; }
};

template <class T>
T LerpValue(const T& a, const T& b, float p) {
    if constexpr (std::is_same_v<T, int>) {
        return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * p));
    } else if constexpr (std::is_same_v<T, Quat>) {
        return glm::normalize(glm::slerp(a, b, p));
    } else if constexpr (std::is_same_v<T, Color>) {
        return math::LerpUnclamped(a, b, p);
    } else {
        return a + (b - a) * p;
    }
}

template <class T>
T AddValue(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, Quat>)
        return b * a;
    else if constexpr (std::is_same_v<T, Color>)
        return Color(a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a);
    else
        return a + b;
}

template <class T>
float DistanceOf(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, Quat>)
        return math::Angle(a, b);
    else if constexpr (std::is_same_v<T, Color>)
        return std::fabs(b.a - a.a);
    else if constexpr (std::is_arithmetic_v<T>)
        return std::fabs(static_cast<float>(b) - static_cast<float>(a));
    else
        return glm::length(b - a);
}

// A value read through a getter and written through a setter.
template <class T>
class ValueDriver final : public Driver {
  public:
    ValueDriver(std::function<T()> getter, std::function<void(const T&)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
    void Begin(bool relative) override {
        if (!startFixed_ && getter_) start_ = getter_();
        if (relative && !endFixed_) end_ = AddValue(start_, end_);
    }
    void Apply(float p) override { setter_(LerpValue(start_, end_, p)); }
    float Distance() const override { return DistanceOf(start_, end_); }
    void Change(const T* from, const T* to) {
        if (from) start_ = *from, startFixed_ = true;
        if (to) end_ = *to, endFixed_ = true;
    }

  private:
    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    T start_{};
    T end_;
    bool startFixed_ = false;  // set by Change: not read at start
    bool endFixed_ = false;    // set by Change: not made relative again
};

struct SequenceItem {
    uint32_t slot = 0;  // the nested tween; 0 for a callback
    float at = 0;       // seconds from the sequence's start
    std::function<void()> callback;
    bool fired = false;  // callback: already called in this play
};

struct Core {
    uint32_t slot = 0;  // its own slot in the manager
    uint32_t generation = 1;
    bool alive = false;
    bool isSequence = false;
    uint32_t parent = 0;  // the sequence that drives it, 0 at top level

    // ---- settings ----
    float delay = 0;
    float duration = 0;  // a speed while speedBased and not started
    int loops = 1;
    LoopType loopType{};
    Ease ease = kDefaultEase;
    EaseShape shape;
    bool unscaled = false;
    bool autoKill = true;
    bool relative = false;
    bool speedBased = false;
    bool hasTarget = false;
    Ref<Object> target;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::unique_ptr<Driver> driver;   // none for delayed calls and sequences
    std::vector<SequenceItem> items;  // sequences only
    float lastStart = 0;              // sequences: where the last Append/Insert placed its tween

    // ---- state ----
    bool playing = true;
    bool started = false;  // start values read
    bool complete = false;
    float delayElapsed = 0;
    double elapsed = 0;  // seconds since the delay, loops counted
    int loopsDone = 0;
    int renderedLoop = -1;  // sequences: the play last drawn, to finish it when the next begins

    // Seconds from the start of the delay to the end of the last play (-1 loops count once).
    float Span() const { return delay + duration * static_cast<float>(loops < 0 ? 1 : loops); }
};

inline Driver* DriverOf(Core& c) {
    return c.driver.get();
}

}  // namespace engine::tween::detail
