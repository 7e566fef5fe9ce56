/*
 * Exercises object reuse through SimplePool, using templates from the test content. The base
 * fixture makes a PrefabStorage, under which spawned objects are parented, and loads one template;
 * tests then spawn, despawn and count what is queued for that template. Destruction completes in a
 * Step, so tests step before they expect a Ref to be null. The second fixture adds a particle
 * template and checks that an effect returns to the queue when its particles stop. The last test
 * covers lookups of effect templates that were not assigned.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/hub/AutoDestructorFX.h"
#include "core/hub/PrefabStorage.h"
#include "core/hub/SimplePool.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "tests/core/hub/HubTestTypes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldTest.h"

using ::testing::Contains;
using testsupport::LogCapture;
using testsupport::Logged;

namespace {

class SimplePoolTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        RegisterHubTestTypes();
        engine::Content::SetRoot(std::string(BOTCHASE_TEST_DATA_DIR) + "/content");
        // The storage is made before anything is spawned, since the tests expect spawned objects
        // under its transform.
        storage = engine::GameObject::Create("PrefabStorage")->AddComponent<PrefabStorage>();
        spark = engine::Assets::Load<engine::GameObject>("Templates/Spark");
        // A fatal failure in SetUp keeps the test body from running, so tests can use spark
        // without a null check.
        ASSERT_NE(spark, nullptr);
    }
    PrefabStorage* storage = nullptr;
    engine::GameObject* spark = nullptr;
};

TEST_F(SimplePoolTest, ReturnedObjectsAreReusedOldestFirstAndDestroyedOnesAreSkipped) {
    engine::GameObject* a = SimplePool::Spawn(spark, engine::Vec3(1, 0, 0), engine::math::kIdentity);
    engine::GameObject* b = SimplePool::Spawn(spark, engine::Vec3(2, 0, 0), engine::math::kIdentity);
    engine::GameObject* c = SimplePool::Spawn(spark, engine::Vec3(3, 0, 0), engine::math::kIdentity);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->transform()->parent(), storage->transform());
    EXPECT_EQ(a->transform()->position(), engine::Vec3(1, 0, 0));

    // The order of return sets the order of reuse: a is queued first and so comes out first.
    SimplePool::Despawn(a);
    SimplePool::Despawn(b);
    SimplePool::Despawn(c);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(SimplePool::GetStackCount(spark), 3);

    // b is destroyed by someone else while queued.
    engine::Object::Destroy(b);
    // Destroy takes effect during the step, leaving a and c as the only live objects to reuse.
    Step();

    engine::Quat turned = engine::math::Euler(0, 90, 0);
    EXPECT_EQ(SimplePool::Spawn(spark, engine::Vec3(5, 0, 0), turned), a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform()->position(), engine::Vec3(5, 0, 0));
    EXPECT_EQ(SimplePool::Spawn(spark, engine::Vec3(0), engine::math::kIdentity), c);
    // With a and c handed out again and b gone, nothing is left to reuse, so this call has to make
    // a new copy.
    engine::GameObject* fresh = SimplePool::Spawn(spark);
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, c);
    EXPECT_EQ(SimplePool::GetStackCount(spark), 0);
    // Reused objects are enabled again (reset hooks of the pooled components run).
    EXPECT_EQ(a->GetComponent<Spark>()->enables, 2);
}

// If an object could be queued twice, two later spawns would hand the same object to two callers.
TEST_F(SimplePoolTest, ReturningTwiceQueuesOnce) {
    engine::GameObject* a = SimplePool::Spawn(spark);
    SimplePool::Despawn(a);
    SimplePool::Despawn(a);
    EXPECT_EQ(SimplePool::GetStackCount(spark), 1);
    EXPECT_EQ(SimplePool::Spawn(spark), a);
    engine::GameObject* second = SimplePool::Spawn(spark);
    EXPECT_NE(second, a);
}

// Here the object is already inactive at its first return, just as it is at a second return in the
// test above. Despawn must tell the two apart, so being inactive cannot count as being queued.
TEST_F(SimplePoolTest, ObjectHandedOutInactiveAndReturnedUnusedIsNotLost) {
    engine::GameObject* a = SimplePool::Spawn(spark, false);
    EXPECT_FALSE(a->activeSelf());
    SimplePool::Despawn(a);
    EXPECT_EQ(SimplePool::GetStackCount(spark), 1);
    EXPECT_EQ(SimplePool::Spawn(spark), a);
    EXPECT_TRUE(a->activeSelf());
}

TEST_F(SimplePoolTest, ReturningAnObjectNoPoolMadeDestroysIt) {
    // The Ref turns null once the object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> stray = engine::GameObject::Create("Stray");
    SimplePool::Despawn(stray.get());
    // The cast selects the GameObject overload; returning null must pass without effect.
    SimplePool::Despawn(static_cast<engine::GameObject*>(nullptr));
    Step();
    EXPECT_EQ(stray.get(), nullptr);
}

// A component of the template can stand in for its object. Spawn then returns the matching
// component of the copy, and both kinds of call share one queue, which is why the count is read
// through spark.
TEST_F(SimplePoolTest, ComponentTemplatesPoolByTheirObject) {
    Spark* templateSpark = spark->GetComponent<Spark>();
    Spark* s = SimplePool::Spawn(templateSpark, engine::Vec3(0, 2, 0), engine::math::kIdentity);
    ASSERT_NE(s, nullptr);
    SimplePool::Despawn(s);
    EXPECT_EQ(SimplePool::GetStackCount(spark), 1);
    EXPECT_EQ(SimplePool::Spawn(templateSpark), s);
}

// Clearing the pool while an object is handed out makes the pool forget it. Its later return is
// treated like that of a stray object: destroyed, not queued.
TEST_F(SimplePoolTest, ObjectOfAClearedPoolIsDestroyedWhenReturned) {
    engine::Ref<engine::GameObject> a = SimplePool::Spawn(spark);
    SimplePool::ClearPool();
    EXPECT_EQ(SimplePool::GetStackCount(spark), 0);
    SimplePool::Despawn(a.get());
    Step();
    EXPECT_EQ(a.get(), nullptr);
}

TEST_F(SimplePoolTest, PreloadQueuesDistinctObjectsAndClearAllPoolTypeDestroysThem) {
    LogCapture log;
    auto made = SimplePool::Preload(spark, 3);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_NE(made[0], made[1]);
    EXPECT_NE(made[1], made[2]);
    EXPECT_EQ(SimplePool::GetStackCount(spark), 3);

    // The pointers in made dangle once the pool destroys its objects, so one is held through a Ref
    // for the check.
    engine::Ref<engine::GameObject> queued = made[0];
    SimplePool::ClearAllPoolType(spark);
    Step();
    EXPECT_EQ(queued.get(), nullptr);
    EXPECT_EQ(SimplePool::GetStackCount(spark), 0);
    // Clearing a template that has nothing queued any more is allowed; an info line must be in the
    // log by the end.
    SimplePool::ClearAllPoolType(spark);
    EXPECT_THAT(log.lines(), Contains(Logged(engine::LogLevel::Info, "not ct,eturn")));
}

}  // namespace

namespace {

// Adds the Puff template, whose particles decide when an effect goes back.
class AutoDestructorFXTest : public SimplePoolTest {
  protected:
    void SetUp() override {
        SimplePoolTest::SetUp();
        puff = engine::Assets::Load<engine::GameObject>("Templates/Puff");
        ASSERT_NE(puff, nullptr);
    }
    // Steps until the effect's particles have run out (at most 2 s).
    // Steps until the effect's particles stop (or the effect is gone), then one frame more.
    void StepUntilStopped(engine::GameObject* effect) {
        // The effect may be destroyed during a step, so both objects are held through Refs and
        // tested again before each frame.
        engine::Ref<engine::GameObject> ref(effect);
        engine::Ref<engine::ParticleSystem> particles(effect->GetComponent<engine::ParticleSystem>());
        // The cap ends the wait for an effect that never stops, leaving the caller's expectations
        // to fail instead of hanging the test.
        for (int i = 0; i < 120 && ref && ref->activeSelf() && particles && !particles->isStopped(); ++i)
            Step();
        Step();
    }
    engine::GameObject* puff = nullptr;
};

TEST_F(AutoDestructorFXTest, AnEffectGoesBackToItsPoolWhenItsParticlesStopAndIsReusedPlaying) {
    engine::GameObject* a = SimplePool::Spawn(puff, engine::Vec3(1, 0, 0), engine::math::kIdentity);
    ASSERT_NE(a, nullptr);
    Step();
    EXPECT_GT(a->GetComponent<engine::ParticleSystem>()->particleCount(), 0);
    EXPECT_EQ(SimplePool::GetStackCount(puff), 0);
    StepUntilStopped(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(SimplePool::GetStackCount(puff), 1) << "queued once for reuse";

    // The next spawn is the same object, playing again; a second stop queues it again.
    EXPECT_EQ(SimplePool::Spawn(puff, engine::Vec3(2, 0, 0), engine::math::kIdentity), a);
    Step();
    EXPECT_GT(a->GetComponent<engine::ParticleSystem>()->particleCount(), 0);
    StepUntilStopped(a);
    // The count is 1 and not 2, because the second spawn took the earlier entry out.
    EXPECT_EQ(SimplePool::GetStackCount(puff), 1);
}

TEST_F(AutoDestructorFXTest, AnEffectNoPoolMadeIsDestroyedWhenItStops) {
    // Instantiate bypasses the pool, so the stopped effect has no queue to return to.
    engine::Ref<engine::GameObject> loose(engine::Instantiate(puff));
    ASSERT_TRUE(loose);
    StepUntilStopped(loose.get());
    Step();
    EXPECT_FALSE(loose);
}

TEST_F(AutoDestructorFXTest, AnEffectThatReturnsItselfIsReusedByTheNextSpawn) {
    // A puff as the effect templates make it: a burst, then the stop action switches it off.
    for (bool returns : {true, false}) {
        SCOPED_TRACE(returns ? "with AutoDestructorFX" : "without");
        // Each pass starts with nothing queued or remembered from the pass before.
        SimplePool::ClearPool();
        auto* prefab = engine::GameObject::Create("Puff");
        // The template is switched off before it gets its particle system, so playOnAwake does not
        // start the template itself. Spawned copies are active all the same.
        prefab->SetActive(false);
        auto* particles = prefab->AddComponent<engine::ParticleSystem>();
        particles->main.loop = false;
        particles->main.duration = 0.2f;
        // Without steady emission, the four particles of the burst at time 0 are the whole effect.
        particles->emission.rateOverTime = 0;
        particles->main.startLifetime = 0.2f;
        particles->main.stopAction = engine::ParticleStopAction::Disable;
        particles->main.playOnAwake = true;
        particles->emission.bursts.push_back({0.f, 4});
        if (returns) prefab->AddComponent<AutoDestructorFX>();
        engine::GameObject* first = SimplePool::Spawn(prefab, engine::Vec3(1, 0, 0), engine::math::kIdentity);
        ASSERT_NE(first, nullptr);
        // Duration and lifetime are 0.2 s each, so the effect ends well within 40 frames, about
        // 0.67 s.
        Step(40);  // its particles are done
        EXPECT_FALSE(first->activeSelf());
        engine::GameObject* second =
            SimplePool::Spawn(prefab, engine::Vec3(2, 0, 0), engine::math::kIdentity);
        // In both passes the first puff ends inactive, but only AutoDestructorFX also returns it
        // to the pool. Without that the pool does not know the puff is free and makes another
        // copy.
        EXPECT_EQ(second == first, returns);
        EXPECT_TRUE(second->activeSelf());
        Step(40);
        EXPECT_EQ(SimplePool::Spawn(prefab, engine::Vec3(0), engine::math::kIdentity) == first, returns)
            << "a reused puff goes back again";
    }
}

TEST_F(SimplePoolTest, AMissingEffectTemplateIsNamedOncePerKind) {
    LogCapture log;
    // Nine failing lookups, three for each of three templates, must leave one log line per
    // template.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(PrefabStorage::Template(&PrefabStorage::KillerSlash, "KillerSlash"), nullptr);
        EXPECT_EQ(PrefabStorage::Template(&PrefabStorage::fxExplodeAll, "fxExplodeAll"), nullptr);
        EXPECT_EQ(storage->FXObjectBreak(), nullptr);
    }
    EXPECT_EQ(log.Count("KillerSlash"), 1);
    EXPECT_EQ(log.Count("fxExplodeAll"), 1);
    EXPECT_EQ(log.Count("fxObjectsBreak"), 1);
    // A failed lookup is not remembered as the answer: once the field is set, the next call
    // returns it.
    storage->KillerSlash = spark;
    EXPECT_EQ(PrefabStorage::Template(&PrefabStorage::KillerSlash, "KillerSlash"), spark);
}

}  // namespace
