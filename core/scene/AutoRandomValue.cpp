/*
 * Entering the state books a delayed call, and that call picks the random value and fires the
 * trigger. At most one call is pending, since each entry kills the one before. The flag shouldStop
 * does not cancel a pending call; it makes the call do nothing when it fires, until an enable or
 * the next entry clears it.
 */
#include "core/scene/AutoRandomValue.h"

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"

AutoRandomValue::~AutoRandomValue() {
    // The callback holds a plain this pointer, so the call must not outlive the behaviour.
    if (call_.IsActive()) call_.Kill();
}

void AutoRandomValue::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
    shouldStop = false;
    if (call_.IsActive()) call_.Kill();
    engine::Ref<engine::Animator> target(&animator);
    // A state of 2 s with a share of 0.5 changes its value after 1 s.
    call_ = engine::tween::DelayedCall(
        state.length * percentCompleteBeforeCallTrigger,
        [this, target] {
            if (engine::Animator* a = target.get()) ChangeValue(*a);
        },
        true, &animator);
}

void AutoRandomValue::ChangeValue(engine::Animator& animator) {
    // Tested when the call fires, not on entry, so a stop value set during the wait still counts.
    if (animator.GetInteger(valueParameter) == stopValue || shouldStop) return;
    // The integer Range leaves out its upper bound, hence the + 1: bounds 0 and 3 give 0, 1, 2 or
    // 3.
    animator.SetInteger(valueParameter, engine::Random::Range(minValue, maxValue + 1));
    if (!transitionParameter.empty()) animator.SetTrigger(transitionParameter);
}

void AutoRandomValue::OnStateMachineExit(engine::Animator&) {
    shouldStop = true;
}

void AutoRandomValue::OnEnable(engine::Animator&) {
    shouldStop = false;
}

void AutoRandomValue::OnDisable(engine::Animator&) {
    shouldStop = true;
}

void AutoRandomValue::Reflect(engine::Reflector& r) {
    r.Field("valueParameter", valueParameter);
    r.Field("minValue", minValue);
    r.Field("maxValue", maxValue);
    r.Field("stopValue", stopValue);
    r.Field("transitionParameter", transitionParameter);
    r.Field("percentCompleteBeforeCallTrigger", percentCompleteBeforeCallTrigger);
    r.Field("shouldStop", shouldStop);
}
