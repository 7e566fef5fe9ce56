/*
 * Keeps a state's transition table and its action list, and forwards events to the machine that
 * owns it. The link between a state and an action is stored on both sides: AddAction and
 * RemoveAction change the action list and the action's holders_ together, and the destructor
 * clears what other objects still hold. Being in the list and being owned are separate relations,
 * kept in actions and owned_.
 */
#include "core/fsm/FSMState.h"

#include <algorithm>

#include "core/fsm/FSM.h"
#include "core/fsm/FSMAction.h"
#include "engine/base/Log.h"

namespace Common::FSM {

FSMState::FSMState(int id_, FSM* owner_) : id(id_), owner(owner_) {}

FSMState::~FSMState() {
    // The actions outlive this state, so its address is taken out of each one's holders_;
    // otherwise they would keep a dangling pointer.
    for (FSMAction* action : actions)
        std::erase(action->holders_, this);
    for (FSMAction* action : owned_)
        action->owner = nullptr;
}

void FSMState::AddTransition(int eventId, FSMState* destinationState) {
    if (transitionMap.count(eventId)) {
        engine::Log::Error("state ", id, " already contains transition for ", eventId);
        return;
    }
    transitionMap[eventId] = destinationState;
}

FSMState* FSMState::GetTransition(int eventId) const {
    auto it = transitionMap.find(eventId);
    return it == transitionMap.end() ? nullptr : it->second;
}

void FSMState::AddAction(FSMAction* action) {
    if (!action) {
        engine::Log::Warning("This state cannot hold a missing action");
        return;
    }
    if (std::find(actions.begin(), actions.end(), action) != actions.end()) {
        engine::Log::Warning("This state already contains ", action->ClassName());
        return;
    }
    if (action->GetOwner() != this) engine::Log::Warning("This state doesn't own ", action->ClassName());
    actions.push_back(action);
    action->holders_.push_back(this);
}

bool FSMState::RemoveAction(FSMAction* action) {
    auto it = std::find(actions.begin(), actions.end(), action);
    if (it == actions.end()) return false;
    actions.erase(it);
    std::erase(action->holders_, this);
    return true;
}

void FSMState::SendEvent(int eventId) {
    if (owner) owner->SendEvent(eventId);
}

// Drops the ownership record only; if the action is also in the action list, it stays there until
// RemoveAction.
void FSMState::ForgetOwned(FSMAction* action) {
    std::erase(owned_, action);
}

}  // namespace Common::FSM
