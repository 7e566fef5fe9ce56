#pragma once
// One state of an FSM: its id, the machine that made it, its event transitions and its
// ordered list of actions. The state refers to its actions; it does not own them.
#include <unordered_map>
#include <vector>

#include "core/fsm/StateActionProcessor.h"

namespace Common::FSM {

class FSM;
class FSMAction;

class FSMState {
  public:
    FSMState(int id, FSM* owner);
    ~FSMState();
    FSMState(const FSMState&) = delete;
    FSMState& operator=(const FSMState&) = delete;

    // Maps an event to a destination; a second mapping for the same event is refused (logged).
    void AddTransition(int id, FSMState* destinationState);
    // The destination for the event, or null.
    FSMState* GetTransition(int eventId) const;

    // Appends the action unless it is already in the list (logged). An action made for another
    // state is appended all the same, with a warning.
    void AddAction(FSMAction* action);
    // True when the action was in the list.
    bool RemoveAction(FSMAction* action);

    const std::vector<FSMAction*>& GetActions() const { return actions; }
    int GetId() const { return id; }
    FSM* GetOwner() const { return owner; }
    // The owning machine's SendEvent.
    void SendEvent(int eventId);

  private:
    friend class FSMAction;
    void ForgetOwned(FSMAction* action);

    int id;
    FSM* owner;
    std::unordered_map<int, FSMState*> transitionMap;
    // Insertion order, no duplicates.
    std::vector<FSMAction*> actions;
    // Actions made with this state as their owner (their owner pointer is cleared when it goes).
    std::vector<FSMAction*> owned_;
};

}  // namespace Common::FSM
