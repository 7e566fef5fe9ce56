/*
 * Turns calls on a handle into changes of the state that the TweenManager keeps. Each call looks
 * that state up by slot and generation through core() and does nothing, or answers false or zero,
 * when the tween is gone. Setters only write settings, while jumps, rewinds and kills go through
 * the manager, which may run user callbacks. Such a callback can kill the tween, so Goto looks the
 * state up again after each step.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"

namespace engine::tween {

detail::Core* Tween::core() const {
    return TweenManager::Get().Find(slot_, generation_);
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* c = core()) c->ease = ease;
    return *this;
}
Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (auto* c = core()) {
        c->ease = ease;
        c->shape.overshoot = overshootOrAmplitude;
        c->shape.amplitude = overshootOrAmplitude;
        c->shape.period = period;
    }
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (auto* c = core()) c->delay = std::max(0.f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* c = core()) {
        // Any negative count becomes -1 and 0 becomes 1, so -5 is endless and 0 plays once.
        c->loops = loops < 0 ? -1 : std::max(1, loops);
        c->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (auto* c = core()) c->unscaled = ignoreTimeScale;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto* c = core()) c->autoKill = autoKill;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (auto* c = core()) c->relative = relative;
    return *this;
}
Tween& Tween::SetSpeedBased(bool speedBased) {
    // Begin turns the speed into seconds once, at the start; from then on duration holds seconds,
    // so the flag must stay as it is.
    if (auto* c = core(); c && !c->started) c->speedBased = speedBased;
    return *this;
}
Tween& Tween::SetTarget(Object* target) {
    if (auto* c = core()) {
        c->hasTarget = target != nullptr;
        c->target = target;
    }
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    if (auto* c = core()) c->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto* c = core()) c->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (auto* c = core()) c->onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto* c = core()) c->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (auto* c = core()) c->onKill = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    auto* c = core();
    if (!c) return;
    if (complete) TweenManager::Get().Complete(*c);
    // Complete may already have auto-killed the tween; the manager's Kill then returns at once, so
    // OnKill is not called twice.
    TweenManager::Get().Kill(*c, true);
}
void Tween::Complete() {
    if (auto* c = core()) TweenManager::Get().Complete(*c);
}
void Tween::Pause() {
    if (auto* c = core()) c->playing = false;
}
void Tween::Play() {
    auto* c = core();
    if (!c) return;
    if (c->complete)
        Restart();
    else
        c->playing = true;
}
void Tween::Restart(bool includeDelay) {
    auto* c = core();
    if (!c) return;
    TweenManager::Get().Rewind(*c);
    // Rewind zeroes the waited time and pauses, so both are set after it. A waited time equal to
    // the delay makes Advance skip the wait.
    if (!includeDelay) c->delayElapsed = c->delay;
    c->playing = true;
}
void Tween::Rewind() {
    if (auto* c = core()) TweenManager::Get().Rewind(*c);
}
void Tween::Goto(float seconds, bool andPlay) {
    auto* c = core();
    if (!c) return;
    // Begin comes first because it reads the start values and resolves a speed-based duration,
    // which the jump is measured in.
    if (!c->started) {
        TweenManager::Get().Begin(*c);
        if (!core()) return;
    }
    TweenManager::Get().GotoElapsed(*c, seconds, true);
    // Landing on the end can auto-kill the tween, so the flag is written only if the handle still
    // finds it.
    if (core()) c->playing = andPlay;
}

bool Tween::IsActive() const {
    return core() != nullptr;
}
bool Tween::IsPlaying() const {
    auto* c = core();
    return c && c->playing && !c->complete;
}
bool Tween::IsComplete() const {
    auto* c = core();
    return c && c->complete;
}
bool Tween::IsStarted() const {
    auto* c = core();
    return c && c->started;
}
float Tween::Duration() const {
    auto* c = core();
    return c ? c->duration : 0.f;
}
float Tween::Elapsed() const {
    auto* c = core();
    return c ? static_cast<float>(c->elapsed) : 0.f;
}
int Tween::CompletedLoops() const {
    auto* c = core();
    return c ? c->loopsDone : 0;
}

}  // namespace engine::tween
