#pragma once
// StateMachineBehaviour: code that runs when an animator enters, stays in or leaves a state.
// A controller state lists behaviours by registered name, or as objects with their fields:
//   "behaviours": ["AttackState", {"type": "AutoRandomValue", "minValue": 0, "maxValue": 2}]
// Each animator makes its own instances (fields loaded through Reflect) when its controller
// is set. Register a type with its library's types (again is harmless):
//   engine::StateMachineBehaviour::Register<AttackState>("AttackState");
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Reflect.h"

namespace engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
  public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    // The animator's controller was swapped away from this behaviour's state machine.
    virtual void OnStateMachineExit(Animator& /*animator*/) {}
    // The animator was enabled or disabled.
    virtual void OnEnable(Animator& /*animator*/) {}
    virtual void OnDisable(Animator& /*animator*/) {}
    // Fields a controller may set.
    virtual void Reflect(Reflector& /*r*/) {}

    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    static void Register(const std::string& name, Factory factory);
    template <class T>
    static void Register(const std::string& name) {
        Register(name, [] { return std::unique_ptr<StateMachineBehaviour>(new T()); });
    }
    // Null for an unknown name.
    static std::unique_ptr<StateMachineBehaviour> Create(const std::string& name);
};

}  // namespace engine
