#pragma once
// On an animation state: part way through the state, sets an int parameter to a random value
// (an idle variant, say) and fires a trigger, unless the parameter holds the stop value.
#include <string>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/tween/Tween.h"

class AutoRandomValue : public engine::StateMachineBehaviour {
  public:
    std::string valueParameter;
    int minValue = 0;
    int maxValue = 0;
    // A parameter holding this value is left alone.
    int stopValue = 0;
    // Fired after a new value is set; none when empty.
    std::string transitionParameter;
    // Share of the state's length, in real time, before the value changes.
    float percentCompleteBeforeCallTrigger = 0;
    bool shouldStop = false;

    ~AutoRandomValue() override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateMachineExit(engine::Animator& animator) override;
    void OnEnable(engine::Animator& animator) override;
    void OnDisable(engine::Animator& animator) override;
    void Reflect(engine::Reflector& r) override;

  private:
    void ChangeValue(engine::Animator& animator);

    // The pending call; it dies with the animator, and with this behaviour.
    engine::tween::Tween call_;
};
