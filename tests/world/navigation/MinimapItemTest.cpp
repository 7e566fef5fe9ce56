// An item marker in a real match: the arrow bobbing round the player while the item is far on
// early levels, the light otherwise.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/world/navigation/NavigationMatchSupport.h"

namespace {

// Each table row gets a fresh match in which one marker is moved a set distance from the player;
// after a single step the test reads which of the marker's two objects is active. Where the arrow
// is expected, its place is compared with a circle computed from the same frame's time.
class MinimapItemMatchTest : public navigationmatch::NavigationMatchTest {};

TEST_F(MinimapItemMatchTest, AnItemMarkerShowsItsArrowFarAwayOnEarlyLevelsAndItsLightOtherwise) {
    struct Case {
        const char* name;
        int displayLevel;
        float distance;
        bool bigRadar;
        bool arrow;
    };
    const Case cases[] = {
        {"20 m at level 3", 3, 20, false, true},
        {"exactly 16 m", 3, 16, false, false},
        {"10 m", 3, 10, false, false},
        {"20 m at level 4", 4, 20, false, false},
        {"20 m with the big radar open", 3, 20, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest calls these once per test, not per row, so the loop calls them itself to
        // rebuild the match.
        TearDown();
        SetUp();
        Start(c.displayLevel);
        if (HasFatalFailure()) return;
        auto items = engine::FindObjectsOfType<MinimapItem>(false);
        ASSERT_FALSE(items.empty()) << "quest objects and elevators carry markers";
        MinimapItem* item = items.front();
        ASSERT_TRUE(item->arrow && item->lightObj);
        for (MinimapItem* other : items)
            if (other != item) other->gameObject()->SetActive(false);
        if (c.bigRadar) EventBroker::Instance()->EmitOpenBigRadar();
        const engine::Vec3 p = player->transform()->position();
        // 0.6 and 0.8 form a unit vector, so 20 m becomes (12, 16) on the ground. The 3 m of
        // height must not count: with it the 16 m row would be about 16.3 m away.
        item->transform()->setPosition(p + engine::Vec3(0.6f * c.distance, 3, 0.8f * c.distance));
        Step();
        EXPECT_EQ(item->arrow->activeSelf(), c.arrow);
        EXPECT_EQ(item->lightObj->activeSelf(), !c.arrow);
        if (!c.arrow) continue;
        const engine::Vec3 from = player->transform()->position();
        engine::Vec3 v = item->arrow->transform()->position() - from;
        // The radius swings between 15.3 and 16.7 m, so it has to be worked out before another
        // step moves the time on.
        const float reach = 16 + 0.7f * std::sin(8 * engine::Time::time());
        EXPECT_NEAR(std::hypot(v.x, v.z), reach, 0.01f) << "bobbing round a 16 m circle";
        EXPECT_NEAR(v.x / reach, 0.6f, 0.01f) << "towards the item";
        EXPECT_NEAR(v.z / reach, 0.8f, 0.01f);
    }
}

}  // namespace
