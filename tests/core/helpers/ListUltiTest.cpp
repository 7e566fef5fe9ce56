/*
 * Checks random picks and shuffles by properties that hold for any draw: size, membership and
 * order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/helpers/ListUlti.h"
#include "engine/base/Random.h"

namespace {

TEST(ListUlti, RandomSubsetKeepsTheSurvivorsInOrder) {
    engine::Random::Seed(3);
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    for (int amount : {0, 1, 3, 7}) {
        std::vector<int> picked = ListUlti::GetRandom(list, amount);
        EXPECT_EQ(picked.size(), static_cast<size_t>(amount));
        // The source list is ascending, so a sorted result means that the picked elements kept
        // their relative order.
        EXPECT_TRUE(std::is_sorted(picked.begin(), picked.end()));
        for (int v : picked)
            EXPECT_TRUE(std::find(list.begin(), list.end(), v) != list.end());
    }
    // Asking for the whole list or more returns it unchanged, and a negative amount gives an empty
    // list.
    EXPECT_EQ(ListUlti::GetRandom(list, 8), list);
    EXPECT_EQ(ListUlti::GetRandom(list, 20), list);
    EXPECT_TRUE(ListUlti::GetRandom(list, -2).empty());
}

TEST(ListUlti, ShuffleKeepsEveryElementAndOneElementDraws) {
    engine::Random::Seed(4);
    std::vector<int> deck{1, 2, 3, 4, 5, 6, 7, 8, 9};
    ListUlti::Shuffle(deck);
    // Sorting a copy and comparing it with the full range shows that no element was lost or
    // doubled, whatever order the shuffle produced.
    std::vector<int> sorted = deck;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    std::vector<int> one{42};
    EXPECT_EQ(ListUlti::GetRandom(one), 42);
    EXPECT_EQ(ListUlti::GetRandom(std::vector<int>{}), 0);  // empty: a default value, logged
}

}  // namespace
