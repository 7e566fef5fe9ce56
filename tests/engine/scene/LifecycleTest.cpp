// Lifecycle calls and their order: scene files, Instantiate, activation, enabling, destruction.
#include <gtest/gtest.h>

#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/engine/scene/Recorder.h"
#include "tests/engine/scene/SceneData.h"

namespace {

using engine::GameObject;
using testing_support::Journal;
using testing_support::JournalOf;
using testing_support::Recorder;
using Lines = std::vector<std::string>;

// Starts each test with the content types registered and an empty journal. The journal is a static
// shared by all tests of the program, so lines left by an earlier test would otherwise show up in
// this one's tables.
class Lifecycle : public testing_support::RegisteredSceneTest {
  protected:
    void SetUp() override {
        RegisteredSceneTest::SetUp();
        Journal().clear();
    }
    // A live object with one Recorder.
    static Recorder* Make(const std::string& label, engine::Transform* parent = nullptr) {
        // With the default null parent the object becomes a root. AddComponent wakes the Recorder
        // before it returns, so tests that compare whole journals clear it after their Make calls.
        GameObject* g = GameObject::Create(label, parent);
        auto* r = g->AddComponent<Recorder>();
        r->label = label;  // set after AddComponent: Awake and OnEnable were logged as "?"
        return r;
    }
};

TEST_F(Lifecycle, SceneFileWakesEveryObjectInFileOrderBeforeAnyStart) {
    // No Step comes before the first comparison, so the wake-up calls must all happen inside
    // LoadSceneNow.
    ASSERT_NE(engine::SceneManager::LoadSceneNow("Scenes/Order"), nullptr);
    // Objects in file order, components in declaration order, children after their parent.
    // The inactive object is not woken; the disabled component wakes but is not enabled.
    const Lines afterLoad = {"A1.Awake",    "A1.OnEnable", "A2.Awake",   "A2.OnEnable", "Ac.Awake",
                             "Ac.OnEnable", "B.Awake",     "B.OnEnable", "C.Awake"};
    EXPECT_EQ(Journal(), afterLoad);

    Journal().clear();
    Step();
    // The frame runs as three passes over all components: every Start, then every Update, then
    // every LateUpdate. C is missing from each because its component is still disabled.
    const Lines firstFrame = {"A1.Start",      "A2.Start",      "Ac.Start",      "B.Start",
                              "A1.Update",     "A2.Update",     "Ac.Update",     "B.Update",
                              "A1.LateUpdate", "A2.LateUpdate", "Ac.LateUpdate", "B.LateUpdate"};
    EXPECT_EQ(Journal(), firstFrame);

    Journal().clear();
    Step();
    // Start was used up in the first frame, while Update comes again in the same order.
    EXPECT_EQ(JournalOf("Start"), Lines{});
    EXPECT_EQ(JournalOf("Update"), (Lines{"A1.Update", "A2.Update", "Ac.Update", "B.Update"}));
}

TEST_F(Lifecycle, InactiveObjectAndDisabledComponentWakeWhenSwitchedOn) {
    ASSERT_NE(engine::SceneManager::LoadSceneNow("Scenes/Order"), nullptr);
    Step();
    Journal().clear();

    // The object is taken from the scene's root list, which holds inactive objects too.
    GameObject* sleeping = nullptr;
    for (GameObject* g : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
        if (g->name() == "Sleeping") sleeping = g;
    ASSERT_NE(sleeping, nullptr);
    sleeping->SetActive(true);
    GameObject* c = GameObject::Find("C");
    ASSERT_NE(c, nullptr);
    c->GetComponent<Recorder>()->setEnabled(true);
    // Sleeping was never woken, so SetActive gives it Awake and OnEnable together. C had its Awake
    // during the load and only lacked OnEnable. Both calls run inside the switch, before any Step.
    EXPECT_EQ(Journal(), (Lines{"Sleeping.Awake", "Sleeping.OnEnable", "C.OnEnable"}));

    Journal().clear();
    Step();
    // A component switched on late gets its Start in the next frame, here in the order the two
    // were switched on.
    EXPECT_EQ(JournalOf("Start"), (Lines{"Sleeping.Start", "C.Start"}));
}

TEST_F(Lifecycle, InstantiateWakesBeforeReturningAndStartsOnTheNextFrame) {
    auto* bot = engine::Assets::Load<GameObject>("Templates/Bot");
    ASSERT_NE(bot, nullptr);
    EXPECT_TRUE(bot->isTemplate());
    EXPECT_TRUE(Journal().empty()) << "a template never lives";

    GameObject* copy = engine::Instantiate(bot, engine::Vec3(5, 0, 0), engine::math::kIdentity);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isTemplate());
    EXPECT_EQ(copy->name(), "Bot(Clone)");
    EXPECT_EQ(copy->transform()->position(), engine::Vec3(5, 0, 0));
    EXPECT_EQ(copy->scene(), engine::SceneManager::GetActiveScene());
    // Still no Step, so the whole copy is awake when Instantiate returns: the parent's two calls
    // first, then those of its child Gun.
    EXPECT_EQ(Journal(), (Lines{"Bot.Awake", "Bot.OnEnable", "Gun.Awake", "Gun.OnEnable"}));

    // The spawner configures the copy between its wake-up and its Start.
    copy->GetComponent<Recorder>()->label = "Configured";
    Journal().clear();
    Step();
    // The new label appears in the Start line because Start runs after the caller has had the copy
    // in hand; Awake had already logged "Bot".
    EXPECT_EQ(JournalOf("Start"), (Lines{"Configured.Start", "Gun.Start"}));
}

TEST_F(Lifecycle, InstantiateDuringUpdateStartsBeforeTheCopysFirstUpdate) {
    struct Spawner : engine::Component {
        GameObject* spawned = nullptr;
        void Update() override {
            // Limits the test to one copy. Without it the second Step would spawn another Bot, and
            // its Awake lines would land among the expected Start and Update lines.
            if (spawned) return;
            spawned = engine::Instantiate(engine::Assets::Load<GameObject>("Templates/Bot"));
        }
    };
    GameObject::Create("Spawner")->AddComponent<Spawner>();
    Step();
    // A copy made in the middle of the Update pass gets neither Update nor LateUpdate in that
    // frame, although it is already awake and enabled. Its first full frame is the next one, which
    // opens with Start.
    EXPECT_EQ(Journal(), (Lines{"Bot.Awake", "Bot.OnEnable", "Gun.Awake", "Gun.OnEnable"}));
    Journal().clear();
    Step();
    EXPECT_EQ(Journal(), (Lines{"Bot.Start", "Gun.Start", "Bot.Update", "Gun.Update", "Bot.LateUpdate",
                                "Gun.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveTemplateGivesInactiveCopy) {
    auto* sleeper = engine::Assets::Load<GameObject>("Templates/Sleeper");
    ASSERT_NE(sleeper, nullptr);
    GameObject* copy = engine::Instantiate(sleeper);
    ASSERT_NE(copy, nullptr);
    // The copy takes over the template's own inactive flag, so Instantiate wakes nothing and the
    // Step below runs nothing. Awake is put off until SetActive(true), not skipped.
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_FALSE(copy->activeInHierarchy());
    Step();
    EXPECT_TRUE(Journal().empty());
    copy->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"Sleeper.Awake", "Sleeper.OnEnable"}));
}

TEST_F(Lifecycle, InstantiateOfALiveObjectCopiesItsStateAndActiveFlags) {
    Recorder* original = Make("Live");
    Recorder* child = Make("LiveChild", original->transform());
    child->gameObject()->SetActive(false);
    original->transform()->setPosition({1, 2, 3});
    // Drops the "?" lines from both Make calls and the child's OnDisable, so that only the copy's
    // calls are compared below.
    Journal().clear();

    // Given a component, Instantiate copies the whole object with its children and returns the
    // matching component of the copy.
    Recorder* copy = engine::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->label, "Live") << "fields are copied";
    EXPECT_EQ(copy->transform()->position(), engine::Vec3(1, 2, 3));
    ASSERT_EQ(copy->transform()->childCount(), 1);
    EXPECT_FALSE(copy->transform()->GetChild(0)->gameObject()->activeSelf());
    // The label is copied before Awake runs, or the line would read "?.Awake". The child's copy is
    // inactive like its source and logs nothing.
    EXPECT_EQ(Journal(), (Lines{"Live.Awake", "Live.OnEnable"}));
}

TEST_F(Lifecycle, DeactivatingCallsOnDisableBelowAndChildrenKeepTheirOwnFlag) {
    Recorder* root = Make("Root");
    Recorder* mid = Make("Mid", root->transform());
    Recorder* leaf = Make("Leaf", mid->transform());
    Recorder* off = Make("Off", root->transform());
    // Off gets its OnDisable here, before the journal is cleared, which is why it is absent when
    // the root is switched off below.
    off->gameObject()->SetActive(false);
    // Lets Root, Mid and Leaf use up their Start, so that the check after reactivation can show it
    // is not repeated.
    Step();
    Journal().clear();

    root->gameObject()->SetActive(false);
    EXPECT_EQ(Journal(), (Lines{"Root.OnDisable", "Mid.OnDisable", "Leaf.OnDisable"}));
    // Switching off the root leaves the flags below it alone: activeSelf stays true for Mid, while
    // activeInHierarchy also depends on the parents and turns false. That is how the tree comes
    // back as it was.
    EXPECT_TRUE(mid->gameObject()->activeSelf());
    EXPECT_FALSE(mid->gameObject()->activeInHierarchy());
    EXPECT_FALSE(leaf->isActiveAndEnabled());

    Journal().clear();
    Step();
    EXPECT_TRUE(Journal().empty()) << "an inactive tree gets no updates";

    root->gameObject()->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"Root.OnEnable", "Mid.OnEnable", "Leaf.OnEnable"}));
    EXPECT_FALSE(off->gameObject()->activeInHierarchy()) << "a child switched off stays off";
    Journal().clear();
    Step();
    EXPECT_EQ(JournalOf("Start"), Lines{}) << "Start runs once in an object's life";
    EXPECT_EQ(JournalOf("Update"), (Lines{"Root.Update", "Mid.Update", "Leaf.Update"}));
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdatesUntilEnabledAgain) {
    Recorder* r = Make("R");
    Recorder* other = Make("Other");
    Step();
    Journal().clear();

    r->setEnabled(false);
    EXPECT_EQ(Journal(), Lines{"R.OnDisable"});
    r->setEnabled(false);
    EXPECT_EQ(Journal().size(), 1u) << "disabling twice calls OnDisable once";
    int before = r->updates;
    Step(3);
    EXPECT_EQ(r->updates, before);
    // One frame before the disabling plus the three here make 4, which shows the frames did run
    // while r stood still at its count of 1.
    EXPECT_EQ(other->updates, 4);

    r->setEnabled(true);
    Step();
    EXPECT_EQ(r->updates, before + 1);
}

TEST_F(Lifecycle, ComponentDisabledBeforeItsFirstFrameStartsOnlyOnceEnabled) {
    Recorder* r = Make("R");
    r->setEnabled(false);
    Step();
    EXPECT_EQ(JournalOf("Start"), Lines{});
    r->setEnabled(true);
    // Going off and on again while Start is still pending must not queue it twice: two frames
    // later there is exactly one Start line.
    r->setEnabled(false);
    r->setEnabled(true);
    Step(2);
    EXPECT_EQ(JournalOf("Start"), Lines{"R.Start"});
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrame) {
    struct Killer : engine::Component {
        engine::Ref<GameObject> victim;
        // Destroy on the object only queues it. The call comes in the middle of the Update pass,
        // so the victim has to survive until that frame is over.
        void Update() override { engine::Object::Destroy(victim.get()); }
    };
    Recorder* victim = Make("Victim");
    GameObject::Create("Killer")->AddComponent<Killer>()->victim = victim->gameObject();
    engine::Ref<Recorder> ref(victim);
    Journal().clear();
    Step();
    // The killer updates after the victim, yet the victim still gets its LateUpdate.
    EXPECT_EQ(Journal(), (Lines{"Victim.Start", "Victim.Update", "Victim.LateUpdate", "Victim.OnDisable",
                                "Victim.OnDestroy"}));
    EXPECT_EQ(ref.get(), nullptr);
    // expired() tells a target that was destroyed from a Ref that was never set; get() is null for
    // both.
    EXPECT_TRUE(ref.expired());
}

TEST_F(Lifecycle, DestroyImmediateRunsOnDisableAndOnDestroyAtOnce) {
    Recorder* r = Make("R");
    Recorder* child = Make("Child", r->transform());
    engine::Ref<GameObject> ref(r->gameObject());
    engine::Ref<Recorder> childRef(child);
    Journal().clear();
    engine::Object::DestroyImmediate(r->gameObject());
    // The tree is taken down in two passes, parent before child in each: every OnDisable first,
    // then every OnDestroy. So no OnDestroy runs while another part of the tree is still enabled.
    EXPECT_EQ(Journal(), (Lines{"R.OnDisable", "Child.OnDisable", "R.OnDestroy", "Child.OnDestroy"}));
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(childRef, nullptr);
    EXPECT_EQ(GameObject::Find("R"), nullptr);
    // Nothing is compared after this frame. Both Recorders died with their Start still pending,
    // and the frame must run without meeting them.
    Step();
}

// An OnDestroy that switches a disabled part of its own tree back on (a monster letting go
// of the character it held) wakes nothing: the part is on its way out with the tree.
TEST_F(Lifecycle, AComponentReEnabledByAnOnDestroyOfItsTreeGetsNoOnEnable) {
    struct Releaser : engine::Component {
        engine::Ref<Recorder> held;
        void OnDestroy() override {
            // The part still exists at this point, since its own OnDestroy comes after those of
            // the root's components, so the Ref is not null and the enabling really takes place.
            if (Recorder* r = held.get()) r->setEnabled(true);
        }
    };
    Recorder* root = Make("Root");
    Recorder* part = Make("Part", root->transform());
    root->gameObject()->AddComponent<Releaser>()->held = part;
    Step();
    // The part has its OnDisable now, before the journal is cleared. The list below therefore has
    // no Part.OnDisable, and a Part.OnEnable could only come from Releaser.
    part->setEnabled(false);
    Journal().clear();
    engine::Object::DestroyImmediate(root->gameObject());
    EXPECT_EQ(Journal(), (Lines{"Root.OnDisable", "Root.OnDestroy", "Part.OnDestroy"}));
    Step();
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    Recorder* r = Make("R");
    GameObject* g = r->gameObject();
    Step();
    Journal().clear();
    // Passing the component instead of its GameObject removes just that component. It still gets
    // Update and LateUpdate in the frame that ends its life, and the object can be found by name
    // afterwards.
    engine::Object::Destroy(r);
    EXPECT_EQ(g->GetComponent<Recorder>(), r) << "still there until the frame ends";
    Step();
    EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Journal(), (Lines{"R.Update", "R.LateUpdate", "R.OnDisable", "R.OnDestroy"}));
    EXPECT_NE(GameObject::Find("R"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForScaledTime) {
    Recorder* r = Make("R");
    engine::Ref<Recorder> ref(r);
    engine::Object::Destroy(r->gameObject(), 0.5f);
    // The two checks bracket the 0.5 s delay: alive after 29 frames and gone after 31, with the
    // exact frame left open.
    Step(29);
    EXPECT_NE(ref, nullptr);
    Step(2);
    EXPECT_EQ(ref, nullptr);
}

}  // namespace

namespace {

// Looks for a Recorder below itself when it wakes, as components that cache their parts do.
struct PartFinder : engine::Component {
    bool foundInAwake = false;
    // The answer is kept in a field because Awake has already run by the time Instantiate or
    // LoadSceneNow hands the object back.
    void Awake() override { foundInAwake = GetComponentInChildren<Recorder>() != nullptr; }
};

TEST_F(Lifecycle, AwakeSeesTheWholeActiveTreeOfACopyOrAScene) {
    // Must come before the loads: the content names this type by string, and RegisterTestTypes
    // does not cover it.
    engine::TypeRegistry::Register<PartFinder>("PartFinder");
    auto* withFinder = engine::Assets::Load<GameObject>("Templates/WithFinder");
    ASSERT_NE(withFinder, nullptr);
    GameObject* copy = engine::Instantiate(withFinder);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetComponent<PartFinder>()->foundInAwake) << "children of a copy were not active yet";

    engine::Scene* s = engine::SceneManager::LoadSceneNow("Scenes/WithFinder");
    ASSERT_NE(s, nullptr);
    // Guards the [0] below, which needs at least one root.
    ASSERT_EQ(s->rootCount(), 1);
    EXPECT_TRUE(s->GetRootGameObjects()[0]->GetComponent<PartFinder>()->foundInAwake);
}

}  // namespace

namespace {

TEST_F(Lifecycle, ACopyUnderAnInactiveParentWakesWhenTheParentDoes) {
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->setPosition({10, 0, 0});
    holder->SetActive(false);
    auto* bot = engine::Assets::Load<GameObject>("Templates/Bot");
    // Without the flag the template's position counts as local to the holder: 10 + 1 = 11 on x,
    // with 2 and 3 unchanged. The call below passes true, and the position is kept in world space
    // at (1, 2, 3).
    GameObject* local = engine::Instantiate(bot, holder->transform());
    GameObject* world = engine::Instantiate(bot, holder->transform(), true);
    ASSERT_TRUE(local && world);
    EXPECT_TRUE(Journal().empty()) << "nothing wakes under an inactive parent";
    EXPECT_TRUE(local->activeSelf());
    EXPECT_FALSE(local->activeInHierarchy());
    EXPECT_EQ(local->transform()->position(), engine::Vec3(11, 2, 3))
        << "the template's pose, under the parent";
    EXPECT_EQ(world->transform()->position(), engine::Vec3(1, 2, 3)) << "the template's pose, in the world";
    holder->SetActive(true);
    // One SetActive wakes both copies, each one completely before the next: Bot, Gun, Bot, Gun
    // rather than both Bots first.
    EXPECT_EQ(JournalOf("Awake"), (Lines{"Bot.Awake", "Gun.Awake", "Bot.Awake", "Gun.Awake"}));
}

}  // namespace

namespace {

// What OnDestroy handlers look up on their way out: the object's other components, its
// children (to hand them back to a pool) and its parent.
struct Part : engine::Component {};
// Notes in its own fields what it could still reach, then puts a copy of itself into the test's
// vector, because the component is gone by the time the test looks.
struct Teardown : engine::Component {
    bool sibling = false, child = false, parent = false, wasActive = false;
    void OnDestroy() override {
        sibling = GetComponent<Part>() != nullptr;
        // The 2 is the root's own Part plus the child's, as the search includes the object it
        // starts from. The childless object records false.
        child = transform()->childCount() > 0 && GetComponentsInChildren<Part>().size() == 2;
        // The null check comes first because the root has no parent; it records false there.
        parent = transform()->parent() &&
                 transform()->parent()->gameObject()->GetComponent<Part>() != nullptr &&
                 GetComponentInParent<Part>() != nullptr;
        wasActive = gameObject()->activeSelf() && gameObject()->activeInHierarchy();
        seen->push_back(*this);
    }
    // Owned by the test, which sets it right after AddComponent. OnDestroy uses it unchecked, so
    // it must be set before the object is destroyed and the vector must outlive the component.
    std::vector<Teardown>* seen = nullptr;
    Teardown() = default;
    // Copies only the four answers. The base part is built fresh, so the snapshot does not take
    // over the dying component's engine state, and its seen stays null. Declaring this constructor
    // removes the implicit default one, hence the line above.
    Teardown(const Teardown& o)
        : engine::Component(), sibling(o.sibling), child(o.child), parent(o.parent), wasActive(o.wasActive) {}
};

TEST_F(Lifecycle, OnDestroySeesTheObjectAsItWas) {
    std::vector<Teardown> seen;
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        seen.clear();
        GameObject* root = GameObject::Create("Root");
        root->AddComponent<Part>();
        root->AddComponent<Teardown>()->seen = &seen;
        GameObject* child = GameObject::Create("Child", root->transform());
        child->AddComponent<Part>();
        child->AddComponent<Teardown>()->seen = &seen;
        Step();
        if (immediate)
            engine::Object::DestroyImmediate(root);
        else
            engine::Object::Destroy(root);
        // A queued Destroy is carried out at the end of this frame; after DestroyImmediate both
        // entries are already there.
        Step();
        // One entry per object, the root first, which the indexes below rely on.
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_TRUE(seen[0].sibling) << "the root's own Part";
        EXPECT_TRUE(seen[0].child) << "the child's Part, from the root";
        EXPECT_TRUE(seen[0].wasActive);
        EXPECT_TRUE(seen[1].sibling) << "the child's own Part";
        EXPECT_TRUE(seen[1].parent) << "the root's Part, from the child";
        EXPECT_TRUE(seen[1].wasActive);
    }
}

}  // namespace
