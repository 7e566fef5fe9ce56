#pragma once
// One action of a state. Entering, ticking and leaving a state call these on each of its
// actions in list order. All five operations are empty here; subclasses override what they
// need.
//
// An action is owned by whoever made it (a state machine's owner, or a component that plugs
// an action into another machine). It does not have to unplug itself before it goes: when
// it is destroyed it leaves every state that holds it, and a state that goes first forgets
// it, so neither side ever points at the other after death.
#include <string>
#include <vector>

namespace Common::FSM {

class FSMState;

class FSMAction {
  public:
    explicit FSMAction(FSMState* owner);
    virtual ~FSMAction();
    FSMAction(const FSMAction&) = delete;
    FSMAction& operator=(const FSMAction&) = delete;

    // The state it was made for; null once that state is gone.
    FSMState* GetOwner() const { return owner; }

    virtual void OnEnter() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnExit() {}

    // The class name of the action, for messages ("LobbyAction").
    std::string ClassName() const;

  protected:
    FSMState* owner;

  private:
    friend class FSMState;
    // States whose action lists hold this action.
    std::vector<FSMState*> holders_;
};

}  // namespace Common::FSM
