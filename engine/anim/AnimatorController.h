#pragma once
// AnimatorController: the data asset an Animator runs (a JSON file under content/):
//   { "type": "AnimatorController",
//     "parameters": [ {"name": "Attack", "type": "trigger"},
//                     {"name": "AtkSpeed", "type": "float", "default": 1},
//                     {"name": "Run", "type": "bool"}, {"name": "Victory", "type": "int"} ],
//     "defaultState": "Idle",
//     "states": [ {"name": "Attack", "length": 0.8, "loop": false, "speed": 1, "speedParameter": "AtkSpeed",
//                  "tag": "", "behaviours": ["AttackState"],
//                  "events": [ {"time": 0.4, "function": "OnAttackFrame", "argument": 1} ]} ],
//     "transitions": [ {"from": "Any", "to": "Attack", "hasExitTime": false, "exitTime": 1,
//                       "conditions": [ {"parameter": "Attack", "mode": "if"} ]} ] }
// Condition modes: "if" (bool or trigger set), "ifNot", "greater", "less", "equals", "notEqual"
// (against "threshold"). Transitions from "Any" are tried before those of the current state,
// each list in file order; the first whose conditions hold is taken, and the triggers it
// tested are consumed. Transitions are immediate (no cross-fade).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Content.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameterDef {
    std::string name;
    std::string type = "float";
    float defaultValue = 0;  // as a number for every kind (bools: 0 or 1)
    // Filled on load.
    AnimatorParameterType kind = AnimatorParameterType::Float;
    int hash = 0;
    void Reflect(Reflector& r);
};

struct AnimationEventDef {
    float time = 0;        // normalized time within the clip, 0..1
    std::string function;  // the method called on the object's components
    Json argument;         // passed to a method that takes one (null: none)
    void Reflect(Reflector& r);
};

struct AnimatorStateDef {
    std::string name;
    std::string tag;
    float length = 1;  // clip length in seconds at speed 1
    bool loop = false;
    float speed = 1;
    std::string speedParameter;    // a float parameter the speed is multiplied by, if named
    std::vector<Json> behaviours;  // names, or objects {"type": name, ...fields}
    std::vector<AnimationEventDef> events;
    // Filled on load.
    int hash = 0;
    int tagHash = 0;
    int speedParameterIndex = -1;
    void Reflect(Reflector& r);
};

struct AnimatorConditionDef {
    std::string parameter;
    std::string mode = "if";
    float threshold = 0;
    // Filled on load.
    int parameterIndex = -1;
    int op = 0;
    void Reflect(Reflector& r);
};

struct AnimatorTransitionDef {
    std::string from;  // a state name, or "Any"
    std::string to;
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of the source state it waits for
    std::vector<AnimatorConditionDef> conditions;
    // Filled on load.
    int fromIndex = -1;  // -1: any state
    int toIndex = -1;
    void Reflect(Reflector& r);
};

class AnimatorController final : public DataAsset {
  public:
    std::vector<AnimatorParameterDef> parameters;
    std::string defaultState;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransitionDef> transitions;

    void Reflect(Reflector& r) override;
    // Resolves names to indices; entries that name unknown states or parameters are logged
    // and dropped. Call again after changing the lists in code.
    void OnLoaded() override;

    int FindState(int hash) const;
    int FindParameter(int hash) const;
    int defaultStateIndex() const { return defaultIndex_; }

  private:
    int defaultIndex_ = 0;
};

}  // namespace engine
