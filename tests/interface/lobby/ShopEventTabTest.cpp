// Where the event shop's arrows move its strip.
#include <gtest/gtest.h>

#include "interface/lobby/ShopEventTab.h"

namespace {

TEST(ShopEventTabTest, ArrowsMoveByOneItemSnappedToItemPositions) {
    struct Case {
        int items;
        float value;
        bool right;
        float target;
    };
    const Case cases[] = {
        // Five items: two positions past the first view.
        {5, 0.f, true, 0.5f},
        {5, 0.5f, true, 1.f},
        {5, 1.f, true, 1.f},
        {5, 1.f, false, 0.5f},
        {5, 0.5f, false, 0.f},
        {5, 0.f, false, 0.f},
        {5, 0.3f, true, 0.5f},
        {5, 0.7f, false, 0.f},
        // Six items: thirds.
        {6, 0.f, true, 1.f / 3},
        {6, 2.f / 3, true, 1.f},
        // Three items or fewer never scroll.
        {3, 0.f, true, 0.f},
        {2, 0.5f, false, 0.f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ShopEventTab::ArrowTarget(c.value, c.items, c.right), c.target)
            << c.items << " items at " << c.value << (c.right ? " right" : " left");
}

}  // namespace
