/*
 * Runs coroutines as entries in a list kept in start order. Each co_await passes through
 * await_transform, which records in the promise what the routine waits for; Tick later asks Ready
 * about that record and resumes the routine. Start and Tick both go through Resume, and ended
 * routines leave through Finish, which frees the coroutine frame but keeps the emptied entry until
 * Compact. That delay keeps list positions steady while routines start or stop others in the
 * middle of a walk.
 */
#include "engine/time/Routine.h"

#include <algorithm>

#include "engine/base/Errors.h"
#include "engine/time/Time.h"

namespace engine {

using Kind = detail::RoutineWait::Kind;

namespace {
// Scaled waits compare with a small tolerance so 30 frames of 1/60 s satisfy a 0.5 s wait.
constexpr double kTimeTolerance = 1e-6;

// Stamps the current frame so that Ready can hold the routine until a later one. The returned
// Suspend is not ready, so the coroutine really suspends.
Routine::Suspend SetWait(Routine::promise_type& p, detail::RoutineWait w) {
    w.frame = Time::frameCount();
    p.wait = std::move(w);
    return {};
}
}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The routine held so far is destroyed first; overwriting its handle would leak the frame.
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}
Routine::~Routine() {
    if (h_) h_.destroy();
}

Routine::Suspend Routine::promise_type::await_transform(const WaitForSeconds& w) {
    detail::RoutineWait rw;
    rw.kind = Kind::ScaledTime;
    // The deadline is fixed once, at the co_await: 0.5 s awaited at time 2.0 gives 2.5.
    rw.until = Time::timeAsDouble() + w.seconds;
    return SetWait(*this, std::move(rw));
}
Routine::Suspend Routine::promise_type::await_transform(const WaitForSecondsRealtime& w) {
    detail::RoutineWait rw;
    rw.kind = Kind::RealTime;
    rw.until = Time::realtimeSinceStartupAsDouble() + w.seconds;
    return SetWait(*this, std::move(rw));
}
Routine::Suspend Routine::promise_type::await_transform(WaitForNextFrame) {
    detail::RoutineWait rw;
    rw.kind = Kind::NextFrame;
    return SetWait(*this, std::move(rw));
}
Routine::Suspend Routine::promise_type::await_transform(WaitForEndOfFrame) {
    detail::RoutineWait rw;
    rw.kind = Kind::EndOfFrame;
    return SetWait(*this, std::move(rw));
}
Routine::Suspend Routine::promise_type::await_transform(WaitForFixedUpdate) {
    detail::RoutineWait rw;
    rw.kind = Kind::FixedUpdate;
    return SetWait(*this, std::move(rw));
}
Routine::Suspend Routine::promise_type::await_transform(WaitUntil w) {
    detail::RoutineWait rw;
    rw.kind = Kind::Until;
    rw.condition = std::move(w.condition);
    return SetWait(*this, std::move(rw));
}
Routine::Suspend Routine::promise_type::await_transform(WaitWhile w) {
    detail::RoutineWait rw;
    rw.kind = Kind::While;
    rw.condition = std::move(w.condition);
    return SetWait(*this, std::move(rw));
}
Routine::Suspend Routine::promise_type::await_transform(Routine child) {
    // The child starts at once under the parent's owner, so StopAll for that owner ends both. If
    // it finishes before its first wait, the parent continues without suspending.
    Coroutine c = scheduler ? scheduler->Start(std::move(child), owner) : Coroutine{};
    return await_transform(c);
}
Routine::Suspend Routine::promise_type::await_transform(Coroutine started) {
    // A ready Suspend skips suspension, so waiting on an ended or empty routine costs no frame.
    if (!scheduler || !scheduler->IsRunning(started)) return {true};
    detail::RoutineWait rw;
    rw.kind = Kind::Routine;
    rw.routine = started.id;
    return SetWait(*this, std::move(rw));
}
Routine::Suspend Routine::promise_type::await_transform(std::shared_ptr<AsyncWaitable> op) {
    if (!op || op->isDone()) return {true};
    detail::RoutineWait rw;
    rw.kind = Kind::Async;
    rw.async = std::move(op);
    return SetWait(*this, std::move(rw));
}

RoutineScheduler& RoutineScheduler::Instance() {
    static RoutineScheduler s;
    return s;
}

Coroutine RoutineScheduler::Start(Routine routine, const void* owner, Describe describe) {
    // Ownership of the frame passes from the Routine object to the entry; from here Finish must
    // destroy it.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->handle = h;
    entry->owner = owner;
    entry->describe = describe;
    h.promise().scheduler = this;
    h.promise().owner = owner;
    Entry* e = entry.get();
    // Registered before the first run, so the routine can already be found and stopped by code it
    // calls. The returned id may belong to a routine that has already ended.
    byId_[e->id] = e;
    entries_.push_back(std::move(entry));
    Coroutine c{e->id};
    Resume(*e);
    return c;
}

void RoutineScheduler::Resume(Entry& e) {
    e.running = true;
    ++depth_;
    // The old wait is cleared before resuming, which also releases its condition or async object.
    e.handle.promise().wait = {};
    e.handle.resume();
    --depth_;
    e.running = false;
    if (e.handle.promise().error) {
        std::string where = e.describe ? e.describe(e.owner) + " routine" : std::string("routine");
        Errors::Report(where, e.handle.promise().error);
        e.handle.promise().error = nullptr;
        Finish(e);
        return;
    }
    // A routine stopped during its own run could not be destroyed while executing; now that it has
    // suspended, it can.
    if (e.stopped || e.handle.done()) Finish(e);
}

void RoutineScheduler::Finish(Entry& e) {
    if (!e.handle) return;
    e.stopped = true;
    Routine::Handle h = e.handle;
    // The handle and id are removed before destroy, because destructors of the routine's locals
    // may call Stop or StopAll. Those calls then find nothing to destroy twice.
    e.handle = {};
    byId_.erase(e.id);
    h.destroy();
}

void RoutineScheduler::Stop(Coroutine c) {
    auto it = byId_.find(c.id);
    if (it == byId_.end()) return;
    Entry& e = *it->second;
    e.stopped = true;
    if (!e.running) Finish(e);  // a running one finishes when it next suspends
}

void RoutineScheduler::StopAll(const void* owner) {
    // An index is used because destroying a routine can run code that starts another, and growing
    // the vector would invalidate iterators.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (e && e->handle && e->owner == owner) Stop(Coroutine{e->id});
    }
}

bool RoutineScheduler::IsRunning(Coroutine c) const {
    auto it = byId_.find(c.id);
    // A routine stopped during its own run counts as ended at once, though its entry is still
    // registered.
    return it != byId_.end() && !it->second->stopped;
}

int RoutineScheduler::Count() const {
    // Unlike CountOwnedBy, this includes a routine that was stopped but has not yet suspended.
    return static_cast<int>(byId_.size());
}

int RoutineScheduler::CountOwnedBy(const void* owner) const {
    int n = 0;
    for (auto& [id, e] : byId_)
        if (e->owner == owner && !e->stopped) ++n;
    return n;
}

bool RoutineScheduler::Ready(const Entry& e, Phase phase) const {
    const detail::RoutineWait& w = e.handle.promise().wait;
    // These two phases skip the frame test below: EndOfFrame awaited during frame 10 can end in
    // frame 10, and several fixed steps in one frame can each resume a routine.
    if (phase == Phase::EndOfFrame) return w.kind == Kind::EndOfFrame;
    if (phase == Phase::FixedUpdate) return w.kind == Kind::FixedUpdate;
    if (w.kind == Kind::EndOfFrame || w.kind == Kind::FixedUpdate) return false;
    // A routine that suspended in frame 10 is refused for the rest of frame 10 and considered from
    // frame 11.
    if (Time::frameCount() <= w.frame) return false;
    switch (w.kind) {
        case Kind::None:
        case Kind::NextFrame:
            return true;
        case Kind::ScaledTime:
            return Time::timeAsDouble() + kTimeTolerance >= w.until;
        case Kind::RealTime:
            return Time::realtimeSinceStartupAsDouble() + kTimeTolerance >= w.until;
        case Kind::Until:
            // An empty condition counts as met, here and for While, so the routine is not stuck
            // forever.
            return !w.condition || w.condition();
        case Kind::While:
            return !w.condition || !w.condition();
        case Kind::Routine:
            // A child started by co_await sits after its parent in the list. If it ends during the
            // Update walk of frame 20, the parent was already checked and resumes in frame 21.
            return !IsRunning(Coroutine{w.routine});
        case Kind::Async:
            return !w.async || w.async->isDone();
        default:
            return false;
    }
}

void RoutineScheduler::Tick(Phase phase) {
    // Routines started during this tick are appended and looked at in the same walk; their
    // own waits keep them from resuming before the next frame.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        // Ended entries have no handle until Compact removes them, and a running one must not be
        // resumed from inside itself.
        if (!e->handle || e->stopped || e->running) continue;
        bool ready = false;
        bool ok = Errors::GuardLazy(
            [&] { return (e->describe ? e->describe(e->owner) : std::string("routine")) + " wait"; },
            [&] { ready = Ready(*e, phase); });
        // A wait whose condition throws ends its routine, as a throw from the routine would;
        // asking again every frame would only repeat the report.
        if (!ok)
            Finish(*e);
        else if (ready)
            Resume(*e);
    }
    // A Tick called from within a routine leaves compaction to later, since removing entries would
    // shift the positions an outer walk is using.
    if (depth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    // remove_if keeps the remaining entries in order, which preserves resuming in start order.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->handle; }),
                   entries_.end());
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_)
        if (e->handle) Finish(*e);
    entries_.clear();
    byId_.clear();
}

}  // namespace engine
