// What the grid means: merged rectangles, rooms and doors, stairs, and walking the level.
#include <gtest/gtest.h>

#include <random>

#include "tools/levels/Layout.h"
#include "tools/levels/PlanParser.h"
#include "tools/levels/Reachability.h"
#include "tools/levels/RectMerge.h"

namespace levelgen {
namespace {

TEST(RectMerge, CoversEverySetCellExactlyOnceWithFewRectangles) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        size_t rects;
    };
    const Case cases[] = {
        {"solid block", {"####", "####", "####"}, 1},
        {"ring", {"#####", "#...#", "#####"}, 4},
        {"ell", {"#...", "#...", "####"}, 2},
        {"long run", {"############################"}, 1},
        {"empty", {"....", "...."}, 0},
    };
    for (const Case& c : cases) {
        int w = static_cast<int>(c.rows[0].size()), h = static_cast<int>(c.rows.size());
        std::vector<bool> mask(static_cast<size_t>(w * h));
        for (int r = 0; r < h; ++r)
            for (int x = 0; x < w; ++x)
                mask[static_cast<size_t>(r * w + x)] =
                    c.rows[static_cast<size_t>(r)][static_cast<size_t>(x)] == '#';
        std::vector<Rect> rects = MergeRects(mask, w, h);
        EXPECT_EQ(rects.size(), c.rects) << c.name;
    }
    // Random masks: the cover is exact (no cell twice, no unset cell, none missed).
    std::mt19937 rng(7);
    for (int trial = 0; trial < 200; ++trial) {
        int w = 1 + static_cast<int>(rng() % 20), h = 1 + static_cast<int>(rng() % 20);
        std::vector<bool> mask(static_cast<size_t>(w * h));
        for (size_t i = 0; i < mask.size(); ++i)
            mask[i] = rng() % 3 != 0;
        std::vector<int> covered(mask.size(), 0);
        for (const Rect& r : MergeRects(mask, w, h)) {
            ASSERT_TRUE(r.c0 <= r.c1 && r.r0 <= r.r1 && r.c0 >= 0 && r.r0 >= 0 && r.c1 < w && r.r1 < h);
            for (int y = r.r0; y <= r.r1; ++y)
                for (int x = r.c0; x <= r.c1; ++x)
                    ++covered[static_cast<size_t>(y * w + x)];
        }
        for (size_t i = 0; i < mask.size(); ++i)
            ASSERT_EQ(covered[i], mask[i] ? 1 : 0) << "trial " << trial;
    }
}

// Three rooms: a hall with the start, an office behind a double door, a store behind a single
// door on the far side of the office.
const char* kRooms = R"({ "rooms": [{"name": "Office", "cell": [8, 1]}, {"name": "Hall", "cell": [1, 1]}] }
storey 0
##############
#P...D.....S.#
#....D.......#
#EE#.##XX#.#D#
#EE#.##XX#.#.#
##############
)";

TEST(Layout, RoomsAreOpenAreasAndDoorsJoinTheRoomsOnTheirSides) {
    Plan plan = ParsePlan(kRooms, "rooms.level");
    Layout L = Analyse(plan);
    // Named rooms first, in header order, then the rest in reading order.
    ASSERT_EQ(L.rooms.size(), 3u);
    EXPECT_EQ(L.rooms[0].name, "Office");
    EXPECT_EQ(L.rooms[1].name, "Hall");
    EXPECT_EQ(L.RoomAt({0, 1, 1}), 1);
    EXPECT_EQ(L.RoomAt({0, 12, 1}), 0);
    EXPECT_EQ(L.RoomAt({0, 12, 4}), 2);
    EXPECT_EQ(L.RoomAt({0, 5, 1}), -1);  // a doorway belongs to no room
    ASSERT_EQ(L.doors.size(), 2u);
    const Door& dbl = L.doors[0];
    EXPECT_FALSE(dbl.alongRow);  // in a north-south wall: people pass east-west
    EXPECT_EQ(dbl.kind, "double");
    EXPECT_EQ(dbl.rooms, (std::vector<int>{1, 0}));
    const Door& single = L.doors[1];
    EXPECT_EQ(single.kind, "single");
    EXPECT_EQ(single.rooms, (std::vector<int>{0, 2}));
    // The EXIT elevator opens north onto the office, the ENTRY one north onto the hall.
    ASSERT_EQ(L.elevators.size(), 2u);
    EXPECT_EQ(L.elevators[0].open, Dir::North);
    EXPECT_EQ(L.elevators[0].room, 1);
    EXPECT_EQ(L.elevators[1].room, 0);
    // A spawn point behind a door waits for its room; one in the start area spawns at once.
    ASSERT_EQ(L.spawns.size(), 1u);
    EXPECT_EQ(L.spawns[0].kind, "room");
    EXPECT_EQ(L.spawns[0].room, 0);
}

// Two storeys joined by a flight rising north; a pocket on the upper storey reached only past a
// wall, and an upper room reached only by the stairs.
const char* kStoreys = R"({}
storey 0
#########
#.......#
#.^^^...#
#.^^^...#
#.^^^...#
#.^^^...#
#.^^^...#
#P.S....#
#EE##...#
#EE##...#
#########
storey 1
#########
#S.....M#
#.   ...#
#.   ...#
#.   ...#
#.   ###
#.   #S#
#....###
#XX#....#
#XX#....#
#########
)";

TEST(Reachability, WalksThroughDoorsAndUpAndDownStairsButNotThroughWallsOrOffAFlightsSide) {
    Plan plan = ParsePlan(kStoreys, "storeys.level");
    Layout L = Analyse(plan);
    ASSERT_EQ(L.flights.size(), 1u);
    std::set<CellAt> r = ReachableFrom(L, L.humanStarts.front());
    EXPECT_TRUE(r.count({1, 7, 1}));   // the monster start upstairs, via the flight
    EXPECT_TRUE(r.count({1, 1, 1}));   // the spawn point just past the top of the flight
    EXPECT_TRUE(r.count({1, 2, 7}));   // in front of the EXIT elevator upstairs
    EXPECT_FALSE(r.count({1, 6, 6}));  // walled in
    EXPECT_FALSE(r.count({1, 3, 3}));  // void over the stairs
    // Down again: from the landing onto the top of the flight.
    std::set<CellAt> down = ReachableFrom(L, {1, 3, 1});
    EXPECT_TRUE(down.count({0, 1, 7}));
    // A flight is left only at its ends: from its side cells nobody steps onto the flight's top.
    for (const CellAt& c : L.Steps({0, 2, 2}, true))
        EXPECT_FALSE(c == (CellAt{0, 1, 2}));
    for (const CellAt& c : L.Steps({0, 1, 3}, true))
        EXPECT_FALSE(c == (CellAt{0, 2, 3}));
    std::vector<Unreached> missing = FindUnreachable(L);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].what, "bot spawn point");
    EXPECT_EQ(missing[0].cell, (CellAt{1, 6, 6}));
}

TEST(Reachability, ElevatorsCountAsReachedFromTheFloorInFrontOfTheirDoors) {
    // The EXIT elevator's doors face a sealed room.
    const char* text = R"({}
storey 0
##########
#P.......#
#EE#######
#EE##XX#.#
####.XX#.#
####....##
##########
)";
    Plan plan = ParsePlan(text, "sealed.level");
    Layout L = Analyse(plan);
    std::vector<Unreached> missing = FindUnreachable(L);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].what, "EXIT elevator");
}

}  // namespace
}  // namespace levelgen

namespace levelgen {
namespace {

TEST(Layout, HidingSpotsOpenTowardTheFloorWithTheirBacksToAWall) {
    const char* text = R"({}
storey 0
#########
#P......#
#H..B..H#
#.......#
#EE###XX#
#EE###XX#
#########
)";
    Plan plan = ParsePlan(text, "hide.level");
    Layout L = Analyse(plan);
    ASSERT_EQ(L.hidingSpots.size(), 3u);
    // Floor on three sides: the back goes to the wall.
    EXPECT_EQ(L.hidingSpots[0].facing, Dir::East);
    EXPECT_FALSE(L.hidingSpots[0].toyBox);
    EXPECT_TRUE(L.hidingSpots[1].toyBox);
    EXPECT_EQ(L.hidingSpots[2].facing, Dir::West);
}

}  // namespace
}  // namespace levelgen
