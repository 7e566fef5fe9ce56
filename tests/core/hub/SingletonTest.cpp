/*
 * Checks how a Singleton type finds, makes, keeps and loses its one instance. Adding a component
 * does not register it; Instance() does, by searching the world and, for a type with an attribute,
 * falling back to its template. Once an instance is registered, a later copy destroys itself, and
 * the end of a copy clears the registration, so the next Instance() call searches again.
 * Destruction completes in Step, so tests step before they expect a Ref to be null.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/hub/Singleton.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/hub/HubTestTypes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldTest.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using testsupport::LogCapture;
using testsupport::LoggedText;

namespace {

class SingletonTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        RegisterHubTestTypes();
        engine::Content::SetRoot(std::string(BOTCHASE_TEST_DATA_DIR) + "/content");
    }
};

// A failed lookup is not cached, so a component placed afterwards is found by the next call.
TEST_F(SingletonTest, TypeWithoutAttributeOrPlacedObjectIsNoneAndIsLookedUpAgainLater) {
    EXPECT_EQ(PlacedOnly::Instance(), nullptr);
    EXPECT_FALSE(PlacedOnly::Instantiated());
    PlacedOnly* placed = engine::GameObject::Create("Placed")->AddComponent<PlacedOnly>();
    EXPECT_EQ(PlacedOnly::Instance(), placed);
    EXPECT_TRUE(PlacedOnly::Instantiated());
    // No attribute: it is not moved out of its scene.
    EXPECT_EQ(placed->gameObject()->scene()->kind(), engine::Scene::Kind::Loaded);
}

TEST_F(SingletonTest, FirstFoundOfTwoBecomesTheInstanceAndTheOtherIsDestroyed) {
    TestSound* first = engine::GameObject::Create("First")->AddComponent<TestSound>();
    engine::Ref<TestSound> second = engine::GameObject::Create("Second")->AddComponent<TestSound>();
    // Neither copy removes itself while none is registered.
    EXPECT_FALSE(first->IsDestroy());
    EXPECT_FALSE(second->IsDestroy());

    // This lookup registers one copy and marks the other at once, though the marked one exists
    // until the next step.
    EXPECT_EQ(TestSound::Instance(), first);
    EXPECT_TRUE(second->IsDestroy());
    Step();
    EXPECT_EQ(second.get(), nullptr);
    // The duplicate's destruction makes the type look again, and it finds the same one.
    EXPECT_FALSE(TestSound::Instantiated());
    EXPECT_EQ(TestSound::Instance(), first);
    // IsDontDestroy: the found instance is kept across scene changes.
    EXPECT_EQ(first->gameObject()->scene(), engine::SceneManager::KeptScene());
}

TEST_F(SingletonTest, CopyCreatedWhileAnotherIsRegisteredDestroysItsOwnObject) {
    TestSound* first = engine::GameObject::Create("First")->AddComponent<TestSound>();
    ASSERT_EQ(TestSound::Instance(), first);
    // Here an instance is already registered, so the newcomer is marked while it is being added,
    // without another Instance() call.
    engine::Ref<TestSound> late = engine::GameObject::Create("Late")->AddComponent<TestSound>();
    EXPECT_TRUE(late->IsDestroy());
    EXPECT_EQ(late->awakes, 1);  // OnAwake runs either way
    Step();
    EXPECT_EQ(late.get(), nullptr);
    EXPECT_EQ(TestSound::Instance(), first);
}

TEST_F(SingletonTest, MadeWhileTheStartUpSceneIsActiveItIsStillTheInstanceAfterTheMasterSceneLoads) {
    ASSERT_NE(engine::SceneManager::LoadSceneNow("Scenes/Startup", engine::LoadSceneMode::Single), nullptr);
    engine::Ref<TestSound> made = TestSound::Instance();
    ASSERT_NE(made.get(), nullptr);
    EXPECT_EQ(made->name(), "TestSound");

    // The master scene replaces the start-up scene; it holds a placed copy of its own.
    ASSERT_NE(engine::SceneManager::LoadSceneNow("Scenes/Master", engine::LoadSceneMode::Single), nullptr);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Startup"), nullptr);
    // The placed copy needs this frame to disappear.
    Step();
    // Single mode drops the old scene with its objects; this one survives because its attribute
    // keeps it outside that scene.
    ASSERT_NE(made.get(), nullptr);
    EXPECT_EQ(TestSound::Instance(), made.get());
    auto all = engine::FindObjectsOfType<TestSound>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], made.get());
}

TEST_F(SingletonTest, DestroyedInstanceIsMadeAgainFromItsTemplate) {
    engine::Ref<TestSound> first = TestSound::Instance();
    ASSERT_NE(first.get(), nullptr);
    engine::Object::Destroy(first->gameObject());
    Step();
    // Losing the instance clears the registration but is no lasting state: with nothing placed,
    // the next call uses the template again.
    EXPECT_FALSE(TestSound::Instantiated());
    TestSound* again = TestSound::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first.get());
}

TEST_F(SingletonTest, InactiveRegisteredInstanceGivesWayToAFreshCopy) {
    TestSound* first = TestSound::Instance();
    ASSERT_NE(first, nullptr);
    // Switching the object off does not unregister it, but a new lookup will not accept it while
    // it is inactive.
    first->gameObject()->SetActive(false);
    // A duplicate that removes itself makes the type look again while `first` is still
    // registered, but inactive.
    engine::GameObject::Create("Duplicate")->AddComponent<TestSound>();
    Step();
    ASSERT_FALSE(TestSound::Instantiated());
    engine::Ref<TestSound> fresh = TestSound::Instance();
    ASSERT_NE(fresh.get(), nullptr);
    EXPECT_NE(fresh.get(), first);
    // The fresh copy must not take itself for a duplicate of the inactive one and remove itself.
    // The extra step shows that it lasts.
    EXPECT_FALSE(fresh->IsDestroy());
    Step();
    EXPECT_NE(fresh.get(), nullptr);
}

TEST_F(SingletonTest, MissingTemplateGivesNoInstance) {
    LogCapture log;
    EXPECT_EQ(MissingTemplate::Instance(), nullptr);
    EXPECT_FALSE(MissingTemplate::Instantiated());
    // Times(1) asks for exactly one matching line, so Instantiated() must not report the template
    // a second time.
    EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr("Nowhere/MissingTemplate"))).Times(1));
}

TEST_F(SingletonTest, InstanceCanBeSetAndCleared) {
    PlacedOnly* placed = engine::GameObject::Create("Placed")->AddComponent<PlacedOnly>();
    // Setting an instance by hand registers it without a call to Instance(). Setting null only
    // forgets it; the object stays in the world and can be found.
    PlacedOnly::SetInstance(placed);
    EXPECT_TRUE(PlacedOnly::Instantiated());
    PlacedOnly::SetInstance(nullptr);
    EXPECT_FALSE(PlacedOnly::Instantiated());
    EXPECT_EQ(PlacedOnly::Instance(), placed);  // looked up again
}

}  // namespace
