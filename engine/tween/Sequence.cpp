/*
 * Lays tweens, pauses and callbacks out on a time line held in the sequence's core. The placing
 * calls work out a start time and pass it to Place, which adopts the tween and extends the
 * duration. Two values steer the layout: duration, where Append continues, and lastStart, where
 * Join begins. The layout is fixed once the sequence has started.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

Sequence Sequence::Create() {
    return Sequence(TweenManager::Get().CreateSequence());
}

void Sequence::Place(float at, Tween tween) {
    detail::Core* s = core();
    detail::Core* t = tween.core();
    if (!s || !t) return;
    if (s->started) {
        Log::Warning("tween: a sequence cannot change once it has started");
        return;
    }
    if (!TweenManager::Get().Adopt(*s, *t)) return;
    at = std::max(0.f, at);
    s->items.push_back({t->slot, at, nullptr, false});
    s->lastStart = at;
    // The tween's span is read here, once, so its length has to be final by now. Overlapping
    // tweens extend the duration only as far as the latest end.
    s->duration = std::max(s->duration, at + t->Span());
}

Sequence& Sequence::Append(Tween tween) {
    if (auto* s = core()) Place(s->duration, tween);
    return *this;
}
Sequence& Sequence::Join(Tween tween) {
    if (auto* s = core()) Place(s->lastStart, tween);
    return *this;
}
Sequence& Sequence::Insert(float at, Tween tween) {
    Place(at, tween);
    return *this;
}
Sequence& Sequence::Prepend(Tween tween) {
    detail::Core* s = core();
    detail::Core* t = tween.core();
    if (!s || !t || s->started) return *this;
    float shift = t->Span();
    // Everything placed so far moves back by the new tween's span to free the start. Place then
    // sets lastStart to 0, so a Join that follows starts with the prepended tween.
    for (auto& item : s->items)
        item.at += shift;
    s->duration += shift;
    Place(0.f, tween);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = core(); s && !s->started) {
        // A Join after a pause starts with the pause, not after it. A 1 s tween, a 0.5 s pause and
        // an appended 2 s tween start at 0, 1 and 1.5 and last 3.5 s.
        s->lastStart = s->duration;
        s->duration += std::max(0.f, seconds);
    }
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto* s = core()) InsertCallback(s->duration, std::move(fn));
    return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (auto* s = core(); s && !s->started) {
        // Callbacks leave lastStart alone, so Join still refers to the tween or pause before them.
        s->items.push_back({0, std::max(0.f, at), std::move(fn), false});
        s->duration = std::max(s->duration, at);
    }
    return *this;
}

}  // namespace engine::tween
