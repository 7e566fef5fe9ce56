/*
 * Checks how an effect removes itself some time after it was enabled: back to the pool, or by its
 * own type setting when the pool is switched off. Copies of one inactive prefab are spawned from
 * SimplePool, the clock is stepped around the expected moment, and the object's active flag and
 * the prefab's stack count show what happened. The pool outlives a single spawn, so it is cleared
 * between cases and at teardown.
 */
#include <gtest/gtest.h>

#include "core/hub/PrefabStorage.h"
#include "core/hub/SimplePool.h"
#include "core/scene/AutoDestructor.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RandomSources.h"
#include "tests/support/WorldTest.h"

namespace {

class AutoDestructorTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::GameObject::Create("PrefabStorage")->AddComponent<PrefabStorage>();
        prefab = engine::GameObject::Create("Smoke");
        // Made inactive before the component is added, so that the prefab is never enabled and its
        // own removal does not start counting.
        prefab->SetActive(false);
        prefab->AddComponent<AutoDestructor>();
        Step();
    }
    void TearDown() override {
        // The pool is emptied first, while the world its objects belong to still exists.
        SimplePool::ClearPool();
        WorldTest::TearDown();
    }
    // Steps until `seconds` of game time have passed since `start`.
    void StepTo(float start, float seconds) {
        // The small tolerance keeps rounding in the summed frame times from adding an extra frame.
        while (engine::Time::time() - start < seconds - 1e-4f)
            Step();
    }
    engine::GameObject* prefab = nullptr;
};

TEST_F(AutoDestructorTest, APooledEffectReturnsAfterItsTimeCountedFromItsLastEnable) {
    engine::GameObject* smoke = SimplePool::Spawn(prefab);
    ASSERT_NE(smoke, nullptr);
    float start = engine::Time::time();
    // 1.45 s and 1.52 s lie on either side of the default removal time, a few frames apart.
    StepTo(start, 1.45f);
    EXPECT_TRUE(smoke->activeSelf());
    StepTo(start, 1.52f);
    EXPECT_FALSE(smoke->activeSelf());
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 1);

    // Reused, disabled at 1.0 s and enabled again at 2.0 s: the count starts afresh.
    smoke = SimplePool::Spawn(prefab);
    start = engine::Time::time();
    StepTo(start, 1.0f);
    smoke->SetActive(false);
    // The first enable would have run out during this pause. After the second one at 2.0 s the
    // object lasts beyond 3.45 s, that is 1.45 s later, and is gone by 3.52 s.
    StepTo(start, 2.0f);
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 0) << "a disabled object is not removed";
    smoke->SetActive(true);
    StepTo(start, 3.45f);
    EXPECT_TRUE(smoke->activeSelf());
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 0);
    StepTo(start, 3.52f);
    EXPECT_FALSE(smoke->activeSelf());
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 1);
}

TEST_F(AutoDestructorTest, WithoutThePoolTheTypeDecides) {
    struct Case {
        TypeDestroy type;
        bool expectAlive;
        int expectQueued;
    };
    for (Case c : {Case{TypeDestroy::Disable, true, 0}, Case{TypeDestroy::Destroy, false, 0},
                   Case{TypeDestroy::PutToPool, true, 1}}) {
        // Spawned inactive so that the settings are in place before SetActive(true) starts the
        // count.
        engine::GameObject* g = SimplePool::Spawn(prefab, false);
        auto* d = g->GetComponent<AutoDestructor>();
        d->isPutToPool = false;
        d->typeDestroy = c.type;
        d->timeDestroy = 0.5f;
        g->SetActive(true);
        // The reference turns null when the object is destroyed. The raw pointer may be used
        // afterwards only in the cases where the object is expected to live.
        engine::Ref<engine::GameObject> ref(g);
        // 40 frames are about 0.67 s, past the 0.5 s set above.
        Step(40);
        ASSERT_EQ(ref.get() != nullptr, c.expectAlive) << static_cast<int>(c.type);
        if (c.expectAlive) {
            EXPECT_FALSE(g->activeSelf());
        }
        EXPECT_EQ(SimplePool::GetStackCount(prefab), c.expectQueued) << static_cast<int>(c.type);
        // Drops this case's object, so that the next case starts with an empty stack and a fresh
        // copy.
        SimplePool::ClearAllPoolType(prefab);
    }
}

TEST_F(AutoDestructorTest, ADestroyedObjectsPendingRemovalDoesNothing) {
    engine::GameObject* g = SimplePool::Spawn(prefab);
    engine::Object::Destroy(g);
    // 120 frames are 2 s, well past the default time, and the destroyed object must not turn up in
    // the stack.
    Step(120);
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 0);
}

}  // namespace
