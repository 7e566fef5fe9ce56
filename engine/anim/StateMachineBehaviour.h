#pragma once
// StateMachineBehaviour: code that runs when an animator enters, stays in or leaves a state.
// A controller state lists behaviours by registered name; each animator makes its own
// instances when its controller is set. Register a type in its source file:
//   ENGINE_REGISTER_STATE_BEHAVIOUR(AttackState)
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
  public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    // The animator stopped running its state machine (disabled, controller swapped).
    virtual void OnStateMachineExit(Animator& /*animator*/) {}

    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    static bool Register(const std::string& name, Factory factory);
    // Null for an unknown name.
    static std::unique_ptr<StateMachineBehaviour> Create(const std::string& name);
};

}  // namespace engine

#define ENGINE_REGISTER_STATE_BEHAVIOUR(T)                                                               \
    static const bool engine_behaviour_##T [[maybe_unused]] = ::engine::StateMachineBehaviour::Register( \
        #T, [] { return std::unique_ptr<::engine::StateMachineBehaviour>(new T()); });
