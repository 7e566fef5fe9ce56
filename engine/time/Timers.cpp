/*
 * Keeps a list of delayed and repeating calls and runs the due ones from Tick, once per frame.
 * Cancelling sets a flag on an entry, and Tick removes flagged entries after its loop, so indices
 * stay valid while callbacks add or cancel timers. Due times are absolute, on either the scaled or
 * the real time line.
 */
#include "engine/time/Timers.h"

#include <algorithm>

#include "engine/base/Errors.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
double Now(bool realtime) {
    return realtime ? Time::realtimeSinceStartupAsDouble() : Time::timeAsDouble();
}
}  // namespace

Timers& Timers::Instance() {
    static Timers t;
    return t;
}

TimerHandle Timers::Add(std::function<void()> fn, Options o) {
    auto e = std::make_unique<Entry>();
    // Ids start at 1 and Clear does not restart them, so an empty handle matches no timer and an
    // old handle does not match a later one.
    e->id = nextId_++;
    e->fn = std::move(fn);
    e->due = Now(o.realtime) + std::max(0.f, o.delay);
    e->period = o.period;
    e->realtime = o.realtime;
    e->owner = o.owner;
    e->alive = std::move(o.alive);
    TimerHandle h{e->id};
    entries_.push_back(std::move(e));
    return h;
}

TimerHandle Timers::After(float delay, std::function<void()> fn, bool realtime) {
    Options o;
    o.delay = delay;
    o.realtime = realtime;
    return Add(std::move(fn), std::move(o));
}

TimerHandle Timers::Every(float delay, float period, std::function<void()> fn, bool realtime) {
    Options o;
    o.delay = delay;
    o.period = period;
    o.realtime = realtime;
    return Add(std::move(fn), std::move(o));
}

void Timers::Cancel(TimerHandle h) {
    for (auto& e : entries_)
        if (e->id == h.id) e->cancelled = true;
}
// After and Every leave the owner null, so a null key matches their timers too.
void Timers::CancelOwner(const void* owner) {
    for (auto& e : entries_)
        if (e->owner == owner) e->cancelled = true;
}
bool Timers::IsPending(TimerHandle h) const {
    for (auto& e : entries_)
        if (e->id == h.id) return !e->cancelled;
    return false;
}
bool Timers::HasPending(const void* owner) const {
    for (auto& e : entries_)
        if (e->owner == owner && !e->cancelled) return true;
    return false;
}
int Timers::Count() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->cancelled; }));
}

void Timers::Tick() {
    const size_t n = entries_.size();  // calls added while ticking wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        // The entry is held by its own pointer: a callback that adds a timer may reallocate the
        // vector, but the entry does not move.
        Entry* e = entries_[i].get();
        if (e->cancelled) continue;
        if (e->alive && !e->alive()) {
            e->cancelled = true;
            continue;
        }
        if (Now(e->realtime) + 1e-6 < e->due) continue;
        // The entry is updated before its call, so a one-shot is no longer pending inside its own
        // callback. A repeat counts from its due time, not from now: due at 1.0 with period 0.5, a
        // Tick at 2.2 runs it once and leaves 1.5, and later Ticks catch up one call each.
        if (e->period > 0)
            e->due += e->period;
        else
            e->cancelled = true;
        Errors::Guard("delayed call", [&] { e->fn(); });
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return e->cancelled; }),
                   entries_.end());
}

void Timers::Clear() {
    entries_.clear();
}

}  // namespace engine
