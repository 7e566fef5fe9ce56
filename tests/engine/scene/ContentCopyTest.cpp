// Template instances in scene files, copies of live objects and templates, and what content
// may not do (destroy a template, reach outside the content folder).
#include <gtest/gtest.h>

#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/ContentTypes.h"
#include "tests/engine/scene/Recorder.h"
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
using engine::SceneManager;
using testing_support::Counter;
using testing_support::Door;
using testing_support::Recorder;

// Checks how templates turn into live objects: a scene places an instance with its own changes,
// Instantiate copies a template or a live object, and content calls refuse what they must. The
// main question is where each reference in a copy points: into the copy, to an object outside it,
// or to a shared asset. The tests load by content path, find objects by name, then fire events and
// read counters to see which object a bound call reached. Scenes, assets and the error count are
// process-wide state, reached through static calls, so the order of steps within a test matters.
class ContentCopies : public testing_support::RegisteredSceneTest {};

TEST_F(ContentCopies, ATemplateInstanceInASceneTakesItsOverrides) {
    ASSERT_NE(SceneManager::LoadSceneNow("Scenes/Instances"), nullptr);
    EXPECT_EQ(engine::Errors::Count(), 0);
    GameObject* bot = GameObject::Find("Bot7");
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->transform()->position(), engine::Vec3(4, 0, 4)) << "the pose override wins";
    EXPECT_EQ(bot->GetComponents<Recorder>().size(), 1u) << "the override changes the template's component";
    EXPECT_EQ(bot->GetComponent<Recorder>()->label, "Overridden");
    EXPECT_NE(bot->GetComponent<Counter>(), nullptr) << "a component the template lacks is added";
    EXPECT_NE(bot->transform()->Find("Gun"), nullptr);
    EXPECT_NE(bot->transform()->Find("Hat"), nullptr);
    EXPECT_EQ(GameObject::Find("Holder")->GetComponent<Door>()->target.get(), bot)
        << "the instance keeps its id";

    // GameObject.SetActive bound in content.
    GameObject::Find("Switch")->GetComponent<Door>()->onOpen.Invoke();
    // Find passes over inactive objects, so null here means that the bound call switched Holder
    // off. The lookup just before the event still found it.
    EXPECT_EQ(GameObject::Find("Holder"), nullptr);
}

TEST_F(ContentCopies, ReferencesInsideACopyPointIntoTheCopy) {
    auto* linked = engine::Assets::Load<GameObject>("Templates/Linked");
    ASSERT_NE(linked, nullptr);
    GameObject* fromTemplate = engine::Instantiate(linked);
    // A root object, so it lies outside the tree that is copied. Only the live object gets this
    // target and the data asset; the template keeps its own references for the first pass of the
    // loop.
    GameObject* outside = GameObject::Create("Outside");
    fromTemplate->GetComponent<Door>()->data = engine::Assets::Load<testing_support::RoleData>("Data/Sword");
    fromTemplate->GetComponent<Door>()->target = outside;

    for (GameObject* original : {linked, fromTemplate}) {
        SCOPED_TRACE(original == linked ? "copy of a template" : "copy of a live object");
        GameObject* copy = engine::Instantiate(original);
        ASSERT_NE(copy, nullptr);
        Door* door = copy->GetComponent<Door>();
        EXPECT_EQ(door->partner.get(), door) << "a reference to itself";
        Counter* inner = copy->transform()->Find("Inner")->gameObject()->GetComponent<Counter>();
        door->onOpen.Invoke();
        // A new copy starts at zero hits. Had the bound call kept the original target, this
        // counter would still read 0.
        EXPECT_EQ(inner->hits, 1) << "the bound call reaches the copy's child";
        if (original == linked) {
            EXPECT_EQ(door->target.get(), inner->gameObject());
        } else {
            EXPECT_EQ(door->target.get(), outside) << "a reference outside the tree stays";
            EXPECT_EQ(door->data.get(), engine::Assets::Load("Data/Sword"))
                << "assets are shared, not copied";
        }
    }
    // Two copies fired their events by now, so a count of 0 shows that neither reached back into
    // the object one of them was copied from.
    Counter* originalInner = fromTemplate->transform()->Find("Inner")->gameObject()->GetComponent<Counter>();
    EXPECT_EQ(originalInner->hits, 0);
    EXPECT_EQ(engine::Errors::Count(), 0);
}

TEST_F(ContentCopies, ATemplateCannotBeDestroyed) {
    auto* bot = engine::Assets::Load<GameObject>("Templates/Bot");
    ASSERT_NE(bot, nullptr);
    LogCapture log;
    engine::Object::Destroy(bot);
    // Gives a deferred Destroy a frame to act, before the immediate calls are tried.
    Step();
    engine::Object::DestroyImmediate(bot);
    engine::Object::DestroyImmediate(bot->GetComponent<Recorder>());
    // The raw pointer would compare unequal to null even after the object was gone, so the check
    // goes through a Ref.
    engine::Ref<GameObject> ref(bot);
    ASSERT_NE(ref, nullptr) << "the template lives on";
    // The same address means that the template was neither dropped nor loaded a second time.
    EXPECT_EQ(engine::Assets::Load<GameObject>("Templates/Bot"), bot);
    EXPECT_NE(bot->GetComponent<Recorder>(), nullptr);
    GameObject* copy = engine::Instantiate(bot);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetComponent<Recorder>(), nullptr);
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning, HasSubstr("template"))));
}

TEST_F(ContentCopies, ContentPathsStayInsideTheContentFolder) {
    // Absolute paths, a path that climbs at once, and one that enters Scenes first:
    // "Scenes/../../CMakeLists.txt" goes down one level and up two, ending above the content
    // folder.
    for (const char* path :
         {"/etc/passwd", "/etc/hostname", "../data/build", "Scenes/../../CMakeLists.txt"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(engine::Content::Locate(path, "").has_value());
        EXPECT_FALSE(engine::Content::Locate(path).has_value());
        EXPECT_EQ(engine::Assets::Load(path), nullptr);
    }
    // Guards against a Locate that refuses everything, which would pass all the checks above.
    EXPECT_TRUE(engine::Content::Locate("build").has_value());
}

}  // namespace
