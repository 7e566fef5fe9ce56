/*
 * Plays an AnimatorController's state machine. One system in the animation phase walks the running
 * animators and calls Advance, which takes at most one transition, moves the normalized time,
 * sends the events it crossed and then updates the state's behaviours. Bind builds this animator's
 * own parameter values and behaviours from the controller and enters the default state; the
 * setters, Play and Advance call it first because they depend on that data. Callbacks may change
 * the state in the middle of a step, so state_ is compared or read again after them.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// The order must match the modes table in AnimatorController::OnLoaded, whose index is stored as
// the condition's op: "greater" is entry 2 there and kGreater is 2 here.
enum Op { kIf, kIfNot, kGreater, kLess, kEquals, kNotEqual };

// Animators that are enabled on active objects, in the order they were enabled.
std::vector<Animator*>& Running() {
    static std::vector<Animator*> list;
    return list;
}

void TickAll() {
    static std::vector<Ref<Animator>> batch;  // handlers may enable, disable or destroy animators
    // Ticks a copy, so the list can change meanwhile. An animator enabled during the tick waits
    // for the next one; one disabled by an earlier handler fails the check below.
    batch.assign(Running().begin(), Running().end());
    float dt = Time::deltaTime();
    for (auto& ref : batch)
        if (Animator* a = ref.get())
            if (a->isActiveAndEnabled()) a->Advance(dt);
    batch.clear();
}

void EnsureSystem() {
    // The static's initialiser runs once, so constructing more animators does not add a second
    // system that would advance them twice a frame.
    static bool registered = [] {
        World::Get().AddSystem(FramePhase::Animation, "animators", TickAll, 0);
        World::Get().AddResetHook([] { Running().clear(); });
        return true;
    }();
    (void)registered;
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
    return Animator::StringToHash(name) == shortNameHash;
}
bool AnimatorStateInfo::IsTag(std::string_view tag) const {
    return Animator::StringToHash(tag) == tagHash;
}

int Animator::StringToHash(std::string_view name) {
    // Bytes are taken as unsigned so that those above 127 hash the same whether or not char is
    // signed. The result may be negative as an int; the sign means nothing.
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

Animator::Animator() {
    EnsureSystem();
}
Animator::~Animator() {
    // The list holds raw pointers, so an entry left behind would dangle at the next tick. Erasing
    // an absent one does nothing.
    auto& list = Running();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Animator::Awake() {
    Bind();
}
void Animator::OnEnable() {
    auto& list = Running();
    // A duplicate entry would advance the animator twice a frame. Bind comes before the behaviours
    // are told, because it creates them; when the state was kept it returns at once.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    Bind();
    for (size_t i = 0; i < behaviours_.size(); ++i)
        behaviours_[i].behaviour->OnEnable(*this);
}
void Animator::OnDisable() {
    auto& list = Running();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    for (size_t i = 0; i < behaviours_.size(); ++i)
        behaviours_[i].behaviour->OnDisable(*this);
    // values_ and state_ keep their old contents until the next Bind, so the getters still answer
    // from them.
    if (!keepAnimatorStateOnDisable) bound_ = false;  // the next enable starts over
}

void Animator::Rebind() {
    bound_ = false;
    Bind();
}

void Animator::setRuntimeAnimatorController(AnimatorController* controller) {
    // The old state is exited while controller_ still points at its controller, since Exit
    // describes the state through it. After a swap to null, Bind stops early and parameters read
    // as zero.
    if (bound_ && state_ >= 0) {
        Exit();
        for (auto& b : behaviours_)
            b.behaviour->OnStateMachineExit(*this);
    }
    controller_ = controller;
    bound_ = false;
    Bind();
}

void Animator::Bind() {
    if (bound_) return;
    AnimatorController* c = controller_.get();
    if (!c) return;
    // Set before the default state is entered: an OnStateEnter that sets a parameter calls Bind
    // again, and this flag stops it from recursing and resetting everything.
    bound_ = true;
    values_.clear();
    for (auto& p : c->parameters)
        values_.push_back(p.defaultValue);
    behaviours_.clear();
    for (size_t s = 0; s < c->states.size(); ++s) {
        for (const Json& entry : c->states[s].behaviours) {
            std::string name;
            if (entry.is_string())
                name = entry.get<std::string>();
            else if (entry.is_object() && entry.contains("type") && entry["type"].is_string())
                name = entry["type"].get<std::string>();
            auto b = StateMachineBehaviour::Create(name);
            if (!b) {
                Log::Error("Animator on '", gameObject()->name(), "': no state behaviour named '", name,
                           "' in state '", c->states[s].name, "'");
                continue;
            }
            if (entry.is_object()) {
                // Edits a copy, because the JSON belongs to the controller. "type" chose the class
                // and is not one of its fields, so it is removed before CheckUnknown.
                Json fields = entry;
                fields.erase("type");
                Reflector r(Reflector::Mode::Load, &fields, nullptr, "state behaviour " + name);
                b->Reflect(r);
                r.CheckUnknown();
                for (auto& e : r.errors())
                    Log::Error("Animator on '", gameObject()->name(), "': state '", c->states[s].name,
                               "': ", e);
            }
            // The list is flat across states, so the state index is stored for Enter, Exit and
            // Advance to filter by.
            behaviours_.push_back({static_cast<int>(s), std::move(b)});
        }
    }
    // With no states this stays -1, which Advance and Exit take as nothing playing.
    state_ = -1;
    if (c->states.empty()) return;
    Enter(c->defaultStateIndex(), 0);
}

int Animator::Param(int hash) const {
    AnimatorController* c = controller_.get();
    if (!c) return -1;
    int i = c->FindParameter(hash);
    // The size check covers an animator that has not been bound, whose values_ is empty, and
    // parameters added to the controller since Bind.
    return i >= 0 && i < static_cast<int>(values_.size()) ? i : -1;
}

void Animator::SetFloat(int hash, float value) {
    // Without binding first the value would be lost, as Bind refills values_ with the defaults.
    Bind();
    if (int i = Param(hash); i >= 0) values_[i] = value;
}
float Animator::GetFloat(int hash) const {
    int i = Param(hash);
    return i >= 0 ? values_[i] : 0.f;
}
void Animator::SetInteger(int hash, int value) {
    Bind();
    // Stored as a float, which holds integers exactly up to 16777216.
    if (int i = Param(hash); i >= 0) values_[i] = static_cast<float>(value);
}
int Animator::GetInteger(int hash) const {
    int i = Param(hash);
    // Truncates toward zero: a parameter set to 2.7 reads as 2.
    return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
void Animator::SetBool(int hash, bool value) {
    Bind();
    if (int i = Param(hash); i >= 0) values_[i] = value ? 1.f : 0.f;
}
bool Animator::GetBool(int hash) const {
    int i = Param(hash);
    return i >= 0 && values_[i] != 0;
}
void Animator::SetTrigger(int hash) {
    // The value stays set until a transition that tests it is taken, it is reset, or a new Bind
    // restores the default.
    SetBool(hash, true);
}
void Animator::ResetTrigger(int hash) {
    SetBool(hash, false);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    AnimatorController* c = controller_.get();
    if (!c || state_ < 0 || state_ >= static_cast<int>(c->states.size())) return info;
    const AnimatorStateDef& s = c->states[state_];
    info.shortNameHash = info.fullPathHash = s.hash;
    info.tagHash = s.tagHash;
    info.normalizedTime = time_;
    info.loop = s.loop;
    float speed = s.speed * (s.speedParameterIndex >= 0 ? values_[s.speedParameterIndex] : 1.f);
    info.speed = speed * speed_;
    // A 0.8 s clip at state speed 2 reports 0.4 s. The floor of 1e-6 avoids a division by zero
    // when the speed is 0.
    info.length = s.length / std::max(std::abs(speed), 1e-6f);
    return info;
}

bool Animator::HasState(int, int stateHash) const {
    AnimatorController* c = controller_.get();
    return c && c->FindState(stateHash) >= 0;
}

void Animator::Play(int stateHash, int, float normalizedTime) {
    Bind();
    AnimatorController* c = controller_.get();
    if (!c) return;
    int s = c->FindState(stateHash);
    if (s < 0) {
        Log::Warning("Animator on '", gameObject()->name(), "': no state with hash ", stateHash);
        return;
    }
    // Seeking within the playing state moves the time without exit or enter callbacks. The default
    // of -1 leaves it untouched, and becomes 0 below when the state does change.
    if (s == state_) {
        if (normalizedTime >= 0) time_ = normalizedTime;
        return;
    }
    Exit();
    Enter(s, std::max(0.f, normalizedTime));
}

void Animator::Enter(int state, float normalizedTime) {
    // Set before the callbacks so that they see the new state. If one of them switches state
    // again, the check in the loop keeps the remaining behaviours from being told of an entry that
    // is already over.
    state_ = state;
    time_ = normalizedTime;
    AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (behaviours_[i].state == state && state_ == state)
            behaviours_[i].behaviour->OnStateEnter(*this, info);
}

void Animator::Exit() {
    if (state_ < 0) return;
    AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    // The copy keeps the filter fixed on the state being left, even if a callback changes state_.
    int state = state_;
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (behaviours_[i].state == state) behaviours_[i].behaviour->OnStateExit(*this, info);
}

bool Animator::Holds(const AnimatorConditionDef& c) const {
    // OnLoaded drops transitions whose parameter it cannot find, so the index is not checked here.
    float v = values_[c.parameterIndex];
    switch (c.op) {
        case kIf:
            return v != 0;
        case kIfNot:
            return v == 0;
        case kGreater:
            return v > c.threshold;
        case kLess:
            return v < c.threshold;
        case kEquals:
            return v == c.threshold;
        case kNotEqual:
            return v != c.threshold;
    }
    return false;
}

// Transitions from any state first, then the current state's, each in file order. A
// transition from any state does not restart the state already playing unless a trigger
// fired it.
bool Animator::TryTransitions() {
    AnimatorController* c = controller_.get();
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransitionDef& t : c->transitions) {
            // The first pass takes the transitions from any state, the second those of the current
            // one. They do not overlap, since state_ is at least 0 when Advance calls this.
            if (pass == 0 ? t.fromIndex != -1 : t.fromIndex != state_) continue;
            // time_ counts whole loops, so an exit time of 2.5 waits for two and a half loops, and
            // one of 0.9 is already met at 1.2.
            if (t.hasExitTime && time_ < t.exitTime) continue;
            // With no conditions holds stays true, so a transition can depend on its exit time
            // alone.
            bool holds = true, trigger = false;
            for (const auto& cond : t.conditions) {
                holds = holds && Holds(cond);
                trigger =
                    trigger || c->parameters[cond.parameterIndex].kind == AnimatorParameterType::Trigger;
            }
            if (!holds) continue;
            if (pass == 0 && t.toIndex == state_ && !trigger) continue;
            // Triggers are cleared only once the transition is chosen, so one that fails leaves
            // them set for the next. Clearing before Exit and Enter lets a callback raise the
            // trigger again.
            for (const auto& cond : t.conditions)
                if (c->parameters[cond.parameterIndex].kind == AnimatorParameterType::Trigger)
                    values_[cond.parameterIndex] = 0;
            Exit();
            Enter(t.toIndex, 0);
            return true;
        }
    }
    return false;
}

void Animator::Advance(float seconds) {
    Bind();
    AnimatorController* c = controller_.get();
    if (!c || state_ < 0) return;
    TryTransitions();
    // Looked up after the transition, so a state just entered already plays for this frame's time.
    const AnimatorStateDef& s = c->states[state_];
    float speed = speed_ * s.speed * (s.speedParameterIndex >= 0 ? values_[s.speedParameterIndex] : 1.f);
    // The step is a fraction of the clip: 0.016 s at speed 1 in a 0.8 s clip adds 0.02. OnLoaded
    // replaces lengths of zero or less, which keeps the divisor positive.
    float advance = seconds * speed / s.length;
    // Time is not capped at 1, even without looping. Backward playback stops at 0 and sends no
    // events; a zero step sends none either, though transitions and behaviour updates still run.
    if (advance > 0) {
        float from = time_;
        time_ += advance;
        FireEvents(from, time_);
    } else if (advance < 0) {
        time_ = std::max(0.f, time_ + advance);
    }
    // Read after the events, whose handlers may have switched state: the update goes to the state
    // that is current now.
    AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    int state = state_;
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (behaviours_[i].state == state) behaviours_[i].behaviour->OnStateUpdate(*this, info);
}

void Animator::FireEvents(float from, float to) {
    AnimatorController* c = controller_.get();
    int state = state_;
    const AnimatorStateDef& s = c->states[state];
    if (s.events.empty()) return;
    int first = s.loop ? static_cast<int>(std::floor(from)) : 0;
    // Caps the scan at 65 loops, so one huge step cannot send an unbounded number of events.
    int last = s.loop ? std::min(static_cast<int>(std::floor(to)), first + 64) : 0;
    for (int loop = first; loop <= last; ++loop) {
        for (const AnimationEventDef& e : s.events) {
            // Places the event on the same scale as time_. In a looping clip, going from 0.9 to
            // 1.2 with an event at 0.1 gives 0.1 for loop 0, which is outside, and 1.1 for loop 1,
            // which fires.
            float at = loop + e.time;
            bool crossed = at >= from && at < to;
            // The end of a clip that does not loop is reached, not passed.
            if (!s.loop && e.time >= 1 && from < 1 && to >= 1) crossed = true;
            if (!crossed) continue;
            SendEvent(e);
            if (state_ != state || !isActiveAndEnabled()) return;  // a handler changed the state
        }
    }
}

void Animator::SendEvent(const AnimationEventDef& e) {
    // A handler may destroy the object or change its components, so the reference and the size are
    // checked again at each step.
    Ref<GameObject> object = gameObject();
    bool received = false;
    for (size_t i = 0;; ++i) {
        GameObject* g = object.get();
        if (!g || i >= g->components().size()) break;
        Component* comp = g->components()[i].get();
        const MethodEntry* m = TypeRegistry::FindMethod(*comp, e.function);
        if (!m) continue;
        received = true;
        Errors::GuardLazy([&] { return comp->Describe() + " animation event " + e.function; },
                          [&] {
                              // The method gets null when it takes no parameter, the event has no
                              // argument, or the argument does not parse.
                              std::any arg;
                              if (m->hasParam && !e.argument.is_null() && m->parseArg(e.argument, arg))
                                  m->call(*comp, &arg);
                              else
                                  m->call(*comp, nullptr);
                          });
    }
    if (!received) Log::Debug("animation event '", e.function, "' on '", name(), "' has no receiver");
}

void Animator::Reflect(Reflector& r) {
    Component::Reflect(r);
    r.Field("controller", controller_);
    r.Field("speed", speed_);
    r.Field("keepAnimatorStateOnDisable", keepAnimatorStateOnDisable);
    // An animator that is not bound yet just stores the fields; Awake or OnEnable binds it later.
    if (r.loading() && bound_) {
        // A controller loaded over a running one starts again from its default state.
        bound_ = false;
        Bind();
    }
}

}  // namespace engine
