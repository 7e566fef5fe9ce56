// Transform.h comes first on purpose: it must stand on its own (it reaches GameObject.h before
// Transform is complete, which a stricter compiler refuses when the templates there use it).
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "tests/engine/scene/SceneData.h"
#include "tests/support/LogCapture.h"

using engine::LogLevel;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::LogCapture;
using testsupport::LoggedAtLeast;

namespace {

using engine::GameObject;
using engine::Quat;
using engine::Transform;
using engine::Vec3;

// Builds small trees of objects and checks what the hierarchy decides: which components a search
// finds, where a child ends up in the world, whether it counts as active, which scene owns it and
// in what order siblings stand. Most tests create the objects, change a parent or a flag, and read
// the derived value back through Transform or GameObject. The expected positions are worked out by
// hand with a turn of +90 degrees about y, which takes +z to +x and +x to -z. The active scene is
// shared state, and new roots join it. The last test reads layer and tag names from content.
class Hierarchy : public testing_support::SceneDataTest {};

struct Marker : engine::Component {};
struct Special : Marker {};
// Has no tie to Component, so finding it means casting across from the component to another of its
// bases. That works at run time because the class has virtual functions.
class Interface {
  public:
    virtual ~Interface() = default;
    virtual int Value() const = 0;
};
struct Implementer : engine::Component, Interface {
    int Value() const override { return 7; }
};

// Turns and scales leave rounding errors, so the vectors are compared member by member within a
// small tolerance.
void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(Hierarchy, GetComponentFindsDerivedTypesInterfacesChildrenAndParents) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->transform());
    GameObject* grandchild = GameObject::Create("Grandchild", child->transform());
    auto* special = grandchild->AddComponent<Special>();
    auto* impl = child->AddComponent<Implementer>();

    EXPECT_EQ(grandchild->GetComponent<Marker>(), special) << "a derived type answers for its base";
    EXPECT_EQ(child->GetComponent<Interface>(), impl) << "an interface is found too";
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), special);
    EXPECT_EQ(grandchild->GetComponentInParent<Interface>(), impl);
    // Marker sits below Root, and this search goes up only.
    EXPECT_EQ(root->GetComponentInParent<Marker>(), nullptr);

    // Grandchild's own flag stays on, but an inactive ancestor hides its components from the
    // default search.
    child->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr) << "inactive ones only when asked";
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), special);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 1u);
    EXPECT_TRUE(root->GetComponentsInChildren<Marker>().empty());
}

TEST_F(Hierarchy, FindObjectsOfTypeWalksCreationOrderAndSkipsInactive) {
    std::vector<Marker*> made;
    for (int i = 0; i < 4; ++i)
        made.push_back(GameObject::Create("M" + std::to_string(i))->AddComponent<Marker>());
    // Two different reasons to be left out: the first object is inactive, while the third is
    // active with its component disabled. That leaves numbers 1 and 3.
    made[0]->gameObject()->SetActive(false);
    made[2]->setEnabled(false);
    EXPECT_EQ(engine::FindObjectOfType<Marker>(), made[1]);
    EXPECT_EQ(engine::FindObjectsOfType<Marker>(), (std::vector<Marker*>{made[1], made[3]}));
    EXPECT_EQ(engine::FindObjectsOfType<Marker>(true).size(), 4u);
}

TEST_F(Hierarchy, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->setPosition({10, 0, 0});
    parent->transform()->setRotation(engine::math::Euler(0, 90, 0));
    parent->transform()->setLocalScale({2, 2, 2});

    GameObject* kept = GameObject::Create("Kept");
    kept->transform()->setPosition({1, 2, 3});
    kept->transform()->SetParent(parent->transform(), true);
    ExpectNear(kept->transform()->position(), {1, 2, 3});
    // Keeping the world scale at 1 under a parent scaled by 2 means that the local scale has
    // become 0.5.
    ExpectNear(kept->transform()->lossyScale(), {1, 1, 1});

    GameObject* local = GameObject::Create("Local");
    local->transform()->setPosition({0, 0, 1});
    local->transform()->SetParent(parent->transform(), false);
    ExpectNear(local->transform()->localPosition(), {0, 0, 1});
    // Parent turned +90 about y and scaled 2: local +z lands on world +x, twice as far.
    ExpectNear(local->transform()->position(), {12, 0, 0});
    ExpectNear(local->transform()->forward(), {1, 0, 0});
    ExpectNear(parent->transform()->InverseTransformPoint(local->transform()->position()), {0, 0, 1});
    ExpectNear(parent->transform()->TransformDirection({0, 0, 1}), {1, 0, 0});

    EXPECT_EQ(parent->transform()->childCount(), 2);
    // Kept was attached first and has index 0, so Local has index 1.
    EXPECT_EQ(parent->transform()->GetChild(1), local->transform());
    EXPECT_EQ(local->transform()->root(), parent->transform());
    EXPECT_EQ(parent->transform()->Find("Local"), local->transform());
    // Three objects were created as roots; the two that were given a parent left the scene's root
    // list.
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->rootCount(), 1) << "children are not roots";

    // A parent cannot become its own descendant.
    parent->transform()->SetParent(local->transform());
    // The request is refused and Parent stays a root. A loop here would leave a walk up the
    // parents without an end.
    EXPECT_EQ(parent->transform()->parent(), nullptr);
}

TEST_F(Hierarchy, ReparentingUnderAnInactiveParentDeactivatesInHierarchy) {
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    GameObject* g = GameObject::Create("G");
    g->transform()->SetParent(off->transform());
    // The object's own flag is untouched by the move; only the value combined with its ancestors
    // changes.
    EXPECT_TRUE(g->activeSelf());
    EXPECT_FALSE(g->activeInHierarchy());
    // A null parent makes it a root again, and its own flag then decides alone.
    g->transform()->SetParent(nullptr);
    EXPECT_TRUE(g->activeInHierarchy());
}

TEST_F(Hierarchy, LookAtTurnsForwardTowardsTheTarget) {
    GameObject* g = GameObject::Create("Eye");
    g->transform()->setPosition({0, 0, 0});
    g->transform()->LookAt(Vec3(5, 0, 0));
    ExpectNear(g->transform()->forward(), {1, 0, 0});
    ExpectNear(g->transform()->up(), {0, 1, 0});
    ExpectNear(g->transform()->eulerAngles(), {0, 90, 0});
    g->transform()->LookAt(Vec3(0, -5, 5));
    // The target is 5 down and 5 ahead, an angle of 45 degrees.
    EXPECT_NEAR(g->transform()->eulerAngles().x, 45.f, 1e-3f) << "looking down is a positive x turn";
}

TEST_F(Hierarchy, ObjectsGoToTheActiveSceneAndCanMoveToAnother) {
    engine::Scene* first = engine::SceneManager::CreateScene("First");
    engine::Scene* second = engine::SceneManager::CreateScene("Second");
    // The first scene created is active, and creating a second one does not change that.
    ASSERT_EQ(engine::SceneManager::GetActiveScene(), first);
    GameObject* g = GameObject::Create("G");
    GameObject* child = GameObject::Create("Child", g->transform());
    EXPECT_EQ(g->scene(), first);
    engine::SceneManager::MoveGameObjectToScene(g, second);
    EXPECT_EQ(g->scene(), second);
    // The whole tree moves with its root. The root counts below change by one, not two, because
    // the child is not a root.
    EXPECT_EQ(child->scene(), second);
    EXPECT_EQ(first->rootCount(), 0);
    EXPECT_EQ(second->rootCount(), 1);
    ASSERT_TRUE(engine::SceneManager::SetActiveScene(second));
    // A new object without a parent goes to whichever scene is active at that moment.
    EXPECT_EQ(GameObject::Create("New")->scene(), second);
}

TEST_F(Hierarchy, ConversionsBetweenLocalAndWorldUnderATurnedScaledParent) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->setPosition({5, 0, 0});
    parent->transform()->setRotation(engine::math::Euler(0, 90, 0));
    // Only x is scaled, so applying scale and turn in the wrong order, or the scale on the wrong
    // axis, would show in the numbers.
    parent->transform()->setLocalScale({2, 1, 1});
    GameObject* child = GameObject::Create("Child", parent->transform());
    child->transform()->setLocalPosition({0, 0, 1});
    Transform* p = parent->transform();
    // Local +x is scaled 2 and turned to world -z; directions ignore the scale.
    ExpectNear(p->TransformPoint({1, 0, 0}), {5, 0, -2});
    ExpectNear(p->TransformVector({1, 0, 0}), {0, 0, -2});
    ExpectNear(p->TransformDirection({1, 0, 0}), {0, 0, -1});
    // Each inverse must undo its forward call. For the point (1, 2, 3): scaled it is (2, 2, 3),
    // turned (3, 2, -2), moved (8, 2, -2), and the inverse leads back.
    for (const Vec3& v : {Vec3(1, 2, 3), Vec3(-4, 0.5f, 7)}) {
        ExpectNear(p->InverseTransformPoint(p->TransformPoint(v)), v);
        ExpectNear(p->InverseTransformVector(p->TransformVector(v)), v);
        ExpectNear(p->InverseTransformDirection(p->TransformDirection(v)), v);
    }
    // The child's local +z turns to world +x and z is not scaled, so one unit is added to the
    // parent's 5.
    ExpectNear(child->transform()->position(), {6, 0, 0});
    child->transform()->setPosition({5, 3, -4});
    // Taking away the parent's position leaves (0, 3, -4). Undoing the turn makes that (4, 3, 0),
    // and dividing x by its scale of 2 gives (2, 3, 0).
    ExpectNear(child->transform()->localPosition(), {2, 3, 0});

    GameObject* g = GameObject::Create("Mover");
    g->transform()->setRotation(engine::math::Euler(0, 90, 0));
    g->transform()->Translate({0, 0, 2});
    ExpectNear(g->transform()->position(), {2, 0, 0});  // in its own space
    g->transform()->Translate({0, 0, 2}, engine::Space::World);
    ExpectNear(g->transform()->position(), {2, 0, 2});
    // The object is at (2, 0, 2), so its offset from the pivot is (2, 0, 0). Turned by 90 degrees
    // that becomes (0, 0, -2), which puts it at the origin. Its facing turns as well.
    g->transform()->RotateAround({0, 0, 2}, engine::math::kUp, 90);
    ExpectNear(g->transform()->position(), {0, 0, 0});
    ExpectNear(g->transform()->forward(), {0, 0, -1});
    // Adds to the turn it already has: -z goes on to -x.
    g->transform()->Rotate({0, 90, 0});
    ExpectNear(g->transform()->forward(), {-1, 0, 0});
}

TEST_F(Hierarchy, SiblingOrderOfChildrenAndRoots) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* a = GameObject::Create("A", parent->transform());
    GameObject* b = GameObject::Create("B", parent->transform());
    GameObject* c = GameObject::Create("C", parent->transform());
    // The order becomes C, A, B. Moving A to the end below then makes it C, B, A, and B has index
    // 1.
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(parent->transform()->GetChild(0), c->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(parent->transform()->GetChild(2), a->transform());
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
    GameObject* other = GameObject::Create("Other");
    // Parent holds index 0 among the roots.
    EXPECT_EQ(other->transform()->GetSiblingIndex(), 1) << "roots are ordered in their scene";
    other->transform()->SetAsFirstSibling();
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->GetRootGameObjects()[0], other);
    parent->transform()->DetachChildren();
    EXPECT_EQ(parent->transform()->childCount(), 0);
    // The three detached children become roots beside Parent and Other.
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->rootCount(), 5);
}

TEST_F(Hierarchy, LayersAndTagsComeFromTheContentTable) {
    LogCapture log;
    // The log capture is already open, so the warnings about bad entries in the table are caught
    // too.
    engine::Layers::Load();
    EXPECT_EQ(engine::Layers::NameToLayer("Enemy"), 9);
    EXPECT_EQ(engine::Layers::NameToLayer("Default"), 0);
    // A layer number has to fit a bit of an int mask. The table's entry '40' does not, so it is
    // reported and its name stays unknown.
    EXPECT_EQ(engine::Layers::NameToLayer("TooHigh"), -1);
    EXPECT_EQ(engine::Layers::LayerToName(12), "Collectibles");
    // Bits 9 and 0 give 513. The unknown name adds no bit; its -1 must not be used as a shift.
    EXPECT_EQ(engine::Layers::GetMask({"Enemy", "Default", "NoSuchLayer"}), (1 << 9) | 1);
    EXPECT_TRUE(engine::Layers::IsTag("Bot"));
    EXPECT_THAT(log.lines(),
                Contains(LoggedAtLeast(LogLevel::Warning, AllOf(HasSubstr("layers"), HasSubstr("'x'")))));
    EXPECT_THAT(log.lines(),
                Contains(LoggedAtLeast(LogLevel::Warning, AllOf(HasSubstr("layers"), HasSubstr("'40'")))));

    // Loaded after the table, since the scene refers to layers by name.
    ASSERT_NE(engine::SceneManager::LoadSceneNow("Scenes/Layers"), nullptr);
    EXPECT_EQ(GameObject::Find("ByName")->layer(), 9);
    EXPECT_TRUE(GameObject::Find("ByName")->CompareTag("Bot"));
    EXPECT_EQ(GameObject::FindWithTag("Bot"), GameObject::Find("ByName"));
    EXPECT_EQ(GameObject::Find("ByNumber")->layer(), 12);
    // An unknown layer name leaves the object on layer 0, and the warning names its place in the
    // file, counted from zero.
    EXPECT_EQ(GameObject::Find("Unknown")->layer(), 0);
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning, AllOf(HasSubstr("Scenes/Layers"),
                                                                             HasSubstr("objects[2].layer"),
                                                                             HasSubstr("NoSuchLayer")))));
}

}  // namespace
