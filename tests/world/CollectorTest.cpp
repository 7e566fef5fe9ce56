// The resource store's stacks and totals, the value keys of resources and definitions, and
// the pick-up pool, on a stepped clock.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "engine/time/Time.h"
#include "tests/support/WorldTest.h"
#include "world/Collectible.h"
#include "world/CollectibleContainer.h"
#include "world/CollectibleParameter.h"
#include "world/Collector.h"

namespace {

using testsupport::WorldTest;
// Tests the store that stacks timed resources, the value equality behind its keys, and the pool
// that hands pick-ups out again. Resources are written as type, amount, effective time and stack
// limit; a time of -1 does not run out and a limit of 0 means no limit. The store's tests step the
// clock between adds, because totals and refusals depend on when an effect ends.
constexpr auto Speed = CollectibleType::Speed;

class CollectorTest : public WorldTest {
  protected:
    // The fixture is built anew for each test, so this store starts empty. A null argument is
    // enough for stacks and totals.
    Collector collector{nullptr};
};

TEST_F(CollectorTest, AFullStackKeepsOrReplacesItsTopByWhenEachEnds) {
    struct Case {
        const char* name;
        float heldTime;   // effectiveTime of the held top
        float waitAfter;  // seconds before the second add
        float newTime;    // effectiveTime of the new one
        bool added;
        float total;  // Speed total right after
    };
    // A full stack of one compares end times. Held until 10 s, the top refuses a new effect ending
    // at 5 s; held until 5 s, it yields to one ending at 10 s. A time of -1 is not treated like
    // infinity here: infinity replaces a timed top, -1 is refused.
    const Case cases[] = {
        {"permanent top refuses", -1, 0, 10, false, 1},
        {"longer-lasting top refuses", 10, 0, 5, false, 1},
        {"sooner-ending top is replaced", 5, 0, 10, true, 1},
        {"infinite new replaces a timed top", 5, 1, std::numeric_limits<float>::infinity(), true, 1},
        {"permanent new never replaces a timed top", 5, 0, -1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collector store(nullptr);
        ASSERT_TRUE(store.AddResource(CollectibleResource(Speed, 1, c.heldTime, 1)));
        StepSeconds(c.waitAfter);
        EXPECT_EQ(store.AddResource(CollectibleResource(Speed, 1, c.newTime, 1)), c.added);
        // The total stays 1 in every row, since an accepted effect takes the top's place and does
        // not add to it.
        EXPECT_EQ(store.GetResource(Speed), c.total);
        EXPECT_EQ(store.GetProcessors(CollectibleResource(Speed, 1, 0, 1)).size(), 1u);
    }
}

TEST_F(CollectorTest, AnExpiredFullTopIsPoppedByTheRefusalAndTheNextAddTakes) {
    CollectibleResource timed(Speed, 3, 1, 1);
    ASSERT_TRUE(collector.AddResource(timed));
    StepSeconds(1.5);
    // The effect ended at 1 s and it is now 1.5 s. The add that finds it expired still returns
    // false and only clears the place, so a caller has to add again.
    EXPECT_FALSE(collector.AddResource(timed));
    EXPECT_TRUE(collector.GetProcessors(timed).empty());
    EXPECT_TRUE(collector.AddResource(timed));
    EXPECT_EQ(collector.GetResource(Speed), 3.f);
}

TEST_F(CollectorTest, UnlimitedStacksAddUpAndExpiredEffectsNeverCount) {
    // Two 5 s effects taken 4 s apart: from 5 s on only the newer counts.
    CollectibleResource boost(Speed, 2, 5, 0);
    ASSERT_TRUE(collector.AddResource(boost));
    StepSeconds(4);
    ASSERT_TRUE(collector.AddResource(boost));
    EXPECT_EQ(collector.GetResource(Speed), 4.f);
    // The first effect runs from 0 to 5 s and the second from 4 to 9 s. At 5.5 s only the second's
    // 2 is left, and at 9.5 s nothing.
    StepSeconds(1.5);
    EXPECT_EQ(collector.GetResource(Speed), 2.f);
    StepSeconds(4);
    EXPECT_EQ(collector.GetResource(Speed), 0.f);

    // Resources differing only in duration share one stack; other kinds do not count.
    Collector store(nullptr);
    store.AddResource(CollectibleResource(Speed, 1, -1, 0));
    store.AddResource(CollectibleResource(Speed, 1, 30, 0));
    store.AddResource(CollectibleResource(CollectibleType::Gold, 7, -1, 0));
    // The lookup uses a duration that was never added, so it finds the stack by the other fields.
    EXPECT_EQ(store.GetProcessors(CollectibleResource(Speed, 1, 99, 0)).size(), 2u);
    EXPECT_EQ(store.GetResource(Speed), 2.f);
    EXPECT_EQ(store.GetResource(CollectibleType::Invisible), 0.f);
}

TEST_F(CollectorTest, RemovingAndResetting) {
    CollectibleResource a(Speed, 1, -1, 0), b(Speed, 2, -1, 0), gold(CollectibleType::Gold, 1, -1, 0);
    EXPECT_FALSE(collector.RemoveResource(a));
    collector.AddResource(a);
    collector.AddResource(b);
    collector.AddResource(gold);
    EXPECT_TRUE(collector.RemoveResource(a));
    // Only the 1 is gone although the 2 was added later, so removal goes by the resource's value
    // and not by the last add.
    EXPECT_EQ(collector.GetResource(Speed), 2.f);
    // True here means that a stack for the resource exists, not that something was taken from it.
    EXPECT_TRUE(collector.RemoveResource(a));  // its empty stack stays
    EXPECT_TRUE(collector.RemoveResource(Speed));
    EXPECT_EQ(collector.GetResource(Speed), 0.f);
    EXPECT_EQ(collector.GetResource(CollectibleType::Gold), 1.f);
    collector.Reset();
    EXPECT_EQ(collector.GetResource(CollectibleType::Gold), 0.f);
    // Reset drops the stacks themselves, so removal reports false again, unlike for an emptied
    // stack.
    EXPECT_FALSE(collector.RemoveResource(gold));
}

TEST_F(CollectorTest, ResourceAndDefinitionKeysAreByValue) {
    CollectibleResource r(Speed, 1.5f, 4, 2);
    EXPECT_EQ(r, CollectibleResource(Speed, 1.5f, -1, 2));
    // Equal resources must hash alike, so the hash has to leave out the effective time just as the
    // comparison does.
    EXPECT_EQ(r.Hash(), CollectibleResource(Speed, 1.5f, -1, 2).Hash());
    EXPECT_NE(r, CollectibleResource(Speed, 1.5f, 4, 3));
    EXPECT_NE(r, CollectibleResource(CollectibleType::Gold, 1.5f, 4, 2));
    // The text lists the fields twice, under two sets of names, and prints the type as its number.
    EXPECT_EQ(
        r.ToString(),
        "collectibleType: 1, amount: 1.5, effectiveTime: 4, maxStack: 2, CollectibleType: 1, Amount: 1.5, "
        "TimeEffective: 4, MaxStack: 2");

    CollectibleParameter a, b;
    a.containedResourses = {r, CollectibleResource(CollectibleType::Key, 1, -1, 0)};
    b.containedResourses = a.containedResourses;
    b.isOnlyPlayer = true;  // not compared
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_EQ(a.Hash(), b.Hash());
    // The key is the second resource, so the check has to look beyond the first.
    EXPECT_TRUE(a.IsKeyCollectible());
    EXPECT_FALSE(a.IsLetterCollectible());
    b.respawnTime = 6;
    EXPECT_FALSE(a.Equals(&b));
    // The respawn time is made equal again, so that the order alone can cause the next difference.
    b.respawnTime = a.respawnTime;
    std::swap(b.containedResourses[0], b.containedResourses[1]);  // order counts
    EXPECT_FALSE(a.Equals(&b));
    EXPECT_FALSE(a.Equals(nullptr));
}

TEST_F(CollectorTest, ThePoolKeepsAReturnedPickUpOnceAndNamesAMissingTemplate) {
    CollectibleContainer pool;
    CollectibleParameter coin;
    coin.containedResourses = {CollectibleResource(CollectibleType::Gold, 1, -1, 0)};
    auto* object = engine::GameObject::Create("Coin");
    auto* pickUp = object->AddComponent<Collectible>();
    pickUp->parameter = &coin;
    pool.ReturnCollectible(pickUp);
    // Returning the same pick-up twice must not store it twice, or two later requests would share
    // one object.
    pool.ReturnCollectible(pickUp);
    EXPECT_FALSE(object->activeSelf());
    // A separate parameter with equal contents finds the pick-up, so the pool goes by value and
    // not by address.
    CollectibleParameter sameValue;
    sameValue.containedResourses = coin.containedResourses;
    EXPECT_EQ(pool.AvailableCount(&sameValue), 1);
    EXPECT_EQ(pool.GetCollectible(&sameValue, true), pickUp);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(pool.AvailableCount(&coin), 0);

    // No template for it (and no game manager to hold any).
    try {
        pool.GetCollectible(&coin, true);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        // Searching backwards from position 0 can match only at the very start, so the rest of the
        // message is free to vary.
        EXPECT_EQ(std::string(e.what()).rfind("Collectible prefab not found! ", 0), 0u);
    }
}

}  // namespace
