/*
 * Drives a state machine through recording actions and compares their shared journal with the
 * exact order of calls expected. The tests start a machine, tick it, and change its state directly
 * or by an event. Some do so from inside a running action, where the order of exits and enters
 * matters most. Others cover lifetime: an action may die before its state or outlive the whole
 * machine, and neither side may go on using the other. Refused calls are checked through captured
 * log lines.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/fsm/FSM.h"
#include "core/fsm/FSMAction.h"
#include "core/fsm/FSMState.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldTest.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using testsupport::LogCapture;
using testsupport::Logged;
using testsupport::LoggedText;

using Common::FSM::FSM;
using Common::FSM::FSMAction;
using Common::FSM::FSMState;
using engine::LogLevel;

namespace {

// Writes "<tag>.<operation>" to a shared journal and runs an optional hook per operation.
class RecordingAction : public FSMAction {
  public:
    // The owner is the state an action was made for, which is not always the state whose list it
    // sits in. The journal is held by reference, so it has to outlive the action's calls.
    RecordingAction(FSMState* owner, std::string tag, std::vector<std::string>& journal)
        : FSMAction(owner), tag_(std::move(tag)), journal_(journal) {}

    void OnEnter() override { Run("enter", onEnter); }
    void OnUpdate() override { Run("update", onUpdate); }
    void OnLateUpdate() override { Run("late", onLate); }
    void OnFixedUpdate() override { Run("fixed", onFixed); }
    void OnExit() override { Run("exit", onExit); }

    std::function<void()> onEnter, onUpdate, onLate, onFixed, onExit;

  private:
    // The entry is written before the hook runs, so whatever the hook triggers is journaled after
    // the call that triggered it. An empty hook is skipped because calling an empty std::function
    // throws.
    void Run(const char* what, const std::function<void()>& hook) {
        journal_.push_back(tag_ + "." + what);
        if (hook) hook();
    }
    std::string tag_;
    std::vector<std::string>& journal_;
};

using Journal = std::vector<std::string>;

// Two states: 1 with actions A, B, C and 2 with action X.
class FSMFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        s1 = fsm.AddState(1);
        s2 = fsm.AddState(2);
        a = std::make_unique<RecordingAction>(s1, "A", journal);
        b = std::make_unique<RecordingAction>(s1, "B", journal);
        c = std::make_unique<RecordingAction>(s1, "C", journal);
        x = std::make_unique<RecordingAction>(s2, "X", journal);
        // The order of these calls is the order in which the tests expect A, B and C to be
        // entered, ticked and exited.
        s1->AddAction(a.get());
        s1->AddAction(b.get());
        s1->AddAction(c.get());
        s2->AddAction(x.get());
    }

    FSM fsm{"Game"};
    FSMState* s1 = nullptr;
    FSMState* s2 = nullptr;
    Journal journal;
    // Members are destroyed in reverse order, so the actions go first, while the journal and the
    // machine they refer to still exist.
    std::unique_ptr<RecordingAction> a, b, c, x;
};

TEST(FSMBasics, TicksBeforeStartDoNothingAndUnknownStartIdChangesNothing) {
    LogCapture log;
    FSM fsm("Idle");
    Journal journal;
    FSMState* s = fsm.AddState(3);
    RecordingAction act(s, "A", journal);
    s->AddAction(&act);

    // The state already has an action, so an empty journal shows that ticks are dropped for want
    // of a current state and not for want of actions.
    fsm.Update();
    fsm.LateUpdate();
    fsm.FixedUpdate();
    EXPECT_TRUE(journal.empty());

    fsm.Start(7);
    EXPECT_THAT(log.lines(), Contains(Logged(LogLevel::Warning, "The FSM doesn't contain: 7")));
    EXPECT_EQ(fsm.CurrentState(), nullptr);
    EXPECT_TRUE(journal.empty());

    // Outside the contract, but answered safely.
    EXPECT_EQ(fsm.GetCurrentState(), -1);
    // With no current state there is nothing to look the event up in, so the machine must stay
    // unstarted.
    fsm.SendEvent(1);
    EXPECT_EQ(fsm.CurrentState(), nullptr);
}

TEST(FSMBasics, DuplicateStateIdIsRefusedAndTheFirstKeepsItsActions) {
    LogCapture log;
    FSM fsm("M");
    Journal journal;
    FSMState* first = fsm.AddState(1);
    RecordingAction act(first, "A", journal);
    first->AddAction(&act);

    // The refusal is reported by a null result as well as a warning, so a caller that may repeat
    // an id has to check the pointer before using it.
    EXPECT_EQ(fsm.AddState(1), nullptr);
    EXPECT_THAT(log.lines(), Contains(Logged(LogLevel::Warning, "The FSM already contains: 1")));
    EXPECT_EQ(fsm.GetState(1), first);
    ASSERT_EQ(first->GetActions().size(), 1u);
    fsm.Start(1);
    EXPECT_EQ(journal, Journal({"A.enter"}));
}

TEST_F(FSMFixture, TicksWalkTheActionsInOrder) {
    fsm.Start(1);
    fsm.Update();
    fsm.LateUpdate();
    fsm.FixedUpdate();
    // Each tick finishes its pass over all three actions before the next kind begins; the calls
    // are not grouped by action.
    EXPECT_EQ(journal, Journal({"A.enter", "B.enter", "C.enter", "A.update", "B.update", "C.update", "A.late",
                                "B.late", "C.late", "A.fixed", "B.fixed", "C.fixed"}));
    EXPECT_EQ(fsm.GetCurrentState(), 1);
}

TEST_F(FSMFixture, ChangingToTheCurrentStateExitsAndReentersIt) {
    fsm.Start(1);
    journal.clear();
    // Asking for the current state is not a no-op: the full exit pass runs, then the full enter
    // pass, so actions get a fresh start.
    fsm.ChangeToState(s1);
    EXPECT_EQ(journal, Journal({"A.exit", "B.exit", "C.exit", "A.enter", "B.enter", "C.enter"}));
    // Start on a started machine leaves the current state first.
    journal.clear();
    fsm.Start(2);
    EXPECT_EQ(journal, Journal({"A.exit", "B.exit", "C.exit", "X.enter"}));
}

TEST_F(FSMFixture, StateChangeInTheMiddleOfAnUpdateEndsThatPass) {
    fsm.Start(1);
    // The change is carried out at once inside the hook, not queued until the pass is over. When
    // control returns to the update pass, the current state is 2, and the pass must notice this
    // and stop before C.
    b->onUpdate = [&] { fsm.ChangeToState(s2); };
    journal.clear();
    fsm.Update();
    // The new state is entered inside B's call; C gets no update in that frame.
    EXPECT_EQ(journal, Journal({"A.update", "B.update", "A.exit", "B.exit", "C.exit", "X.enter"}));
    EXPECT_EQ(fsm.GetCurrentState(), 2);
}

TEST_F(FSMFixture, StateChangeInsideAnEnterStopsTheRemainingEnters) {
    // The hook fires during the enter pass of state 1, before B and C were entered. They still get
    // an exit call, so an action's OnExit must cope with never having been entered.
    a->onEnter = [&] { fsm.ChangeToState(s2); };
    fsm.Start(1);
    // The exit pass of the state being left still runs over all of it.
    EXPECT_EQ(journal, Journal({"A.enter", "A.exit", "B.exit", "C.exit", "X.enter"}));
    EXPECT_EQ(fsm.GetCurrentState(), 2);
}

TEST_F(FSMFixture, StateChangeInsideAnExitStopsTheRemainingExits) {
    fsm.Start(2);
    FSMState* s3 = fsm.AddState(3);
    // Y makes the cut visible: with X alone, an outer exit pass that stopped early would look the
    // same as one that ran to its end.
    RecordingAction y(s2, "Y", journal);
    s2->AddAction(&y);
    x->onExit = [&] {
        x->onExit = nullptr;
        fsm.ChangeToState(s3);
    };
    journal.clear();
    // The outer change journals X.exit, whose hook starts the nested change to 3. That one runs a
    // full exit pass (X, Y) and enters state 3, which has no actions. Back in the outer change,
    // the rest of the exit pass is skipped but its target is still entered, so the machine ends in
    // 1 and not in 3.
    fsm.ChangeToState(s1);
    // X's exit changes to 3 (leaving 2 again, then entering 3); Y is not exited by the outer pass.
    EXPECT_EQ(journal, Journal({"X.exit", "X.exit", "Y.exit", "A.enter", "B.enter", "C.enter"}));
    EXPECT_EQ(fsm.GetCurrentState(), 1);
}

TEST_F(FSMFixture, ActionAppendedDuringAPassIsReachedInThatPass) {
    fsm.Start(1);
    RecordingAction late(s1, "D", journal);
    // AddAction grows the list while the pass is walking it. The pass therefore has to look at the
    // current length on each step and must not hold on to iterators that the growth could
    // invalidate.
    a->onUpdate = [&] { s1->AddAction(&late); };
    journal.clear();
    fsm.Update();
    EXPECT_EQ(journal, Journal({"A.update", "B.update", "C.update", "D.update"}));
}

TEST_F(FSMFixture, ActionsRefusedOrAcceptedWithAWarning) {
    LogCapture log;
    // Already in the list: not added again.
    s1->AddAction(a.get());
    EXPECT_THAT(log.lines(),
                Contains(Logged(LogLevel::Warning, "This state already contains RecordingAction")));
    EXPECT_EQ(s1->GetActions().size(), 3u);

    // Made for state 1 but added to state 2: warned, and it still gets its calls.
    s2->AddAction(c.get());
    EXPECT_THAT(log.lines(), Contains(Logged(LogLevel::Warning, "This state doesn't own RecordingAction")));
    fsm.Start(2);
    EXPECT_EQ(journal, Journal({"X.enter", "C.enter"}));

    // Removal reports whether the action was in this state's list, so repeating it is harmless and
    // returns false.
    EXPECT_TRUE(s2->RemoveAction(c.get()));
    EXPECT_FALSE(s2->RemoveAction(c.get()));
}

TEST_F(FSMFixture, EventsFollowTransitionsAndUnknownEventsStay) {
    LogCapture log;
    s1->AddTransition(5, s2);
    // A second transition for the same event is refused with an error and does not overwrite the
    // first; event 5 still leads to state 2 below.
    s1->AddTransition(5, s1);
    EXPECT_THAT(log.lines(), Contains(Logged(LogLevel::Error, "state 1 already contains transition for 5")));
    EXPECT_EQ(s1->GetTransition(5), s2);

    fsm.Start(1);
    // Resolving is a pure lookup: it names the target, or null for an unknown event, and leaves
    // the machine in state 1. SendEvent is what acts on the result.
    EXPECT_EQ(fsm.ResolveTransition(5), s2);
    EXPECT_EQ(fsm.ResolveTransition(9), nullptr);
    EXPECT_EQ(fsm.GetCurrentState(), 1);

    fsm.SendEvent(9);
    EXPECT_THAT(
        log.lines(),
        Contains(Logged(LogLevel::Warning, "The current state 1 of FSM Game has no transition for event 9")));
    EXPECT_EQ(fsm.GetCurrentState(), 1);

    // An event sent through the state reaches its machine, so an action can trigger a transition
    // without holding the machine itself.
    s1->SendEvent(5);
    EXPECT_EQ(fsm.GetCurrentState(), 2);
}

TEST_F(FSMFixture, AnActionDestroyedWhileHeldLeavesItsStates) {
    // B now sits in the lists of both states although it was made for state 1. Destroying it has
    // to clear both entries, or the update or the later enter of state 2 would call a dead object.
    s2->AddAction(b.get());
    fsm.Start(1);
    b.reset();
    journal.clear();
    fsm.Update();
    fsm.ChangeToState(s2);
    EXPECT_EQ(journal, Journal({"A.update", "C.update", "A.exit", "C.exit", "X.enter"}));
    EXPECT_EQ(s2->GetActions().size(), 1u);
}

TEST_F(FSMFixture, StatesOfAnotherMachineAreRefused) {
    LogCapture log;
    FSM other("Other");
    // The foreign state has the same id as s1, so the refusal has to compare the owning machine;
    // comparing ids would let it through.
    FSMState* foreign = other.AddState(1);
    fsm.Start(1);
    journal.clear();
    fsm.ChangeToState(foreign);
    fsm.ChangeToState(nullptr);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(fsm.CurrentState(), s1);
    // Exactly one such line is expected: the foreign state logs it, while the null state is
    // refused without this message.
    EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr("belongs to another machine"))).Times(1));
}

TEST(FSMLifetime, ActionsOutlivingTheirMachineForgetIt) {
    Journal journal;
    // Declared outside the block so that the action is still alive when the machine and its state
    // are destroyed.
    std::unique_ptr<RecordingAction> kept;
    {
        FSM fsm("Short");
        FSMState* s = fsm.AddState(1);
        kept = std::make_unique<RecordingAction>(s, "A", journal);
        s->AddAction(kept.get());
        fsm.Start(1);
    }
    EXPECT_EQ(kept->GetOwner(), nullptr);
    kept.reset();  // must not touch the dead state (the sanitizer run checks this)
    // Destroying a running machine does not exit its current state, so there is no "A.exit";
    // cleanup that must happen cannot rely on OnExit alone.
    EXPECT_EQ(journal, Journal({"A.enter"}));
}

}  // namespace
