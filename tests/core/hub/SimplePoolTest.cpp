#include <gtest/gtest.h>

#include <string>

#include "core/hub/PrefabStorage.h"
#include "core/hub/SimplePool.h"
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
        engine::Content::SetRoot(std::string(BOTCHASE_TEST_DATA_DIR) + "/content");
        storage = engine::GameObject::Create("PrefabStorage")->AddComponent<PrefabStorage>();
        spark = engine::Assets::Load<engine::GameObject>("Templates/Spark");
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

    SimplePool::Despawn(a);
    SimplePool::Despawn(b);
    SimplePool::Despawn(c);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(SimplePool::GetStackCount(spark), 3);

    // b is destroyed by someone else while queued.
    engine::Object::Destroy(b);
    Step();

    engine::Quat turned = engine::math::Euler(0, 90, 0);
    EXPECT_EQ(SimplePool::Spawn(spark, engine::Vec3(5, 0, 0), turned), a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform()->position(), engine::Vec3(5, 0, 0));
    EXPECT_EQ(SimplePool::Spawn(spark, engine::Vec3(0), engine::math::kIdentity), c);
    engine::GameObject* fresh = SimplePool::Spawn(spark);
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, c);
    EXPECT_EQ(SimplePool::GetStackCount(spark), 0);
    // Reused objects are enabled again (reset hooks of the pooled components run).
    EXPECT_EQ(a->GetComponent<Spark>()->enables, 2);
}

TEST_F(SimplePoolTest, ReturningTwiceQueuesOnce) {
    engine::GameObject* a = SimplePool::Spawn(spark);
    SimplePool::Despawn(a);
    SimplePool::Despawn(a);
    EXPECT_EQ(SimplePool::GetStackCount(spark), 1);
    EXPECT_EQ(SimplePool::Spawn(spark), a);
    engine::GameObject* second = SimplePool::Spawn(spark);
    EXPECT_NE(second, a);
}

TEST_F(SimplePoolTest, ObjectHandedOutInactiveAndReturnedUnusedIsNotLost) {
    engine::GameObject* a = SimplePool::Spawn(spark, false);
    EXPECT_FALSE(a->activeSelf());
    SimplePool::Despawn(a);
    EXPECT_EQ(SimplePool::GetStackCount(spark), 1);
    EXPECT_EQ(SimplePool::Spawn(spark), a);
    EXPECT_TRUE(a->activeSelf());
}

TEST_F(SimplePoolTest, ReturningAnObjectNoPoolMadeDestroysIt) {
    engine::Ref<engine::GameObject> stray = engine::GameObject::Create("Stray");
    SimplePool::Despawn(stray.get());
    SimplePool::Despawn(static_cast<engine::GameObject*>(nullptr));
    Step();
    EXPECT_EQ(stray.get(), nullptr);
}

TEST_F(SimplePoolTest, ComponentTemplatesPoolByTheirObject) {
    Spark* templateSpark = spark->GetComponent<Spark>();
    Spark* s = SimplePool::Spawn(templateSpark, engine::Vec3(0, 2, 0), engine::math::kIdentity);
    ASSERT_NE(s, nullptr);
    SimplePool::Despawn(s);
    EXPECT_EQ(SimplePool::GetStackCount(spark), 1);
    EXPECT_EQ(SimplePool::Spawn(templateSpark), s);
}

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

    engine::Ref<engine::GameObject> queued = made[0];
    SimplePool::ClearAllPoolType(spark);
    Step();
    EXPECT_EQ(queued.get(), nullptr);
    EXPECT_EQ(SimplePool::GetStackCount(spark), 0);
    SimplePool::ClearAllPoolType(spark);
    EXPECT_THAT(log.lines(), Contains(Logged(engine::LogLevel::Info, "not ct,eturn")));
}

}  // namespace
