/*
 * Runs a state machine around one current state. Start and SendEvent look up a target and hand it
 * to ChangeToState, which exits the old state, switches and enters the new one. Enter, exit and
 * the three kinds of tick share one loop, ProcessStateAction, and differ only in the processor
 * function passed to it.
 */
#include "core/fsm/FSM.h"

#include "core/fsm/FSMAction.h"
#include "engine/base/Log.h"

namespace Common::FSM {

namespace {
void EnterProcessor(FSMAction& action) {
    action.OnEnter();
}
void UpdateProcessor(FSMAction& action) {
    action.OnUpdate();
}
void LateUpdateProcessor(FSMAction& action) {
    action.OnLateUpdate();
}
void FixedUpdateProcessor(FSMAction& action) {
    action.OnFixedUpdate();
}
void ExitProcessor(FSMAction& action) {
    action.OnExit();
}
}  // namespace

FSM::FSM(std::string name_) : name(std::move(name_)) {}

// No OnExit runs here: the current state is dropped, not left.
FSM::~FSM() {
    // States go before the map itself, so actions plugged into them are let go first.
    currentState = nullptr;
    stateMap.clear();
}

FSMState* FSM::AddState(int id) {
    if (stateMap.count(id)) {
        engine::Log::Warning("The FSM already contains: ", id);
        return nullptr;
    }
    auto state = std::make_unique<FSMState>(id, this);
    // Taken before the move, which empties the unique_ptr. The map owns the state from then on, so
    // callers must not delete the returned pointer.
    FSMState* raw = state.get();
    stateMap[id] = std::move(state);
    return raw;
}

void FSM::Start(int stateId) {
    FSMState* state = GetState(stateId);
    if (!state) {
        engine::Log::Warning("The FSM doesn't contain: ", stateId);
        return;
    }
    ChangeToState(state);
}

void FSM::ChangeToState(FSMState* state) {
    if (!state) {
        engine::Log::Warning("FSM ", name, ": cannot change to a missing state");
        return;
    }
    if (state->GetOwner() != this) {
        engine::Log::Warning("FSM ", name, ": state ", state->GetId(), " belongs to another machine");
        return;
    }
    if (currentState) ExitState(currentState);
    // The switch has to stand between the two passes. Each pass remembers currentState when it
    // begins, so OnExit runs with the old state current and OnEnter with the new one.
    currentState = state;
    EnterState(state);
}

void FSM::Update() {
    if (currentState) ProcessStateAction(currentState, &UpdateProcessor);
}

void FSM::LateUpdate() {
    if (currentState) ProcessStateAction(currentState, &LateUpdateProcessor);
}

void FSM::FixedUpdate() {
    if (currentState) ProcessStateAction(currentState, &FixedUpdateProcessor);
}

void FSM::SendEvent(int eventId) {
    if (!currentState) {
        engine::Log::Warning("FSM ", name, " has not been started; event ", eventId, " ignored");
        return;
    }
    FSMState* destination = currentState->GetTransition(eventId);
    if (!destination) {
        engine::Log::Warning("The current state ", currentState->GetId(), " of FSM ", name,
                             " has no transition for event ", eventId);
        return;
    }
    ChangeToState(destination);
}

int FSM::GetCurrentState() const {
    if (!currentState) {
        engine::Log::Warning("FSM ", name, " has not been started: no current state");
        return -1;
    }
    return currentState->GetId();
}

// Does the same lookup as SendEvent but without logging, so it suits asking whether an event would
// lead anywhere.
FSMState* FSM::ResolveTransition(int eventId) const {
    return currentState ? currentState->GetTransition(eventId) : nullptr;
}

FSMState* FSM::GetState(int id) const {
    // Uses find because operator[] would insert a null state for an unknown id, and AddState would
    // then report that id as taken.
    auto it = stateMap.find(id);
    return it == stateMap.end() ? nullptr : it->second.get();
}

void FSM::EnterState(FSMState* state) {
    ProcessStateAction(state, &EnterProcessor);
}

void FSM::ExitState(FSMState* state) {
    ProcessStateAction(state, &ExitProcessor);
}

void FSM::ProcessStateAction(FSMState* state, StateActionProcessor processor) {
    const std::vector<FSMAction*>& actions = state->GetActions();
    if (actions.empty()) return;
    FSMState* remembered = currentState;
    for (size_t i = 0; i < actions.size(); ++i) {
        // With three actions, if the second one's OnUpdate moves the machine to another state, the
        // third gets no OnUpdate, since the change has already run the old state's exit pass.
        if (currentState != remembered) return;
        processor(*actions[i]);
    }
}

}  // namespace Common::FSM
