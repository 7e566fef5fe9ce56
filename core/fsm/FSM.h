#pragma once
// A finite-state machine over integer state ids and integer event ids. The machine owns its
// states; each state holds an ordered list of actions. A change of state runs OnExit on every
// action of the old state, then OnEnter on every action of the new one.
//
// A pass over a state's actions stops at its next step once the machine's state has changed:
// an action that changes the state (directly or through the game's own state switch) ends
// the pass it is in, and the remaining actions of that state get no call in that pass. The
// list is walked by index with its count re-read, so an action appended behind the current
// one during a pass is still reached in it.
#include <map>
#include <memory>
#include <string>

#include "core/fsm/FSMState.h"
#include "core/fsm/StateActionProcessor.h"

namespace Common::FSM {

class FSM {
  public:
    explicit FSM(std::string name);
    ~FSM();
    FSM(const FSM&) = delete;
    FSM& operator=(const FSM&) = delete;

    const std::string& Name() const { return name; }

    // A new empty state under this id, or null (logged) when the id is taken.
    FSMState* AddState(int id);
    // Changes to the state with this id; an unknown id is logged and changes nothing.
    void Start(int stateId);
    // Exits the current state (if any), then enters `state`. Changing to the current state
    // exits and re-enters it. A missing state, or one of another machine, is logged and ignored.
    void ChangeToState(FSMState* state);

    // One pass over the current state's actions; nothing while there is no current state.
    void Update();
    void LateUpdate();
    void FixedUpdate();

    // Follows the current state's transition for the event; without one it logs and stays.
    void SendEvent(int eventId);
    // The current state's id; -1 (logged) before the machine has been started.
    int GetCurrentState() const;
    // The current state's destination for the event, or null; changes nothing.
    FSMState* ResolveTransition(int eventId) const;
    // The state under this id, or null.
    FSMState* GetState(int id) const;
    // The current state, or null before the machine has been started.
    FSMState* CurrentState() const { return currentState; }

  private:
    void EnterState(FSMState* state);
    void ExitState(FSMState* state);
    void ProcessStateAction(FSMState* state, StateActionProcessor processor);

    std::string name;
    FSMState* currentState = nullptr;
    std::map<int, std::unique_ptr<FSMState>> stateMap;
};

}  // namespace Common::FSM
