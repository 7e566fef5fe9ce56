/*
 * Exercises the event hub: who may listen, how long a listener lasts and what a raise does when
 * the list changes under it. Listeners may belong to a component, be bound in scene content,
 * follow a plain shared object or be kept alive by the hub itself. Each kind ends differently:
 * with its owner's death, by removal, or by the clear that comes with a level load and touches
 * just some of the events. The tests raise events through the Emit methods and count the calls
 * that arrive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/hub/EventBroker.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/hub/HubTestTypes.h"
#include "tests/support/WorldTest.h"

namespace {

class EventBrokerTest : public testsupport::WorldTest {
  protected:
    // The base set-up runs first. The test's component types are registered and the content root
    // is set before a test asks for a scene, since loading one depends on both.
    void SetUp() override {
        WorldTest::SetUp();
        RegisterHubTestTypes();
        engine::Content::SetRoot(std::string(BOTCHASE_TEST_DATA_DIR) + "/content");
    }
    // A hub on an object of its own, in the active scene.
    EventBroker* MakeHub() { return engine::GameObject::Create("Hub")->AddComponent<EventBroker>(); }
    Listener* MakeListener(const char* name = "Listener") {
        return engine::GameObject::Create(name)->AddComponent<Listener>();
    }
};

TEST_F(EventBrokerTest, SecondHubDestroysItselfAndTheFirstStaysTheInstance) {
    EventBroker* first = MakeHub();
    EXPECT_EQ(EventBroker::Instance(), first);
    // Held through a Ref, which reads as null once the object is destroyed; a raw pointer could
    // not be checked after the step.
    engine::Ref<EventBroker> second = MakeHub();
    Step();
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_EQ(EventBroker::Instance(), first);
}

// Every event gets one run-time listener; the level-load clear must empty exactly the six
// level-scoped ones.
TEST_F(EventBrokerTest, LevelLoadClearDropsTheSixLevelScopedEventsOnly) {
    EventBroker* hub = MakeHub();
    Listener* owner = MakeListener();
    auto nothing = [] {};
    // The events have different argument types and so no common type to store in a table. Each row
    // wraps its count in a function, which also lets the same row be read before and after the
    // clear.
    struct Row {
        const char* name;
        std::function<int()> count;
        bool cleared;
    };
    hub->OnCombat.AddListener(owner, [](ICharacter*, ICharacter*) {});
    hub->OnOpenRoom.AddListener(owner, [](int) {});
    hub->OnLetterCollected.AddListener(owner, [](engine::GameObject*) {});
    hub->OnKeyCollected.AddListener(owner, [](engine::GameObject*) {});
    hub->OnDestroyBreakable.AddListener(owner, [](engine::GameObject*) {});
    // Events without arguments share the type BrokerEvent<>, so these 18 can be filled in a loop;
    // the five above carry arguments and need listeners of their own.
    for (BrokerEvent<>* e :
         {&hub->OnOpenBigRadar, &hub->OnCloseBigRadar, &hub->OnPutBabyToCrib, &hub->OnReviveLevel,
          &hub->OnPlayerChangeWeapon, &hub->OnSideQuestCompleted, &hub->OnShowEnemy, &hub->OnHideEnemy,
          &hub->OnLoadNewLevel, &hub->OnLevelStart, &hub->OnTurnOffFPSTuts, &hub->OnShowTutJump,
          &hub->OnPlayerBeingTargeted, &hub->OnReachEntryElevator, &hub->OnReachExitElevator,
          &hub->OnEnterIngameState, &hub->OnExitIngameState, &hub->OnExtendQuestTime})
        e->AddListener(owner, nothing);

    std::vector<Row> rows = {
        {"OnCombat", [&] { return hub->OnCombat.listenerCount(); }, true},
        {"OnOpenBigRadar", [&] { return hub->OnOpenBigRadar.listenerCount(); }, true},
        {"OnCloseBigRadar", [&] { return hub->OnCloseBigRadar.listenerCount(); }, true},
        {"OnOpenRoom", [&] { return hub->OnOpenRoom.listenerCount(); }, false},
        {"OnPutBabyToCrib", [&] { return hub->OnPutBabyToCrib.listenerCount(); }, true},
        {"OnReviveLevel", [&] { return hub->OnReviveLevel.listenerCount(); }, true},
        {"OnPlayerChangeWeapon", [&] { return hub->OnPlayerChangeWeapon.listenerCount(); }, false},
        {"OnLetterCollected", [&] { return hub->OnLetterCollected.listenerCount(); }, false},
        {"OnKeyCollected", [&] { return hub->OnKeyCollected.listenerCount(); }, true},
        {"OnSideQuestCompleted", [&] { return hub->OnSideQuestCompleted.listenerCount(); }, false},
        {"OnShowEnemy", [&] { return hub->OnShowEnemy.listenerCount(); }, false},
        {"OnHideEnemy", [&] { return hub->OnHideEnemy.listenerCount(); }, false},
        {"OnLoadNewLevel", [&] { return hub->OnLoadNewLevel.listenerCount(); }, false},
        {"OnLevelStart", [&] { return hub->OnLevelStart.listenerCount(); }, false},
        {"OnTurnOffFPSTuts", [&] { return hub->OnTurnOffFPSTuts.listenerCount(); }, false},
        {"OnShowTutJump", [&] { return hub->OnShowTutJump.listenerCount(); }, false},
        {"OnPlayerBeingTargeted", [&] { return hub->OnPlayerBeingTargeted.listenerCount(); }, false},
        {"OnReachEntryElevator", [&] { return hub->OnReachEntryElevator.listenerCount(); }, false},
        {"OnReachExitElevator", [&] { return hub->OnReachExitElevator.listenerCount(); }, false},
        {"OnDestroyBreakable", [&] { return hub->OnDestroyBreakable.listenerCount(); }, false},
        {"OnEnterIngameState", [&] { return hub->OnEnterIngameState.listenerCount(); }, false},
        {"OnExitIngameState", [&] { return hub->OnExitIngameState.listenerCount(); }, false},
        {"OnExtendQuestTime", [&] { return hub->OnExtendQuestTime.listenerCount(); }, false},
    };
    // Guards against a row being left out of the table. An event added to the hub has to be
    // entered here by hand, both in the set-up above and in the rows.
    ASSERT_EQ(rows.size(), 23u);
    // Each event must hold one listener beforehand, or a zero after the clear would prove nothing.
    for (auto& row : rows)
        ASSERT_EQ(row.count(), 1) << row.name;

    // The load event is raised before the clear, and its own listener is among those that stay.
    hub->EmitLoadNewLevelEvent();
    hub->RemoveAllListeners();
    for (auto& row : rows)
        EXPECT_EQ(row.count(), row.cleared ? 0 : 1) << row.name;
}

TEST_F(EventBrokerTest, ContentBoundCombatListenerSurvivesTheClearAndARunTimeOneDoesNot) {
    // This scene brings its own hub and counter, with the combat listener bound in the content, so
    // the test takes the hub from Instance and makes none.
    ASSERT_NE(engine::SceneManager::LoadSceneNow("Scenes/Master", engine::LoadSceneMode::Single), nullptr);
    EventBroker* hub = EventBroker::Instance();
    ASSERT_NE(hub, nullptr);
    auto* counter = engine::FindObjectOfType<CombatCounter>();
    ASSERT_NE(counter, nullptr);
    ASSERT_EQ(hub->OnCombat.boundCount(), 1);

    int runTime = 0;
    hub->OnCombat.AddListener(MakeListener(), [&](ICharacter*, ICharacter*) { ++runTime; });
    int levelStart = 0;
    // A run-time listener too, but on an event that the clear leaves alone; it shows that the
    // event decides what is dropped, not just the kind of listener.
    hub->OnLevelStart.AddListener(counter, [&] { ++levelStart; });

    FakeCharacter attacker, victim;
    hub->EmitCombatEvent(&attacker, &victim);
    EXPECT_EQ(counter->heard, 1);
    EXPECT_EQ(runTime, 1);

    hub->EmitLoadNewLevelEvent();
    hub->RemoveAllListeners();
    hub->EmitCombatEvent(&attacker, &victim);
    hub->EmitStartLevelEvent();
    // The bound listener heard both combats, before and after the clear. The run-time one stays at
    // 1, and the level-start listener was still there to be called.
    EXPECT_EQ(counter->heard, 2);
    EXPECT_EQ(runTime, 1);
    EXPECT_EQ(levelStart, 1);
}

TEST_F(EventBrokerTest, ListenersAddedOrRemovedDuringARaiseCountFromTheNextRaise) {
    EventBroker* hub = MakeHub();
    Listener* owner = MakeListener();
    std::vector<std::string> calls;
    // Declared before the first listener because that lambda captures it by reference; it gets its
    // value when the second listener is added, which is before the first raise.
    engine::ListenerId second;
    bool added = false;
    hub->OnShowEnemy.AddListener(owner, [&] {
        calls.push_back("first");
        // The flag limits the change to the first raise; otherwise each raise would append another
        // listener.
        if (!added) {
            added = true;
            hub->OnShowEnemy.AddListener(owner, [&] { calls.push_back("added"); });
            hub->OnShowEnemy.RemoveListener(second);
        }
    });
    second = hub->OnShowEnemy.AddListener(owner, [&] { calls.push_back("second"); });

    hub->EmitShowEnemy();
    // "second" is still called although "first" has just removed it, and "added" is not called
    // yet. A raise works on the listeners it started with, so removing one does not silence it
    // until the next raise.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    hub->EmitShowEnemy();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventBrokerTest, DestroyedComponentOwnerIsSkippedAndDropped) {
    EventBroker* hub = MakeHub();
    Listener* keeper = MakeListener("Keeper");
    Listener* doomed = MakeListener("Doomed");
    int kept = 0, gone = 0;
    hub->OnLevelStart.AddListener(doomed, [&] { ++gone; });
    hub->OnLevelStart.AddListener(keeper, [&] { ++kept; });
    // Destroy is followed by a step so that the object is really gone before the raise.
    engine::Object::Destroy(doomed->gameObject());
    Step();
    hub->EmitStartLevelEvent();
    EXPECT_EQ(gone, 0);
    EXPECT_EQ(kept, 1);
    // The dead owner's entry is not just skipped but taken off the list, so the count falls from 2
    // to 1.
    EXPECT_EQ(hub->OnLevelStart.listenerCount(), 1);

    // An owner destroyed by an earlier listener of the same raise is not called either.
    Listener* victim = MakeListener("Victim");
    int victimCalls = 0;
    // The keeper is added first and so runs first. DestroyImmediate removes the victim in the
    // middle of the raise, so the owner has to be checked just before each call and not once at
    // the start.
    hub->OnHideEnemy.AddListener(keeper, [&] { engine::Object::DestroyImmediate(victim->gameObject()); });
    hub->OnHideEnemy.AddListener(victim, [&] { ++victimCalls; });
    hub->EmitHideEnemy();
    EXPECT_EQ(victimCalls, 0);
}

// The transitions of a bot's behaviour machine listen as plain objects: once the machine is
// dropped they are never called, even in a raise already under way.
TEST_F(EventBrokerTest, PlainObjectListenerDroppedWithItsOwnerIsNeverCalled) {
    EventBroker* hub = MakeHub();
    struct Transition {
        int heard = 0;
    };
    auto transition = std::make_shared<Transition>();
    auto later = std::make_shared<Transition>();
    // The listener captures a raw pointer on purpose: a captured shared_ptr would keep the object
    // alive, and resetting the outer one would no longer end its life.
    Transition* raw = transition.get();
    hub->OnCombat.AddObjectListener(transition, [raw](ICharacter*, ICharacter*) { ++raw->heard; });
    FakeCharacter a, b;
    hub->EmitCombatEvent(&a, &b);
    EXPECT_EQ(transition->heard, 1);

    transition.reset();
    hub->EmitCombatEvent(&a, &b);  // would touch freed memory if called (sanitizer run)
    // The raise dropped the expired entry, so the count is back to zero without an explicit
    // removal.
    EXPECT_EQ(hub->OnCombat.listenerCount(), 0);

    // Dropped by an earlier listener during the raise.
    Listener* first = MakeListener();
    Transition* rawLater = later.get();
    // This listener runs first and releases the last owner of the next one. The hub must therefore
    // hold no lasting share in a listener added with AddObjectListener.
    hub->OnCombat.AddListener(first, [&](ICharacter*, ICharacter*) { later.reset(); });
    hub->OnCombat.AddObjectListener(later, [rawLater](ICharacter*, ICharacter*) { ++rawLater->heard; });
    hub->EmitCombatEvent(&a, &b);
    EXPECT_EQ(later, nullptr);
}

// A capture weapon keeps hearing until the level-load clear: the hub holds it until then.
TEST_F(EventBrokerTest, KeptListenerLivesUntilTheLevelLoadClear) {
    EventBroker* hub = MakeHub();
    struct Capture {
        int released = 0;
    };
    auto capture = std::make_shared<Capture>();
    // A weak pointer watches the object without keeping it alive, so after the reset below it is
    // the hub's share alone that decides whether it has expired.
    std::weak_ptr<Capture> watch = capture;
    Capture* raw = capture.get();
    // Unlike AddObjectListener, this call makes the hub a co-owner, so the listener goes on
    // working after its creator has let go.
    hub->OnReviveLevel.AddKeptListener(capture, [raw] { ++raw->released; });
    capture.reset();
    hub->EmitReviveLevel();
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(watch.lock()->released, 1);
    // OnReviveLevel is one of the events that the clear empties; dropping the entry releases the
    // last share and destroys the object.
    hub->RemoveAllListeners();
    EXPECT_TRUE(watch.expired());
}

TEST_F(EventBrokerTest, ArgumentsReachListenersAndAThrowingListenerDoesNotStopTheOthers) {
    EventBroker* hub = MakeHub();
    Listener* owner = MakeListener();
    std::vector<int> rooms;
    // The throwing listener is added first, so the second one gets room 3 only if the raise
    // catches the exception and carries on.
    hub->OnOpenRoom.AddListener(owner, [](int) { throw std::runtime_error("broken listener"); });
    hub->OnOpenRoom.AddListener(owner, [&](int room) { rooms.push_back(room); });
    engine::GameObject* key = engine::GameObject::Create("Key");
    engine::GameObject* heardKey = nullptr;
    hub->OnKeyCollected.AddListener(owner, [&](engine::GameObject* g) { heardKey = g; });

    hub->EmitOpenRoomEvent(3);
    hub->EmitCollectKeyEvent(key);
    EXPECT_EQ(rooms, std::vector<int>{3});
    EXPECT_EQ(heardKey, key);

    // Removal by owner takes out both of its listeners on this event in one call, without their
    // ids.
    hub->OnOpenRoom.RemoveListeners(owner);
    EXPECT_EQ(hub->OnOpenRoom.listenerCount(), 0);
    // A listener without an owner is refused, and the returned id converts to false, so a caller
    // can test the result.
    EXPECT_FALSE(hub->OnOpenRoom.AddListener(nullptr, [](int) {}));
}

}  // namespace
