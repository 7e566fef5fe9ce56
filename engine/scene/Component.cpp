/*
 * Connects a component to its GameObject, the World, the routine scheduler and the timers, which
 * do the actual work. Routines and timers are filed under the component's own pointer, so stopping
 * or cancelling by owner reaches them without a list kept here. Most calls allow for a component
 * that has no object yet; tag and CompareTag need an attached one.
 */
#include "engine/scene/Component.h"

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
std::string DescribeOwner(const void* owner) {
    return static_cast<const Component*>(owner)->Describe();
}
}  // namespace

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}
const std::string& Component::name() const {
    return gameObject_ ? gameObject_->name() : name_;
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored even after teardown, but World is not told, because OnDestroy has already
    // run.
    if (!destroyed_) World::Get().ComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::Reflect(Reflector&) {}

std::string Component::TypeName() const {
    return TypeRegistry::NameOf(*this);
}

std::string Component::Describe() const {
    return TypeName() + " on '" + (gameObject_ ? gameObject_->name() : std::string("?")) + "'";
}

Coroutine Component::StartCoroutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_ || gameObject_->destroyed_) {
        Log::Warning("routine not started: ", Describe(), " is inactive");
        return {};
    }
    // Set before Start, because the routine runs at once to its first wait and may itself call
    // StopAllCoroutines, which does nothing while this flag is false.
    ownsRoutines_ = true;
    return RoutineScheduler::Instance().Start(std::move(routine), this, &DescribeOwner);
}

void Component::StopCoroutine(Coroutine routine) {
    RoutineScheduler::Instance().Stop(routine);
}
void Component::StopAllCoroutines() {
    if (ownsRoutines_) RoutineScheduler::Instance().StopAll(this);
}

TimerHandle Component::Invoke(std::function<void()> fn, float delay, bool realtime) {
    // A period of 0 makes the timer fire once.
    return InvokeRepeating(std::move(fn), delay, 0.f, realtime);
}

TimerHandle Component::InvokeRepeating(std::function<void()> fn, float delay, float period, bool realtime) {
    Timers::Options o;
    o.delay = delay;
    o.period = period;
    o.realtime = realtime;
    o.owner = this;
    Ref<Component> self(this);
    // The timer stays alive only while self still resolves, so a call that outlives its component
    // is dropped.
    o.alive = [self] { return self.get() != nullptr; };
    // Reported with the component and object names, like its other callbacks.
    auto guarded = [self, fn = std::move(fn)] {
        Errors::GuardLazy(
            [&] { return (self ? self->Describe() : std::string("component")) + " delayed call"; }, fn);
    };
    return Timers::Instance().Add(std::move(guarded), std::move(o));
}

TimerHandle Component::Invoke(const std::string& method, float delay) {
    return InvokeRepeating(method, delay, 0.f);
}

TimerHandle Component::InvokeRepeating(const std::string& method, float delay, float period) {
    // The name is looked up now, so a misspelt method is logged here and gives an empty handle
    // instead of failing when the timer fires.
    const MethodEntry* m = TypeRegistry::FindMethod(*this, method);
    if (!m) {
        Log::Error("Invoke: ", Describe(), " has no method '", method, "'");
        return {};
    }
    auto call = m->call;
    // Capturing this relies on the alive check that the other overload installs.
    return InvokeRepeating([this, call] { call(*this, nullptr); }, delay, period);
}

void Component::CancelInvoke() {
    Timers::Instance().CancelOwner(this);
}
void Component::CancelInvoke(TimerHandle handle) {
    Timers::Instance().Cancel(handle);
}
bool Component::IsInvoking() const {
    return Timers::Instance().HasPending(this);
}

void Component::OnDestroyRequested(bool immediate) {
    // Instances are built from templates for as long as content is loaded, so a request to destroy
    // part of one is refused.
    if (gameObject_ && gameObject_->isTemplate()) {
        Log::Warning("Destroy: ", Describe(), " belongs to a template, which lives as long as the content");
        return;
    }
    if (immediate)
        World::Get().DestroyNow(this);
    else
        World::Get().ScheduleDestroy(this);
}

}  // namespace engine
