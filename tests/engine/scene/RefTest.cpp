// Ref<T> reads as null once its target is gone, however it went.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/SceneData.h"

namespace {

using engine::GameObject;
using engine::Object;
using engine::Ref;

class Refs : public testing_support::SceneDataTest {};

struct Health : engine::Component {
    int hp = 3;
};

TEST_F(Refs, GoesNullWhenTheTargetOrItsParentIsDestroyed) {
    struct Case {
        const char* name;
        void (*kill)(GameObject* parent, GameObject* child);
        bool parentGone, childGone;
    };
    const Case cases[] = {
        {"deferred destroy of the child", [](GameObject*, GameObject* c) { Object::Destroy(c); }, false,
         true},
        {"deferred destroy of the parent", [](GameObject* p, GameObject*) { Object::Destroy(p); }, true,
         true},
        {"immediate destroy of the parent", [](GameObject* p, GameObject*) { Object::DestroyImmediate(p); },
         true, true},
        {"destroy of the child's component only",
         [](GameObject*, GameObject* c) { Object::Destroy(c->GetComponent<Health>()); }, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameObject* parent = GameObject::Create("Parent");
        GameObject* child = GameObject::Create("Child", parent->transform());
        Ref<GameObject> parentRef(parent), childRef(child);
        Ref<Health> health(child->AddComponent<Health>());
        Ref<engine::Transform> childTransform(child->transform());
        k.kill(parent, child);
        Step();
        EXPECT_EQ(parentRef == nullptr, k.parentGone);
        EXPECT_EQ(childRef == nullptr, k.childGone);
        EXPECT_EQ(childTransform == nullptr, k.childGone);
        EXPECT_EQ(health, nullptr);
        if (!k.parentGone) Object::DestroyImmediate(parent);
    }
}

TEST_F(Refs, StaysNullWhenItsSlotIsReused) {
    GameObject* first = GameObject::Create("First");
    Ref<GameObject> ref(first);
    Object::DestroyImmediate(first);
    // New objects take the freed slots; the old handle must not see them.
    for (int i = 0; i < 8; ++i)
        GameObject::Create("Later")->AddComponent<Health>();
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_TRUE(ref.expired());
    Ref<GameObject> none;
    EXPECT_FALSE(none.expired());
}

TEST_F(Refs, ConvertsToABaseAndComparesByTarget) {
    auto* h = GameObject::Create("G")->AddComponent<Health>();
    Ref<Health> a(h);
    Ref<engine::Component> b(a);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(b->gameObject()->name(), "G");
    Object::DestroyImmediate(h->gameObject());
    EXPECT_TRUE(a == b) << "both null now";
    EXPECT_EQ(b, nullptr);
}

TEST_F(Refs, DestroyQueuedThenKilledEarlierInTheSameFrameIsSafe) {
    // A Destroy is queued, then the object dies at once with its parent (or on its own)
    // before the frame ends: the end-of-frame pass must not touch the freed object.
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    GameObject* alone = GameObject::Create("Alone");
    Object::Destroy(child);
    Object::Destroy(alone->AddComponent<Health>());
    Object::Destroy(alone);
    Object::DestroyImmediate(parent);
    Object::DestroyImmediate(alone);
    // Fresh objects may now sit where the old ones were; they must survive the pass.
    std::vector<Ref<GameObject>> fresh;
    for (int i = 0; i < 4; ++i)
        fresh.emplace_back(GameObject::Create("Fresh"));
    Step();
    for (auto& r : fresh)
        EXPECT_NE(r, nullptr);
    EXPECT_EQ(engine::World::Get().objectCount(), 4);
}

}  // namespace

namespace {

struct Starter : engine::Component {
    static int starts;
    void Start() override { ++starts; }
};
int Starter::starts = 0;

TEST_F(Refs, ComponentsDestroyedBeforeTheirStartAreForgotten) {
    Starter::starts = 0;
    // Destroyed at once before their first frame, and destroyed at the end of the frame in
    // which they were made (after the Start pass): neither may be touched later.
    GameObject* early = GameObject::Create("Early");
    early->AddComponent<Starter>();
    Object::DestroyImmediate(early);
    struct Maker : engine::Component {
        void Update() override {
            GameObject* g = GameObject::Create("Late");
            g->AddComponent<Starter>();
            Object::Destroy(g);
        }
    };
    auto* maker = GameObject::Create("Maker")->AddComponent<Maker>();
    Step();
    Object::DestroyImmediate(maker->gameObject());
    // New components may now sit where the old ones were.
    for (int i = 0; i < 4; ++i)
        GameObject::Create("Fresh")->AddComponent<Starter>();
    Step(2);
    EXPECT_EQ(Starter::starts, 4);
}

}  // namespace

namespace {

// What OnDestroy handlers do to the tree that is being destroyed.
struct TreeChanger : engine::Component {
    enum class What { AddChild, MoveChildOut } what = What::AddChild;
    void OnDestroy() override {
        if (what == What::AddChild) {
            GameObject* late = GameObject::Create("LateChild", transform());
            late->AddComponent<Starter>();
        } else if (transform()->childCount() > 0) {
            transform()->GetChild(0)->SetParent(nullptr);  // "back to the pool"
        }
    }
};

TEST_F(Refs, ObjectsAddedToOrTakenFromADyingTreeDieWithIt) {
    for (auto what : {TreeChanger::What::AddChild, TreeChanger::What::MoveChildOut}) {
        SCOPED_TRACE(what == TreeChanger::What::AddChild ? "child added in OnDestroy"
                                                         : "child moved out in OnDestroy");
        GameObject* root = GameObject::Create("Root");
        root->AddComponent<TreeChanger>()->what = what;
        GameObject* child = GameObject::Create("Child", root->transform());
        child->AddComponent<Starter>();
        Ref<GameObject> childRef(child);
        Step();
        Object::DestroyImmediate(root);
        Step(2);  // the frame loop must not meet a freed component
        EXPECT_EQ(childRef, nullptr);
        EXPECT_EQ(GameObject::Find("LateChild"), nullptr);
        EXPECT_EQ(GameObject::Find("Child"), nullptr);
        EXPECT_EQ(engine::World::Get().objectCount(), 0);
    }
}

}  // namespace
