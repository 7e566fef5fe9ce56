// The rooms as sight sees them and the openings between them, and how a scene carries them.
#include <gtest/gtest.h>

#include "tools/levels/Generator.h"
#include "tools/levels/Layout.h"
#include "tools/levels/PlanParser.h"
#include "tools/levels/SightRooms.h"
#include "tools/levels/Vocabulary.h"

namespace levelgen {
namespace {

// Two rooms on either side of a doorway at (4, 2).
const char* kTwoRooms = R"({}
storey 0
#########
#P..#...#
#...D...#
#EE##XX##
#EE##XX##
#########
)";

// The same with the doorway walled up.
const char* kSealed = R"({}
storey 0
#########
#P..#...#
#...#...#
#EE##XX##
#EE##XX##
#########
)";

// The first room is open to the sky.
const char* kYard = R"({"rooms": [{"name": "Yard", "cell": [1, 1], "roof": false}]}
storey 0
#########
#P..#...#
#...D...#
#EE##XX##
#EE##XX##
#########
)";

// The east wall of the first row is missing: the room runs out of the building.
const char* kOpenSide = R"({}
storey 0
#########
#P......
#.......#
#EE##XX##
#EE##XX##
#########
)";

// Stairs rising north from storey 0; over them storey 1 is open, and so is the sky above it.
const char* kStairs = R"({}
storey 0
#########
#.......#
#.^^^...#
#.^^^...#
#.^^^...#
#.^^^...#
#.^^^...#
#P......#
#EE##...#
#EE##...#
#########
storey 1
#########
#.......#
#.   ...#
#.   ...#
#.   ...#
#.   ...#
#.   ...#
#.......#
#XX#....#
#XX#....#
#########
)";

struct Expected {
    std::string kind;
    CellAt low, high;  // a cell of the room on each side
};

TEST(SightRooms, RoomsAreKeptApartByWallsAndJoinedByOpenings) {
    struct Case {
        const char* name;
        const char* plan;
        std::vector<std::pair<CellAt, CellAt>> apart;  // cells of different rooms (neither outside)
        std::vector<CellAt> outside;                   // cells that belong to the outside
        std::vector<Expected> openings;                // all of them
    };
    const Case cases[] = {
        {"two rooms and a door", kTwoRooms, {{{0, 1, 1}, {0, 6, 1}}}, {}, {{"door", {0, 3, 2}, {0, 5, 2}}}},
        {"a room behind a wall with no opening", kSealed, {{{0, 1, 1}, {0, 6, 1}}}, {}, {}},
        {"a room open to the sky is the outside", kYard, {}, {{0, 1, 1}}, {{"door", {0, 3, 2}, {0, 5, 2}}}},
        {"a room open to the outside is the outside", kOpenSide, {}, {{0, 1, 1}, {0, 7, 2}}, {}},
        {"two storeys joined by stairs",
         kStairs,
         {{{0, 1, 1}, {1, 1, 1}}},
         {},
         {{"floor", {0, 3, 3}, {1, 3, 3}}, {"sky", {1, 3, 3}, {1, 3, 3}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plan plan = ParsePlan(c.plan, "levels/Test.level");
        Layout layout = Analyse(plan);
        SightRooms sight = FindSightRooms(layout);
        auto room = [&](const CellAt& at) {
            return sight
                .roomOf[static_cast<size_t>(at.storey)][static_cast<size_t>(at.row * layout.width + at.col)];
        };
        ASSERT_FALSE(sight.rooms.empty());
        EXPECT_EQ(sight.rooms[0].name, "Outside");
        for (const auto& [a, b] : c.apart) {
            EXPECT_GT(room(a), 0);
            EXPECT_GT(room(b), 0);
            EXPECT_NE(room(a), room(b));
        }
        for (const CellAt& at : c.outside)
            EXPECT_EQ(room(at), 0) << at.col << "," << at.row;
        // Walls and doorways are in no room.
        EXPECT_EQ(room({0, 0, 0}), -1);
        ASSERT_EQ(sight.openings.size(), c.openings.size());
        for (size_t i = 0; i < c.openings.size(); ++i) {
            const SightOpening& o = sight.openings[i];
            const Expected& e = c.openings[i];
            EXPECT_EQ(o.kind, e.kind);
            EXPECT_EQ(o.low, room(e.low));
            EXPECT_EQ(o.high, e.kind == "sky" ? 0 : room(e.high));
        }
        // Every cell of a room lies in exactly one of its rectangles.
        for (size_t r = 0; r < sight.rooms.size(); ++r)
            for (const StoreyRect& sr : sight.rooms[r].cells)
                for (int y = sr.cells.r0; y <= sr.cells.r1; ++y)
                    for (int x = sr.cells.c0; x <= sr.cells.c1; ++x)
                        EXPECT_EQ(room({sr.storey, x, y}), static_cast<int>(r));
    }
}

TEST(SightRooms, TheSceneCarriesThemInWorldBoxes) {
    Json scene = GenerateScene(ParsePlan(kTwoRooms, "levels/Test.level"));
    const Json* graph = nullptr;
    for (const Json& o : scene["objects"])
        if (o.contains("components"))
            for (const Json& c : o["components"])
                if (c["type"] == vocab::kRoomGraph) {
                    ASSERT_EQ(graph, nullptr) << "one graph";
                    graph = &c;
                }
    ASSERT_NE(graph, nullptr);
    // 9 x 6 cells round the origin: column c spans x = c - 4.5 .. c - 3.5, row r z = 3 - r .. 2 - r;
    // the storey from under its 0.2 m slab to the top of its 3 m.
    EXPECT_EQ((*graph)["bounds"]["min"], Json::array({-4.5, -0.2, -3}));
    EXPECT_EQ((*graph)["bounds"]["max"], Json::array({4.5, 3, 3}));
    ASSERT_EQ((*graph)["rooms"].size(), 3u);
    EXPECT_TRUE((*graph)["rooms"][0]["outside"].get<bool>());
    ASSERT_EQ((*graph)["openings"].size(), 1u);
    const Json& door = (*graph)["openings"][0];
    EXPECT_EQ(door["kind"], "door");
    EXPECT_EQ(door["axis"], 0) << "passed along x";
    EXPECT_EQ(door["box"]["min"], Json::array({-0.5, 0, 0}));
    EXPECT_EQ(door["box"]["max"], Json::array({0.5, 2.2, 1}));
    // The west room's box ends where the doorway begins.
    const int west = door["rooms"][0].get<int>();
    bool touches = false;
    for (const Json& b : (*graph)["rooms"][static_cast<size_t>(west)]["boxes"])
        touches = touches || b["max"][0].get<double>() == -0.5;
    EXPECT_TRUE(touches);
}

}  // namespace
}  // namespace levelgen
