/*
 * Keeps the state of all tweens in a table of slots and moves them on once per tween update.
 * Update hands each top-level tween to Advance, which waits out the delay, calls Begin once and
 * passes the new time to GotoElapsed; that picks the play and the time within it, and Render
 * writes the value or, for a sequence, drives the nested tweens through GotoElapsed again. User
 * callbacks run in the middle of this and may kill tweens, so alive is tested again after them.
 * Kill only marks a slot dead and raises its generation; the slot is recycled at the end of
 * Update.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine::tween {

using detail::Core;

namespace {
// Elapsed times within this of the end count as the end, so that a 1 s tween stepped by
// sixty frames of 1/60 s ends on the sixtieth frame whatever the rounding.
constexpr double kEndTolerance = 1e-5;

void Call(const std::function<void()>& fn, const char* where) {
    if (fn) Errors::Guard(where, fn);
}
}  // namespace

TweenManager& TweenManager::Get() {
    static TweenManager manager;
    return manager;
}

TweenManager::TweenManager() {
    // Slot 0 stays empty so that 0 can mean "none": an empty handle, no parent, or a sequence item
    // that is a callback. Loops over the slots therefore start at 1.
    slots_.push_back(nullptr);
    World::Get().AddSystem(FramePhase::Tweens, "tweens", [this] { Update(); });
    World::Get().AddResetHook([this] { Clear(); });
}

Tween TweenManager::Create(std::unique_ptr<detail::Driver> driver, float duration, Object* target) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        // Each Core has its own allocation, so a Core& held further up the stack stays valid when
        // a callback makes a tween and the table grows.
        slots_.push_back(std::make_unique<Core>());
    }
    Core& c = *slots_[slot];
    c.slot = slot;
    c.alive = true;
    c.driver = std::move(driver);
    c.duration = std::max(0.f, duration);
    if (target) {
        c.hasTarget = true;
        c.target = target;
    }
    active_.push_back(slot);
    return Tween(slot, c.generation);
}

Tween TweenManager::CreateSequence() {
    Tween t = Create(nullptr, 0.f, nullptr);
    Core& c = *slots_[t.slot()];
    c.isSequence = true;
    c.ease = Ease::Linear;
    return t;
}

Core* TweenManager::Find(uint32_t slot, uint32_t generation) {
    if (slot == 0 || slot >= slots_.size()) return nullptr;
    Core* c = slots_[slot].get();
    // The generation tells a reused slot from its earlier tween: a handle (3, 1) finds nothing
    // once slot 3 has moved on to generation 2.
    return c->alive && c->generation == generation ? c : nullptr;
}

Tween TweenManager::HandleOf(uint32_t slot) {
    Core* c = At(slot);
    return c && c->alive ? Tween(slot, c->generation) : Tween();
}

void TweenManager::Update() {
    updating_ = true;
    const float dt = Time::deltaTime();
    const float udt = Time::unscaledDeltaTime();
    // Tweens made by callbacks during this update wait for the next one.
    const size_t count = active_.size();
    // Goes by index, since a callback that makes a tween appends to active_ and may move its
    // storage. Nested tweens are skipped because their sequence drives them.
    for (size_t i = 0; i < count; ++i) {
        Core& c = *slots_[active_[i]];
        if (!c.alive || c.parent) continue;
        Advance(c, c.unscaled ? udt : dt);
    }
    updating_ = false;
    // Dead slots leave active_ before they are freed; otherwise a reused slot would be listed
    // twice and advance twice per update.
    std::erase_if(active_, [this](uint32_t s) { return !slots_[s]->alive || slots_[s]->parent; });
    for (uint32_t s : dead_)
        Release(s);
    dead_.clear();
}

void TweenManager::Advance(Core& c, float dt) {
    if (!c.alive || !c.playing || c.complete) return;
    if (TargetGone(c)) {
        Kill(c, false);
        return;
    }
    if (c.delayElapsed < c.delay) {
        c.delayElapsed += dt;
        if (c.delayElapsed < c.delay) return;
        // Time beyond the delay goes into the first play: with a delay of 0.5, 0.4 waited and a
        // step of 0.2, the tween starts 0.1 s in.
        dt = c.delayElapsed - c.delay;
        c.delayElapsed = c.delay;
    }
    if (!c.started) {
        Begin(c);
        if (!c.alive) return;
    }
    GotoElapsed(c, c.elapsed + dt, true);
}

void TweenManager::Begin(Core& c) {
    // Set before OnStart runs, so a callback that calls Goto or Complete on this tween does not
    // begin it again.
    c.started = true;
    // Goto and Complete can get here before the delay is over; this keeps Advance from waiting for
    // the rest of it later.
    c.delayElapsed = c.delay;
    if (c.driver) c.driver->Begin(c.relative);
    if (c.speedBased) {
        float speed = c.duration;
        // Needs the start value read just above. A speed of 5 over a distance of 10 gives 2
        // seconds; a speed of 0 or a missing driver gives an instant tween.
        c.duration = speed > 0 && c.driver ? c.driver->Distance() / speed : 0.f;
        c.speedBased = false;
    }
    Call(c.onStart, "tween OnStart");
}

void TweenManager::GotoElapsed(Core& c, double e, bool callbacks) {
    const bool endless = c.loops < 0;
    const double total =
        endless ? std::numeric_limits<double>::infinity() : static_cast<double>(c.duration) * c.loops;
    e = std::max(0.0, e);
    if (!endless && e >= total - kEndTolerance) e = total;
    const int previousLoops = c.loopsDone;
    c.elapsed = e;

    int loopIndex = 0;
    double local = c.duration;
    bool finished = !endless && e >= total;
    if (c.duration <= 0.f) {
        finished = true;  // an instant tween (or a delayed call) ends when it starts
        loopIndex = std::max(0, c.loops - 1);
    } else {
        loopIndex = static_cast<int>(std::floor(e / c.duration));
        // The exact end belongs to the last play, not to one after it: for 3 plays of 2 s, e = 6
        // gives index 3, cut to 2, with local time 2; e = 5 gives index 2 and local time 1.
        if (!endless && loopIndex >= c.loops) loopIndex = c.loops - 1;
        local =
            std::clamp(e - static_cast<double>(loopIndex) * c.duration, 0.0, static_cast<double>(c.duration));
    }
    c.loopsDone = finished ? std::max(1, c.loops) : loopIndex;
    // Going back from the end clears the flag, so the tween can complete again.
    if (!finished) c.complete = false;

    Render(c, loopIndex, local, callbacks);
    if (!c.alive) return;
    if (callbacks) {
        Call(c.onUpdate, "tween OnUpdate");
        // A long step reports each play it passed: from 0 to 3 plays done makes three calls, and a
        // jump backwards makes none. loopsDone is read afresh each round, so a callback that
        // rewinds the tween ends the loop.
        for (int k = previousLoops; k < c.loopsDone && c.alive; ++k)
            Call(c.onStepComplete, "tween OnStepComplete");
        if (!c.alive) return;
    }
    if (finished && !c.complete) {
        // Set before the callback, so a call to Complete from inside OnComplete returns at once.
        c.complete = true;
        if (callbacks) Call(c.onComplete, "tween OnComplete");
        // Nested tweens stay alive at their end, because the sequence may still loop, run back or
        // be rewound.
        if (c.alive && c.autoKill && c.parent == 0) Kill(c, true);
    }
}

void TweenManager::Render(Core& c, int loopIndex, double local, bool callbacks) {
    const bool backwards = c.loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    if (c.isSequence) {
        // A step can cross from one play to the next: going from 0.98 to 1.01 in a 1 s sequence,
        // play 0 is first drawn at its full 1 s, so that nothing due in its last moments is lost,
        // and then play 1 at 0.01.
        if (loopIndex != c.renderedLoop) {
            // Finish the play that just ended before the next one begins.
            if (c.renderedLoop >= 0) {
                bool wasBackwards = c.loopType == LoopType::Yoyo && c.renderedLoop % 2 == 1;
                RenderSequence(c, wasBackwards ? 0.0 : c.duration, wasBackwards, callbacks);
                if (!c.alive) return;
                for (size_t i = c.items.size(); i-- > 0;) {
                    c.items[i].fired = false;
                    // A restarted play puts every tween back to its start, last to first.
                    if (c.loopType == LoopType::Restart)
                        if (Core* child = At(c.items[i].slot); child && child->alive && child->started)
                            Rewind(*child);
                }
            }
            c.renderedLoop = loopIndex;
        }
        RenderSequence(c, backwards ? c.duration - local : local, backwards, callbacks);
        return;
    }
    if (!c.driver) return;
    float t = c.duration > 0.f ? static_cast<float>(local / c.duration) : 1.f;
    // Mirrored before easing, so the way back retraces the same curve: a quarter into the return
    // shows the eased value of 0.75.
    if (backwards) t = 1.f - t;
    c.driver->Apply(Evaluate(c.ease, t, c.shape));
}

void TweenManager::RenderSequence(Core& c, double seqTime, bool backwards, bool callbacks) {
    // Forward in placing order; backward (a yoyo's return) in reverse, so that of two tweens
    // of one property the earlier one has the last word.
    const size_t count = c.items.size();
    for (size_t k = 0; k < count && k < c.items.size(); ++k) {
        const size_t i = backwards ? count - 1 - k : k;
        if (c.items[i].slot == 0) {
            detail::SequenceItem& item = c.items[i];
            if (backwards || item.fired || seqTime + kEndTolerance < item.at) continue;
            // Marked before the call, so drawing the sequence again from inside the callback does
            // not call it twice. With callbacks off the item still counts as fired.
            item.fired = true;
            if (callbacks) {
                auto fn = item.callback;  // the list may grow while it runs
                Call(fn, "sequence callback");
                if (!c.alive) return;
            }
            continue;
        }
        Core* child = At(c.items[i].slot);
        if (!child || !child->alive) continue;
        if (TargetGone(*child)) {
            Kill(*child, false);
            continue;
        }
        double local = seqTime - c.items[i].at;
        if (!child->started && local + kEndTolerance < child->delay) continue;  // not reached yet
        if (local < 0 && child->elapsed <= 0) {
            child->complete = false;  // back before its start, and already at its start values
            continue;
        }
        // Time inside the nested tween, its own delay included. Placed at 1 with a delay of 0.5
        // and a duration of 2, at sequence time 2 it has local time 1 and has played 0.5 s.
        local = std::clamp(local, 0.0, static_cast<double>(child->Span()));
        if (!child->started) {
            Begin(*child);
            if (!c.alive) return;
            if (!child->alive) continue;
        }
        double e = std::max(0.0, local - child->delay);
        double childTotal = static_cast<double>(child->duration) * std::max(1, child->loops);
        // A finished tween is left alone, so it does not write its value or call OnUpdate on every
        // later step.
        if (child->complete && e >= childTotal - kEndTolerance) continue;  // already at its end
        GotoElapsed(*child, e, callbacks);
        if (!c.alive) return;
    }
}

void TweenManager::Complete(Core& c) {
    if (!c.alive || c.complete) return;
    if (!c.started) {
        Begin(c);
        if (!c.alive) return;
    }
    if (c.loops >= 0) {
        GotoElapsed(c, static_cast<double>(c.duration) * c.loops, true);
        return;
    }
    // Endless: the end of the play under way.
    GotoElapsed(c, static_cast<double>(c.duration) * (c.loopsDone + 1) - kEndTolerance / 2, true);
    // The jump above stops half a tolerance short, so that the index stays on the current play:
    // with 1 s plays and 2 done, 2.999995 is still play 2. GotoElapsed does not finish an endless
    // tween that has a length, so completion is done here.
    if (!c.alive || c.complete) return;
    c.complete = true;
    Call(c.onComplete, "tween OnComplete");
    if (c.alive && c.autoKill && c.parent == 0) Kill(c, true);
}

void TweenManager::Rewind(Core& c) {
    if (!c.alive) return;
    // A tween that has not started has written nothing, so there is nothing to put back. started
    // itself is kept: a later play reuses the start values already read and does not call OnStart
    // again.
    if (c.started) {
        if (c.isSequence) {
            // Last to first, so the earliest tween's start values are the ones left.
            for (size_t i = c.items.size(); i-- > 0;) {
                c.items[i].fired = false;
                if (Core* child = At(c.items[i].slot); child && child->alive) Rewind(*child);
            }
        } else {
            Render(c, 0, 0.0, false);
        }
    }
    c.elapsed = 0;
    c.loopsDone = 0;
    c.renderedLoop = -1;
    c.complete = false;
    c.delayElapsed = 0;
    c.playing = false;
}

void TweenManager::Kill(Core& c, bool callbacks) {
    if (!c.alive) return;
    // Dead and with a new generation before OnKill runs, so existing handles no longer find the
    // tween inside that callback and a second Kill does nothing.
    c.alive = false;
    ++c.generation;
    // Nested tweens go with their sequence, without their own OnKill.
    for (auto& item : c.items)
        if (Core* child = At(item.slot)) Kill(*child, false);
    dead_.push_back(c.slot);
    if (callbacks) Call(c.onKill, "tween OnKill");
}

bool TweenManager::Adopt(Core& sequence, Core& child) {
    if (&sequence == &child || !child.alive || child.parent || child.started) {
        Log::Warning("tween: a tween can join one sequence, before it starts");
        return false;
    }
    // From here on Update, KillTarget, KillAll and CountActive pass over the child; only its
    // sequence moves it.
    child.parent = sequence.slot;
    if (child.loops < 0) child.loops = 1;  // an endless tween would never let the sequence end
    return true;
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    // The size is read each round, so matching tweens made by the callbacks of this loop are
    // killed too. Entries are not removed here, which keeps the index right.
    for (size_t i = 0; i < active_.size(); ++i) {
        Core& c = *slots_[active_[i]];
        if (!c.alive || c.parent || !c.hasTarget || c.target.get() != target) continue;
        if (complete) Complete(c);
        Kill(c, true);
        ++n;
    }
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        Core& c = *slots_[active_[i]];
        if (!c.alive || c.parent) continue;
        if (complete) Complete(c);
        Kill(c, true);
        ++n;
    }
    return n;
}

int TweenManager::CountActive(const Object* target) const {
    int n = 0;
    for (uint32_t s : active_) {
        const Core& c = *slots_[s];
        // Killed tweens stay listed until the next update, hence the alive test. A sequence counts
        // as one, and a null target counts all top-level tweens.
        if (c.alive && !c.parent && (!target || (c.hasTarget && c.target.get() == target))) ++n;
    }
    return n;
}

void TweenManager::Release(uint32_t slot) {
    if (slot == 0) return;
    Core& c = *slots_[slot];
    if (c.alive) return;
    uint32_t generation = c.generation;
    c = Core{};
    c.slot = slot;
    // A fresh Core starts at generation 1, which would bring old handles back to life, so the
    // raised generation is carried over.
    c.generation = generation;
    free_.push_back(slot);
}

void TweenManager::Clear() {
    // Ends everything without callbacks. All live tweens are marked dead first, so no old handle
    // finds one while the second pass destroys drivers and callbacks.
    for (size_t s = 1; s < slots_.size(); ++s) {
        Core& c = *slots_[s];
        if (c.alive) {
            c.alive = false;
            ++c.generation;
        }
    }
    active_.clear();
    dead_.clear();
    free_.clear();
    for (size_t s = 1; s < slots_.size(); ++s) {
        uint32_t generation = slots_[s]->generation;
        *slots_[s] = Core{};
        slots_[s]->slot = static_cast<uint32_t>(s);
        slots_[s]->generation = generation;
        free_.push_back(static_cast<uint32_t>(s));
    }
    // Create takes from the back, so after the reversal the lowest slot is handed out first: 1, 2,
    // 3 becomes 3, 2, 1.
    std::reverse(free_.begin(), free_.end());
}

}  // namespace engine::tween
