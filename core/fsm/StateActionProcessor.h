#pragma once
// The callback of one pass over a state's actions: it calls one operation (OnEnter,
// OnUpdate, ...) on the action it is given.
namespace Common::FSM {

class FSMAction;

// A plain function, so the per-frame passes carry no state and allocate nothing.
using StateActionProcessor = void (*)(FSMAction& action);

}  // namespace Common::FSM
