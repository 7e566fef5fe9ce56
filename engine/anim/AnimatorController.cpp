/*
 * Describes the controller asset's fields to the Reflector and prepares it for playback. OnLoaded
 * turns the names that states, conditions and transitions refer to into hashes and indices, so an
 * Animator can run them without comparing strings. It must run after the lists are filled and
 * before an Animator binds. Parameters and states are hashed first, because the later lookups
 * through FindParameter and FindState compare those hashes.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"

namespace engine {

// The hash and kind are left out because OnLoaded derives them; the same goes for the indices in
// the structs below.
void AnimatorParameterDef::Reflect(Reflector& r) {
    r.Field("name", name);
    r.Field("type", type);
    r.Field("default", defaultValue);
}
void AnimationEventDef::Reflect(Reflector& r) {
    r.Field("time", time);
    r.Field("function", function);
    r.Field("argument", argument);
}
void AnimatorStateDef::Reflect(Reflector& r) {
    r.Field("name", name);
    r.Field("tag", tag);
    r.Field("length", length);
    r.Field("loop", loop);
    r.Field("speed", speed);
    r.Field("speedParameter", speedParameter);
    r.Field("behaviours", behaviours);
    r.Field("events", events);
}
void AnimatorConditionDef::Reflect(Reflector& r) {
    r.Field("parameter", parameter);
    r.Field("mode", mode);
    r.Field("threshold", threshold);
}
void AnimatorTransitionDef::Reflect(Reflector& r) {
    r.Field("from", from);
    r.Field("to", to);
    r.Field("hasExitTime", hasExitTime);
    r.Field("exitTime", exitTime);
    r.Field("conditions", conditions);
}

void AnimatorController::Reflect(Reflector& r) {
    DataAsset::Reflect(r);
    r.Field("parameters", parameters);
    r.Field("defaultState", defaultState);
    r.Field("states", states);
    r.Field("transitions", transitions);
}

// Returns the first match, so of two states with the same name the later one cannot be reached by
// name.
int AnimatorController::FindState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash) return static_cast<int>(i);
    return -1;
}
int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}

void AnimatorController::OnLoaded() {
    const std::string where = path().empty() ? std::string("(built in code)") : path();
    for (auto& p : parameters) {
        // Hashed before the states are visited, since their speed parameters are looked up by this
        // hash.
        p.hash = Animator::StringToHash(p.name);
        if (p.type == "float")
            p.kind = AnimatorParameterType::Float;
        else if (p.type == "int")
            p.kind = AnimatorParameterType::Int;
        else if (p.type == "bool")
            p.kind = AnimatorParameterType::Bool;
        else if (p.type == "trigger")
            p.kind = AnimatorParameterType::Trigger;
        else {
            Log::Error("animator controller '", where, "': parameter '", p.name, "' has unknown type '",
                       p.type, "'; taken as a float");
            p.kind = AnimatorParameterType::Float;
        }
    }
    for (auto& s : states) {
        s.hash = Animator::StringToHash(s.name);
        s.tagHash = Animator::StringToHash(s.tag);
        // Animator::Advance divides by the length, so it must be positive.
        if (s.length <= 0) {
            Log::Error("animator controller '", where, "': state '", s.name, "' has length ", s.length,
                       "; using 1 s");
            s.length = 1;
        }
        // Reset so that a repeated call does not keep an old index. An unknown name leaves -1,
        // which Animator treats as a factor of 1.
        s.speedParameterIndex = -1;
        if (!s.speedParameter.empty()) {
            s.speedParameterIndex = FindParameter(Animator::StringToHash(s.speedParameter));
            if (s.speedParameterIndex < 0)
                Log::Error("animator controller '", where, "': state '", s.name,
                           "' names unknown speed parameter '", s.speedParameter, "'");
        }
    }
    // An empty name picks the first state. Index 0 is also kept when there are no states, a case
    // Animator::Bind checks before entering one.
    defaultIndex_ = defaultState.empty() ? 0 : FindState(Animator::StringToHash(defaultState));
    if (defaultIndex_ < 0) {
        Log::Error("animator controller '", where, "': unknown default state '", defaultState, "'");
        defaultIndex_ = 0;
    }
    std::vector<AnimatorTransitionDef> kept;
    for (auto& t : transitions) {
        // -1 stands for any state but is also FindState's answer for an unknown name, so the check
        // below looks at the text again to tell them apart.
        t.fromIndex = t.from == "Any" ? -1 : FindState(Animator::StringToHash(t.from));
        t.toIndex = FindState(Animator::StringToHash(t.to));
        bool ok = t.toIndex >= 0 && (t.from == "Any" || t.fromIndex >= 0);
        for (auto& c : t.conditions) {
            c.parameterIndex = FindParameter(Animator::StringToHash(c.parameter));
            static const char* modes[] = {"if", "ifNot", "greater", "less", "equals", "notEqual"};
            // The position in modes becomes the op, in the order of the Op enum in Animator.cpp:
            // "less" gives 3. Starting at -1 marks an unknown mode.
            c.op = -1;
            for (int i = 0; i < 6; ++i)
                if (c.mode == modes[i]) c.op = i;
            // One bad condition drops the whole transition; without it, the transition would fire
            // on fewer conditions than were written.
            if (c.parameterIndex < 0 || c.op < 0) ok = false;
        }
        if (!ok) {
            Log::Error("animator controller '", where, "': transition '", t.from, "' -> '", t.to,
                       "' names an unknown state, parameter or condition mode; dropped");
            continue;
        }
        // Kept in file order, because Animator takes the first transition that holds.
        kept.push_back(t);
    }
    transitions = std::move(kept);
}

}  // namespace engine
