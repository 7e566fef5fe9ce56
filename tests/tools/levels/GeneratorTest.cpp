// Generated scenes: what they hold, where things are placed, and that a plan always gives
// the same scene.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "tools/levels/Generator.h"
#include "tools/levels/PlanParser.h"
#include "tools/levels/Vocabulary.h"

namespace levelgen {
namespace {

namespace v = vocab;

// Every node with the translation of its parents added (parents here are never rotated
// unless a test says so).
struct Node {
    // Points into the scene given to Flatten, so that scene has to outlive the node and must not
    // be changed while nodes are in use.
    const Json* json;
    // Position in the world, as the sum of the positions from the top-level object down.
    double x, y, z;
    // Null for a top-level object. Tests compare it by address with another node's json to find
    // the children of an object.
    const Json* parent;
};

// Lists each object before its children, in scene order, which the tests use when they index the
// result. Only positions are added: the rotation and scale of a parent are not applied to its
// children.
std::vector<Node> Flatten(const Json& scene) {
    std::vector<Node> out;
    std::function<void(const Json&, double, double, double, const Json*)> walk =
        [&](const Json& n, double x, double y, double z, const Json* parent) {
            const Json& p = n["position"];
            double wx = x + p[0].get<double>(), wy = y + p[1].get<double>(), wz = z + p[2].get<double>();
            out.push_back({&n, wx, wy, wz, parent});
            if (n.contains("children"))
                for (const Json& c : n["children"])
                    walk(c, wx, wy, wz, &n);
        };
    for (const Json& o : scene["objects"])
        walk(o, 0, 0, 0, nullptr);
    return out;
}
// With this, Flatten(Scene(text)) does not compile; keep the scene in a named variable first.
std::vector<Node> Flatten(const Json&& scene) = delete;  // the nodes point into the scene

// Gives the first component of that type, or null when there is none. Callers that dereference the
// result at once rely on having picked the node by the same type, or on a test failing otherwise.
const Json* ComponentOf(const Json& node, std::string_view type) {
    if (!node.contains("components")) return nullptr;
    for (const Json& c : node["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

// Keeps the order of nodes, so index 0 is the first match in the scene.
std::vector<Node> WithComponent(const std::vector<Node>& nodes, std::string_view type) {
    std::vector<Node> out;
    for (const Node& n : nodes)
        if (ComponentOf(*n.json, type)) out.push_back(n);
    return out;
}

// Runs the parser and the generator in memory, without a plan file on disk.
Json Scene(const std::string& text) {
    return GenerateScene(ParsePlan(text, "levels/Test.level"));
}

// 13 x 9 cells, centred on the origin: cell (c, r) has its centre at x = c - 6, z = 4 - r.
const char* kHouse = R"({
  "levelManager": {"levelTime": 80, "canAIAttack": false},
  "rooms": [{"name": "Hall", "cell": [1, 1], "floor": "#102030"}, {"name": "Den", "cell": [9, 5], "material": "Materials/Level/Carpet"}],
  "doors": [{"cell": [8, 3], "kind": "slide"}],
  "spawns": [{"cell": [11, 1], "kind": "trigger", "role": "Evil"}],
  "pickups": ["Data/Collectibles/Key", "Data/Collectibles/Gold"],
  "weapons": {"timeRespawn": 12, "roles": [{"role": "Sniper", "amount": 2}]},
  "questObjects": [{"kind": "computer", "cell": [3, 5]}]
}
storey 0
#############
#....$.....S#
#..........W#
###D###DD####
#P...H#..$..#
#..d.$#...S.#
#EE####XX#M.#
#EE####XX#..#
#############
)";

TEST(Generator, TheSamePlanGivesTheSameSceneAndAChangedPlanAnother) {
    std::string a = SceneText(Scene(kHouse));
    std::string b = SceneText(Scene(kHouse));
    EXPECT_EQ(a, b);
    std::string changed = kHouse;
    // Both strings are six characters long, so the row keeps its width and the only change is a
    // 'c' in cell (3, 1).
    changed.replace(changed.find("#....$"), 6, "#..c.$");
    EXPECT_NE(SceneText(Scene(changed)), a);
}

TEST(Generator, IdsAreUniqueAndEveryReferenceNamesTheRightThing) {
    Json scene = Scene(kHouse);
    // Objects and components draw from one range of ids, so each new id is looked up in both maps.
    std::map<int, const Json*> objects, components;
    for (const Node& n : Flatten(scene)) {
        int id = (*n.json)["id"].get<int>();
        ASSERT_FALSE(objects.count(id) || components.count(id)) << "id " << id << " twice";
        objects[id] = n.json;
        if (n.json->contains("components"))
            for (const Json& c : (*n.json)["components"]) {
                int cid = c["id"].get<int>();
                ASSERT_FALSE(objects.count(cid) || components.count(cid)) << "id " << cid << " twice";
                components[cid] = &c;
            }
    }
    auto objectNamed = [&](const Json& ref) {
        // at() throws for an id that is not in the map, so a reference to a component where an
        // object is meant fails the test too.
        return (*objects.at(ref.get<int>()))["name"].get<std::string>();
    };
    auto componentType = [&](const Json& ref) {
        return (*components.at(ref.get<int>()))["type"].get<std::string>();
    };

    std::vector<Node> nodes = Flatten(scene);
    std::vector<Node> managers = WithComponent(nodes, v::kLevelManager);
    ASSERT_EQ(managers.size(), 1u);
    const Json& m = *ComponentOf(*managers[0].json, v::kLevelManager);
    EXPECT_EQ(objectNamed(m[std::string(v::kLmMapCamera)]), "MapCamera");
    EXPECT_EQ(objectNamed(m[std::string(v::kLmRadarCamera)]), "RadarCamera");
    EXPECT_EQ(componentType(m[std::string(v::kLmCollectibleSpawnerManager)]), v::kCollectibleSpawnerManager);
    EXPECT_EQ(componentType(m[std::string(v::kLmWeaponPickerManager)]), v::kWeaponPickerManager);
    // The rules controller is expected to be of the first type in the rules table, so reordering
    // that table matters here.
    EXPECT_EQ(componentType(m[std::string(v::kLmRulesController)]), v::kRules[0]);
    EXPECT_EQ(componentType(m[std::string(v::kLmWorldApi)]), v::kWorldApi);

    // Spawn points name the spawner on their own object; the world lists the spawn points.
    std::vector<Node> spawners = WithComponent(nodes, v::kCharacterSpawner);
    // The plan has two 'S' cells, (11, 1) and (10, 5).
    ASSERT_EQ(spawners.size(), 2u);
    std::set<int> spawnObjects;
    for (const Node& s : spawners) {
        spawnObjects.insert((*s.json)["id"].get<int>());
        // A spawner's object holds one of three kinds of spawn point, tried in turn; finding none
        // of them is a failure.
        const Json* point = ComponentOf(*s.json, v::kSpawnOnTrigger);
        if (!point) point = ComponentOf(*s.json, v::kSpawnInRoom);
        if (!point) point = ComponentOf(*s.json, v::kSpawnAtStart);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ((*point)[std::string(v::kSpawnSpawner)],
                  (*ComponentOf(*s.json, v::kCharacterSpawner))["id"]);
    }
    // The world lists the ids of the objects that hold the spawn points, not the ids of the
    // components.
    const Json& world = *ComponentOf(*WithComponent(nodes, v::kWorldApi)[0].json, v::kWorldApi);
    std::set<int> listed;
    for (const Json& id : world[std::string(v::kWorldEnemySpawnPoints)])
        listed.insert(id.get<int>());
    EXPECT_EQ(listed, spawnObjects);
    EXPECT_EQ(world[std::string(v::kWorldEnemySpawnerCount)], 2);

    // Door and elevator handlers name leaves that are children of their own object.
    for (std::string_view handler : {v::kSlideDoor, v::kSingleDoor, v::kDoubleDoor}) {
        for (const Node& d : WithComponent(nodes, handler)) {
            const Json& h = *ComponentOf(*d.json, handler);
            std::set<int> children;
            for (const Json& c : (*d.json)["children"])
                children.insert(c["id"].get<int>());
            // Each field of a handler other than type and id is taken as a reference to a leaf. A
            // handler field that holds anything else would fail here and need an exception of its
            // own.
            for (auto it = h.begin(); it != h.end(); ++it) {
                if (it.key() == "type" || it.key() == "id") continue;
                EXPECT_TRUE(children.count(it.value().get<int>())) << handler << "." << it.key();
            }
        }
    }
    const Json& weapons =
        *ComponentOf(*WithComponent(nodes, v::kWeaponPickerManager)[0].json, v::kWeaponPickerManager);
    // The plan has a single 'W' cell and names no spawner kinds, so there is one spawner and it is
    // direct.
    ASSERT_EQ(weapons[std::string(v::kWeaponPickerSpawners)].size(), 1u);
    EXPECT_EQ(componentType(weapons[std::string(v::kWeaponPickerSpawners)][0]),
              v::kWeaponPickerDirectSpawner);
}

// The 'W' cells take the plan's spawner kinds in reading order; the rest are direct.
TEST(Generator, WeaponSpawnerCellsTakeThePlansKindsInReadingOrder) {
    std::string plan = kHouse;
    // 42 is the length of the text searched for, so the roles entry is replaced by itself with a
    // spawners list added. Changing the roles in kHouse means changing both the text and the count
    // here.
    plan.replace(plan.find("\"roles\": [{\"role\": \"Sniper\", \"amount\": 2}]"), 42,
                 "\"roles\": [{\"role\": \"Sniper\", \"amount\": 2}], \"spawners\": [{\"kind\": \"circle\", "
                 "\"radius\": 3}, {\"kind\": \"rectangle\", \"size\": [4, 6], \"maxAmount\": 2}]");
    // Adds 'W' cells at (2, 5) and (5, 5) to the one at (11, 2). Read row by row the order is (11,
    // 2), (2, 5), (5, 5), so they become circle, rectangle and direct.
    plan.replace(plan.find("#..d.$#"), 7, "#.Wd.W#");
    Json scene = Scene(plan);
    std::vector<Node> nodes = Flatten(scene);
    const Json& weapons =
        *ComponentOf(*WithComponent(nodes, v::kWeaponPickerManager)[0].json, v::kWeaponPickerManager);
    const Json& ids = weapons[std::string(v::kWeaponPickerSpawners)];
    ASSERT_EQ(ids.size(), 3u);
    // The manager refers to its spawners by component id, so this index is needed to reach them.
    std::map<int, const Json*> byId;
    for (const Node& n : nodes)
        if (n.json->contains("components"))
            for (const Json& c : (*n.json)["components"])
                byId[c["id"].get<int>()] = &c;
    const Json& circle = *byId.at(ids[0].get<int>());
    const Json& rectangle = *byId.at(ids[1].get<int>());
    const Json& direct = *byId.at(ids[2].get<int>());
    EXPECT_EQ(circle["type"], v::kWeaponPickerCircleSpawner);
    EXPECT_DOUBLE_EQ(circle[std::string(v::kWeaponPickerCircleRadius)].get<double>(), 3);
    // The plan gives the circle no maxAmount, so 10 is what the generator fills in.
    EXPECT_EQ(circle[std::string(v::kWeaponPickerMaxAmount)], 10);
    EXPECT_EQ(rectangle["type"], v::kWeaponPickerRectangleSpawner);
    // The plan's two numbers are the extents along x and z; a zero height goes between them.
    EXPECT_EQ(rectangle[std::string(v::kWeaponPickerRectangleSize)], Json::array({4.0, 0.0, 6.0}));
    EXPECT_EQ(rectangle[std::string(v::kWeaponPickerMaxAmount)], 2);
    EXPECT_EQ(direct["type"], v::kWeaponPickerDirectSpawner);
    EXPECT_EQ(direct[std::string(v::kWeaponPickerMaxAmount)], 1) << "a direct spawner has one spot";
}

TEST(Generator, ManagerHoldsThePlansValuesStartsAndTheMapSquare) {
    Json scene = Scene(kHouse);
    std::vector<Node> nodes = Flatten(scene);
    const Json& m = *ComponentOf(*WithComponent(nodes, v::kLevelManager)[0].json, v::kLevelManager);
    EXPECT_DOUBLE_EQ(m["levelTime"].get<double>(), 80);
    EXPECT_EQ(m["canAIAttack"], false);
    EXPECT_DOUBLE_EQ(m[std::string(v::kLmMapSize)].get<double>(), 48.62);
    const Json& starts = m[std::string(v::kLmCharacterPositions)];
    ASSERT_EQ(starts.size(), 2u);
    // Human start first (cell 1, 4), monster start last (cell 10, 6).
    EXPECT_EQ(starts[0][std::string(v::kCharacterPositionPosition)], Json::array({-5.0, 0.0, 0.0}));
    // By the cell formula above, x = 10 - 6 = 4 and z = 4 - 6 = -2.
    EXPECT_EQ(starts[1][std::string(v::kCharacterPositionPosition)], Json::array({4.0, 0.0, -2.0}));

    // Pick-ups take their parameters in reading order; the trigger spawn forces its role.
    std::vector<Node> pickups = WithComponent(nodes, v::kDirectSpawner);
    // One for each '$' in reading order: (5, 1), (9, 4) and (5, 5).
    ASSERT_EQ(pickups.size(), 3u);
    EXPECT_EQ((*ComponentOf(*pickups[0].json, v::kDirectSpawner))[std::string(v::kDirectSpawnerParameter)],
              "Data/Collectibles/Key");
    EXPECT_EQ((*ComponentOf(*pickups[1].json, v::kDirectSpawner))[std::string(v::kDirectSpawnerParameter)],
              "Data/Collectibles/Gold");
    EXPECT_EQ((*ComponentOf(*pickups[2].json, v::kDirectSpawner))[std::string(v::kDirectSpawnerParameter)],
              "Data/Collectibles/Gold");  // the last parameter serves the rest
    const Json& trigger = *ComponentOf(*WithComponent(nodes, v::kSpawnOnTrigger)[0].json, v::kSpawnOnTrigger);
    EXPECT_EQ(trigger[std::string(v::kSpawnForceRole)], true);
    // The plan writes the role by name, "Evil", and the scene stores its number.
    EXPECT_EQ(trigger[std::string(v::kSpawnRole)], 11);
    const Json& room = *ComponentOf(*WithComponent(nodes, v::kSpawnInRoom)[0].json, v::kSpawnInRoom);
    // The 'S' at (10, 5) has no entry in the plan's spawns list and still becomes a spawn of the
    // room it stands in.
    EXPECT_EQ(room[std::string(v::kSpawnRoomIndex)], 1);  // the Den

    // The fall-back plane is a trigger under the floor that spans the map.
    std::vector<Node> fall = WithComponent(nodes, v::kFallBackPlane);
    ASSERT_EQ(fall.size(), 1u);
    EXPECT_LT(fall[0].y, -1.0);
    const Json& box = *ComponentOf(*fall[0].json, v::kBoxCollider);
    EXPECT_EQ(box[std::string(v::kColliderIsTrigger)], true);
    // The plan is 13 cells wide and 9 deep, and the box has to reach past it on both axes so that
    // nothing falls by its edge.
    EXPECT_GT(box[std::string(v::kBoxColliderSize)][0].get<double>(), 13);
    EXPECT_GT(box[std::string(v::kBoxColliderSize)][2].get<double>(), 9);

    // The radar camera waits hidden; the map camera looks down at the middle of the map.
    for (const Node& n : nodes) {
        if ((*n.json)["name"] == "RadarCamera") {
            EXPECT_EQ((*n.json)["active"], false);
            EXPECT_EQ((*ComponentOf(*n.json, v::kCamera))[std::string(v::kCameraOrthographic)], true);
        }
        if ((*n.json)["name"] == "MapCamera") {
            double pitch = (*n.json)["rotation"][0].get<double>() * M_PI / 180;
            // Forward (0, 0, 1) pitched down: (0, -sin, cos). Follow it to the ground.
            double t = n.y / std::sin(pitch);
            // t is the distance along the view until the height is used up. A camera 30 up and
            // pitched 60 degrees has t = 30 / 0.866 = 34.6 and looks 17.3 ahead, so it would have
            // to stand near z = -17.3.
            EXPECT_NEAR(n.z + t * std::cos(pitch), 0.0, 0.5);
        }
    }
}

// Wall boxes and floor slabs seen from above, cell by cell.
std::vector<std::string> Footprint(const Json& scene, std::string_view layer, int w, int h, bool walkable) {
    // Each cell holds a digit that counts the boxes over its centre: '0' is bare, '1' is covered
    // once, and '2' shows an overlap.
    std::vector<std::string> grid(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '0'));
    for (const Node& n : Flatten(scene)) {
        const Json* nav = ComponentOf(*n.json, v::kNavGeometry);
        // The layer and the walkable flag together choose the boxes: walls are on the wall layer
        // and not walkable, floors on the default layer and walkable.
        if (!nav || (*n.json).value("layer", "") != layer ||
            (*nav)[std::string(v::kNavGeometryWalkable)] != walkable)
            continue;
        const Json& s = (*n.json)["scale"];
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) {
                // The centre of the cell when the grid is centred on the origin. With w = 13 and h
                // = 9, cell (7, 3) gives x = 7 - 6.5 + 0.5 = 1 and z = 4.5 - 3 - 0.5 = 1.
                double x = c - w / 2.0 + 0.5, z = h / 2.0 - r - 0.5;
                // Takes the scale as the full size of an unrotated box. Height is ignored, which
                // is why a lintel over a doorway counts as wall.
                if (std::abs(x - n.x) < s[0].get<double>() / 2 && std::abs(z - n.z) < s[2].get<double>() / 2)
                    ++grid[static_cast<size_t>(r)][static_cast<size_t>(c)];
            }
    }
    return grid;
}

TEST(Generator, WallsAreFewMergedBoxesThatCoverExactlyTheWallCells) {
    Json scene = Scene(kHouse);
    Plan plan = ParsePlan(kHouse, "levels/Test.level");
    std::vector<std::string> walls = Footprint(scene, v::kLayerWall, 13, 9, false);
    std::vector<std::string> floors = Footprint(scene, v::kLayerDefault, 13, 9, true);
    int wallCells = 0, wallBoxes = 0;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 13; ++c) {
            char cell = plan.storeys[0].At(c, r);
            bool wall = cell == '#';
            bool doorway = cell == 'D';
            bool cabin = cell == 'E' || cell == 'X';
            wallCells += wall;
            // Lintels stand over doorways; the elevator's own frame is not part of the walls.
            EXPECT_EQ(walls[static_cast<size_t>(r)][static_cast<size_t>(c)], wall || doorway ? '1' : '0')
                << "wall at " << c << "," << r;
            // Floor lies under each cell but walls and elevator cabins, doorways included. The
            // exact '1' also rules out slabs that overlap where two rooms meet.
            EXPECT_EQ(floors[static_cast<size_t>(r)][static_cast<size_t>(c)], wall || cabin ? '0' : '1')
                << "floor at " << c << "," << r;
        }
    for (const Node& n : Flatten(scene))
        if ((*n.json)["name"].get<std::string>().rfind("Wall ", 0) == 0) ++wallBoxes;
    // Asks for at least four wall cells to a box on average. This plan has 60 wall cells, so 15
    // boxes at most; one box per cell would fail by far.
    EXPECT_LE(wallBoxes * 4, wallCells);
    // Each room's floor wears the room's own colour and material.
    int hall = 0, den = 0;
    for (const Node& n : Flatten(scene)) {
        std::string name = (*n.json)["name"];
        const Json* r = ComponentOf(*n.json, v::kMeshRenderer);
        // Matched by prefix, since a room's floor may be made of several slabs; each of them is
        // checked.
        if (name.rfind("Floor Hall", 0) == 0) {
            ++hall;
            // #102030 is 16, 32 and 48 out of 255, that is 0.0627, 0.1255 and 0.1882, rounded to
            // three places. The Hall names no material and so gets the lit one.
            EXPECT_EQ((*r)[std::string(v::kMeshRendererColor)], Json::array({0.063, 0.125, 0.188, 1.0}));
            EXPECT_EQ((*r)[std::string(v::kMeshRendererMaterial)],
                      Json::array({std::string(v::kMaterialLit)}));
        }
        if (name.rfind("Floor Den", 0) == 0) {
            ++den;
            EXPECT_EQ((*r)[std::string(v::kMeshRendererMaterial)], Json::array({"Materials/Level/Carpet"}));
        }
    }
    // Without these two checks, a change in the floor names would let the loop pass without
    // testing a slab.
    EXPECT_GE(hall, 1);
    EXPECT_GE(den, 1);
}

TEST(Generator, DoorLeavesAreClosedWallsOnTheDoorLayerAndJoinTheirRooms) {
    Json scene = Scene(kHouse);
    std::vector<Node> nodes = Flatten(scene);
    std::vector<Node> doors;
    for (const Node& n : WithComponent(nodes, v::kDoor))
        if (ComponentOf(*n.json, v::kSlideDoor)) doors.push_back(n);  // the plan's override
    // The two adjacent 'D' cells in columns 7 and 8 make one door, and the one in column 3 makes
    // the other.
    ASSERT_EQ(WithComponent(nodes, v::kDoor).size(), 2u);
    ASSERT_EQ(doors.size(), 1u);
    const Json& d = *doors[0].json;
    EXPECT_EQ(d["layer"], v::kLayerDoor);
    // The door leads from the Hall, room 0, to the Den, room 1.
    EXPECT_EQ((*ComponentOf(d, v::kDoor))[std::string(v::kDoorConnectRoom)], Json::array({0, 1}));
    EXPECT_EQ((*ComponentOf(d, v::kDoor))[std::string(v::kDoorIsOpen)], false);
    // The doorway spans columns 7 and 8 of row 3: centre x = 1.5, z = 1, two metres wide.
    EXPECT_DOUBLE_EQ(doors[0].x, 1.5);
    EXPECT_DOUBLE_EQ(doors[0].z, 1.0);
    double width = 0;
    for (const Json& leaf : d["children"]) {
        EXPECT_EQ(leaf["layer"], v::kLayerDoor);
        ASSERT_NE(ComponentOf(leaf, v::kBoxCollider), nullptr);
        EXPECT_EQ((*ComponentOf(leaf, v::kNavGeometry))[std::string(v::kNavGeometryWalkable)], false);
        // Summed over the leaves, so the check holds for any number of them as long as together
        // they fill the doorway.
        width += leaf["scale"][0].get<double>();
    }
    EXPECT_DOUBLE_EQ(width, 2.0);
    // Elevators: one of each type, doors closed and locked.
    std::vector<Node> lifts = WithComponent(nodes, v::kElevator);
    ASSERT_EQ(lifts.size(), 2u);
    // Relies on scene order: the entry elevator comes before the exit.
    EXPECT_EQ((*ComponentOf(*lifts[0].json, v::kElevator))[std::string(v::kElevatorType)], v::kElevatorEntry);
    EXPECT_EQ((*ComponentOf(*lifts[1].json, v::kElevator))[std::string(v::kElevatorType)], v::kElevatorExit);
    EXPECT_EQ((*ComponentOf(*lifts[1].json, v::kElevator))[std::string(v::kElevatorCanOpen)], false);
    // The EXIT cabin (columns 7-8, rows 6-7) opens north: its doors stand on the cabin's north edge.
    EXPECT_DOUBLE_EQ(lifts[1].x, 1.5);
    // Row 6 has its centre at z = 4 - 6 = -2, and its north edge lies half a cell further, at
    // -1.5. In x the cabin's columns have centres 1 and 2, so the middle is 1.5.
    EXPECT_DOUBLE_EQ(lifts[1].z, -1.5);
}

// The walking surface of a flight runs from its foot at the storey's floor to its top at the
// next storey's floor, whichever way it rises.
TEST(Generator, StairsRiseFromTheFootToTheLandingInEveryDirection) {
    struct Case {
        char arrow;
        // The two storeys as rows of cells. The upper one is left blank over the flight, which is
        // the stairwell.
        std::vector<std::string> lower, upper;
        // For '^' the flight fills columns 2 to 4 and rows 2 to 6. The middle column gives x = 3 -
        // 4 = -1, the foot is the south edge of row 6 at 3.5 - 6 = -2.5, and the top is the north
        // edge of row 2 at 4.5 - 2 = 2.5.
        double footX, footZ, topX, topZ;  // the middle of the foot and top edges
    };
    // A 9 x 9 grid: cell (c, r) spans x in [c - 4.5, c - 3.5], z in [3.5 - r, 4.5 - r].
    const Case cases[] = {
        {'^',
         {"#########", "#.......#", "#.^^^...#", "#.^^^...#", "#.^^^...#", "#.^^^...#", "#.^^^...#",
          "#P...#EE#", "#####.EE#"},
         {"#########", "#.......#", "#.   ...#", "#.   ...#", "#.   ...#", "#.   ...#", "#.   ...#",
          "#....#XX#", "#####.XX#"},
         -1.0,
         -2.5,
         -1.0,
         2.5},
        {'v',
         {"#########", "#P......#", "#.vvv...#", "#.vvv...#", "#.vvv...#", "#.vvv...#", "#.vvv...#",
          "#....#EE#", "#####.EE#"},
         {"#########", "#.......#", "#.   ...#", "#.   ...#", "#.   ...#", "#.   ...#", "#.   ...#",
          "#....#XX#", "#####.XX#"},
         -1.0,
         2.5,
         -1.0,
         -2.5},
        {'>',
         {"#########", "#P......#", "#.>>>>>.#", "#.>>>>>.#", "#.>>>>>.#", "#.......#", "#.......#",
          "#....#EE#", "#####.EE#"},
         {"#########", "#.......#", "#.     .#", "#.     .#", "#.     .#", "#.......#", "#.......#",
          "#....#XX#", "#####.XX#"},
         -2.5,
         1.0,
         2.5,
         1.0},
        {'<',
         {"#########", "#P......#", "#.<<<<<.#", "#.<<<<<.#", "#.<<<<<.#", "#.......#", "#.......#",
          "#....#EE#", "#####.EE#"},
         {"#########", "#.......#", "#.     .#", "#.     .#", "#.     .#", "#.......#", "#.......#",
          "#....#XX#", "#####.XX#"},
         2.5,
         1.0,
         -2.5,
         1.0},
    };
    for (const Case& c : cases) {
        // The plan's settings are an empty object, so the stairs come from the cells alone.
        std::string text = "{}\nstorey 0\n";
        for (const auto& r : c.lower)
            text += r + "\n";
        text += "storey 1\n";
        for (const auto& r : c.upper)
            text += r + "\n";
        Json scene = Scene(text);
        std::vector<Node> nodes = Flatten(scene);
        const Node* ramp = nullptr;
        // The ramp is found by its name, and the plan has just one flight, number 0.
        for (const Node& n : nodes)
            if ((*n.json)["name"] == "Stairs 0") ramp = &n;
        ASSERT_NE(ramp, nullptr) << c.arrow;
        const Json& s = (*ramp->json)["scale"];
        const Json& rot = (*ramp->json)["rotation"];
        double ax = rot[0].get<double>() * M_PI / 180, az = rot[2].get<double>() * M_PI / 180;
        // The smaller horizontal side is the width of the flight. The length along the slope is
        // larger: a rise of 3 over a run of 5 is about 5.83.
        EXPECT_GE(std::min(s[0].get<double>(), s[2].get<double>()), 2.5) << c.arrow;
        // The two ends of the top face's middle line, rotated about x (north-south) or z (east-west).
        auto end = [&](double sign) {
            // Starts from the middle of an end of the top face in the ramp's own axes; half the
            // thickness lifts the point from the centre of the box to the surface that is walked
            // on.
            double lx = 0, ly = s[1].get<double>() / 2, lz = 0;
            // A tilt about x means the flight runs along z, otherwise along x. The exact
            // comparison expects the generator to write a plain 0 for the axis that is not tilted.
            if (ax != 0)
                lz = sign * s[2].get<double>() / 2;
            else
                lx = sign * s[0].get<double>() / 2;
            // x rotation: y' = y cos - z sin, z' = y sin + z cos; z rotation: x' = x cos - y sin, y' = x sin
            // + y cos.
            double y1 = ly * std::cos(ax) - lz * std::sin(ax), z1 = ly * std::sin(ax) + lz * std::cos(ax);
            // The z rotation is applied to the result of the x rotation. As one of the angles is
            // 0, one of the two steps changes nothing.
            double x2 = lx * std::cos(az) - y1 * std::sin(az), y2 = lx * std::sin(az) + y1 * std::cos(az);
            return std::array<double, 3>{ramp->x + x2, ramp->y + y2, ramp->z + z1};
        };
        auto a = end(-1), b = end(1);
        // Which end is the lower one depends on the sign of the tilt, so the ends are sorted by
        // height before they are compared with foot and top.
        auto low = a[1] < b[1] ? a : b, high = a[1] < b[1] ? b : a;
        EXPECT_NEAR(low[1], 0.0, 0.01) << c.arrow;
        // The next storey's floor is 3 above this one.
        EXPECT_NEAR(high[1], 3.0, 0.01) << c.arrow;
        EXPECT_NEAR(low[0], c.footX, 0.01) << c.arrow;
        EXPECT_NEAR(low[2], c.footZ, 0.01) << c.arrow;
        EXPECT_NEAR(high[0], c.topX, 0.01) << c.arrow;
        EXPECT_NEAR(high[2], c.topZ, 0.01) << c.arrow;
        // Walkable in the bake, and railed round the stairwell except at the landing.
        EXPECT_EQ((*ComponentOf(*ramp->json, v::kNavGeometry))[std::string(v::kNavGeometryWalkable)], true);
        int railings = 0;
        for (const Node& n : nodes)
            railings += (*n.json)["name"].get<std::string>().rfind("Railing ", 0) == 0;
        // The opening has four sides, and the one where the flight arrives stays free.
        EXPECT_EQ(railings, 3) << c.arrow;
    }
}

// A monster's settings in the plan reach its component as given; those left out are not
// written, so the component keeps its own defaults.
TEST(Generator, MonsterSettingsFromThePlanReachTheirComponents) {
    std::string plan = kHouse;
    // A replace of length 0 inserts the new key before questObjects. The inserted text ends in a
    // comma to keep the JSON valid.
    plan.replace(
        plan.find("\"questObjects\""), 0,
        R"("levelProps": [{"kind": "ambusher", "cell": [2, 1], "checkRadius": 7, "checkMinTime": 1.5, )"
        R"("ambushRadius": 3, "ambushMaxTime": 4, "attackDelayTime": 0.25, "attackTime": 2.5}, )"
        R"({"kind": "teaser", "cell": [10, 4], "chanceToShowUp": 1, "timeStayOnGround": 3, "timeSleep": 30}, )"
        R"({"kind": "teaser", "cell": [3, 4]}],
  )");
    const Json scene = Scene(plan);
    std::vector<Node> nodes = Flatten(scene);
    std::vector<Node> ambushers = WithComponent(nodes, v::kAmbusher);
    std::vector<Node> teasers = WithComponent(nodes, v::kTeaser);
    ASSERT_EQ(ambushers.size(), 1u);
    // Expected in plan order: index 0 is the teaser with settings, index 1 the one without.
    ASSERT_EQ(teasers.size(), 2u);
    const Json& ambusher = *ComponentOf(*ambushers[0].json, v::kAmbusher);
    // The component uses the same key names as the plan.
    const std::map<std::string, double> ambusherWants{{"checkRadius", 7},        {"checkMinTime", 1.5},
                                                      {"ambushRadius", 3},       {"ambushMaxTime", 4},
                                                      {"attackDelayTime", 0.25}, {"attackTime", 2.5}};
    for (const auto& [key, value] : ambusherWants)
        EXPECT_DOUBLE_EQ(ambusher.value(key, -1.0), value) << key;
    const Json& teaser = *ComponentOf(*teasers[0].json, v::kTeaser);
    const std::map<std::string, double> teaserWants{
        {"chanceToShowUp", 1}, {"timeStayOnGround", 3}, {"timeSleep", 30}};
    for (const auto& [key, value] : teaserWants)
        EXPECT_DOUBLE_EQ(teaser.value(key, -1.0), value) << key;
    const Json& plain = *ComponentOf(*teasers[1].json, v::kTeaser);
    for (const auto& [key, value] : teaserWants)
        EXPECT_FALSE(plain.contains(key)) << key;
}

// Monster holes: the pit's bottom is the hiding spot, the portal's leaves hinge on its own
// object, the ambusher peeks from between the bottom and the floor, the teaser's coin burst
// waits hidden, and every hole has a marker that plays its animations.
TEST(Generator, MonsterHolesHoldTheirHidingSpotPortalMarkerAndTeaserReward) {
    std::string plan = kHouse;
    plan.replace(
        plan.find("\"questObjects\""), 0,
        R"("levelProps": [{"kind": "ambusher", "cell": [2, 1]}, )"
        R"({"kind": "teaser", "cell": [10, 4], "coinAmount": 30, "pickups": ["Data/Collectibles/Key"]}, )"
        R"({"kind": "teaser", "cell": [3, 4]}],
  )");
    Json scene = Scene(plan);
    std::vector<Node> nodes = Flatten(scene);
    // Holds pointers into nodes, so nodes must not grow or be reassigned after this.
    std::map<int, const Node*> objects;
    std::map<int, const Json*> components;
    for (const Node& n : nodes) {
        objects[(*n.json)["id"].get<int>()] = &n;
        if (n.json->contains("components"))
            for (const Json& c : (*n.json)["components"])
                components[c["id"].get<int>()] = &c;
    }
    // Looks up a referenced object and checks that it is a direct child of the hole. The check
    // does not stop the test; an unknown id throws.
    auto child = [&](const Node& hole, const Json& ref) {
        const Node* n = objects.at(ref.get<int>());
        EXPECT_EQ(n->parent, hole.json);
        return n;
    };
    // The order matters below: index 0 is the ambusher, 1 the teaser with settings of its own, and
    // 2 the teaser left at the defaults.
    std::vector<Node> holes = WithComponent(nodes, v::kAmbusher);
    for (const Node& t : WithComponent(nodes, v::kTeaser))
        holes.push_back(t);
    ASSERT_EQ(holes.size(), 3u);
    // Cell centres by x = c - 6 and z = 4 - r: (-4, 3), (4, 0) and (-3, 0).
    const double cellX[] = {2 - 6, 10 - 6, 3 - 6}, cellZ[] = {4 - 1, 4 - 4, 4 - 4};
    for (size_t i = 0; i < holes.size(); ++i) {
        const Node& hole = holes[i];
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(hole.x, cellX[i]);
        EXPECT_DOUBLE_EQ(hole.z, cellZ[i]);
        const Json& m = *ComponentOf(*hole.json, i == 0 ? v::kAmbusher : v::kTeaser);
        const Node* bottom = child(hole, m[std::string(v::kMonsterHidingSpot)]);
        // Heights are in the world with the floor at 0, so the bottom of the pit lies more than
        // 1.8 below it.
        EXPECT_LT(bottom->y, -1.8) << "deep enough to hide a whole character";
        // The portal is referred to by the id of its component, not of its object, so the object
        // has to be searched for.
        const Json& opener = *components.at(m[std::string(v::kMonsterPortal)].get<int>());
        EXPECT_EQ(opener["type"], v::kPortalOpener);
        const Node* portal = nullptr;
        // Compares addresses, not types: there are three portals, and only the one that owns this
        // very component is wanted.
        for (const Node& n : nodes)
            if (ComponentOf(*n.json, v::kPortalOpener) == &opener) portal = &n;
        ASSERT_NE(portal, nullptr);
        EXPECT_EQ(portal->parent, hole.json);
        const Node* left = objects.at(opener[std::string(v::kPortalLeft)].get<int>());
        const Node* right = objects.at(opener[std::string(v::kPortalRight)].get<int>());
        EXPECT_EQ(left->parent, portal->json);
        EXPECT_EQ(right->parent, portal->json);
        // One leaf on each side of the hole's centre, so the names left and right match the x
        // axis.
        EXPECT_LT(left->x, hole.x);
        EXPECT_GT(right->x, hole.x);
        // The marker over the hole plays its own animation player.
        const Node* marker = nullptr;
        // A marker is known by its indicator component and by having the hole as its parent.
        for (const Node& n : nodes)
            if (n.parent == hole.json && ComponentOf(*n.json, v::kIndicator)) marker = &n;
        ASSERT_NE(marker, nullptr);
        const Json& player = *ComponentOf(*marker->json, v::kMarkerAnimation);
        // The indicator has to name the player on its own object; with another hole's id the wrong
        // marker would move.
        EXPECT_EQ((*ComponentOf(*marker->json, v::kIndicator))[std::string(v::kIndicatorAnimation)],
                  player["id"]);
        EXPECT_EQ(player[std::string(v::kMarkerAnimations)], v::kIndicatorAnimations);
        if (i == 0) {
            // The peeking point has to be above the bottom and still below the floor at 0.
            const Node* peek = child(hole, m[std::string(v::kAmbusherCheckPosition)]);
            EXPECT_GT(peek->y, bottom->y);
            EXPECT_LT(peek->y, 0);
            // The coin settings belong to teasers, so an ambusher must not carry them.
            EXPECT_FALSE(m.contains(std::string(v::kTeaserCoinAmount)));
            continue;
        }
        const Node* coins = child(hole, m[std::string(v::kTeaserCoinFX)]);
        EXPECT_EQ((*coins->json)["active"], false);
        if (i == 1) {
            // The values from the plan replace the defaults. In the last hole, which names
            // neither, the amount is 50 and the pick-ups are the whole default list.
            EXPECT_EQ(m[std::string(v::kTeaserCoinAmount)], 30);
            EXPECT_EQ(m[std::string(v::kMonsterPickups)], Json::array({"Data/Collectibles/Key"}));
        } else {
            EXPECT_EQ(m[std::string(v::kTeaserCoinAmount)], 50);
            Json defaults = Json::array();
            for (std::string_view path : v::kTeaserPickups)
                defaults.push_back(std::string(path));
            EXPECT_EQ(m[std::string(v::kMonsterPickups)], defaults);
        }
    }
}

// The start hint hangs over the side quest's nearest object, under the ceiling; with only a crib
// (which has a hint of its own) it hangs a few cells ahead of where the start looks, never over
// the player's head.
TEST(Generator, TheStartHintMarksTheNearestQuestObjectElseTheWayAhead) {
    struct Case {
        // Text that takes the place of the questObjects line in kHouse.
        const char* quest;
        // Whether the hint is expected over a quest object, or ahead of the start.
        bool overTheObject;
    };
    for (
        const Case& c :
        {Case{
             R"("questObjects": [{"kind": "computer", "cell": [3, 5]}, {"kind": "computer", "cell": [10, 1]}])",
             true},
         Case{R"("questObjects": [{"kind": "crib", "cell": [3, 5]}])", false}}) {
        SCOPED_TRACE(c.quest);
        std::string plan = kHouse;
        size_t at = plan.find(R"("questObjects")");
        // Replaces everything up to the end of the line. questObjects is the last key of the plan,
        // so the new text needs no comma after it.
        plan.replace(at, plan.find('\n', at) - at,
                     std::string(c.quest) + R"(, "tutorial": {"startHint": true})");
        Json scene = Scene(plan);
        std::vector<Node> nodes = Flatten(scene);
        std::vector<Node> tuts = WithComponent(nodes, v::kStartTuts);
        ASSERT_EQ(tuts.size(), 1u);
        const Node* hint = nullptr;
        // The hint is the child of the object that carries the start component.
        for (const Node& n : nodes)
            if (n.parent == tuts[0].json) hint = &n;
        ASSERT_NE(hint, nullptr);
        EXPECT_NEAR(hint->y, 2.4, 1e-9);
        const Json& m = *ComponentOf(*WithComponent(nodes, v::kLevelManager)[0].json, v::kLevelManager);
        // Entry 0 is the human start, in cell (1, 4), that is x = -5 and z = 0.
        const Json& start = m[std::string(v::kLmCharacterPositions)][0];
        double sx = start[std::string(v::kCharacterPositionPosition)][0].get<double>();
        double sz = start[std::string(v::kCharacterPositionPosition)][2].get<double>();
        // In the first case the computer at (3, 5) is about 2.2 from the start and the one at (10,
        // 1) about 9.5, so the hint belongs to the first.
        if (c.overTheObject) {
            // Cell (3, 5): x = 3 - 6, z = 4 - 5.
            EXPECT_NEAR(hint->x, -3.0, 1e-9);
            EXPECT_NEAR(hint->z, -1.0, 1e-9);
        } else {
            // Yaw 0 looks along +z and 90 degrees along +x, so the forward direction is (sin yaw,
            // cos yaw).
            double yaw = start[std::string(v::kCharacterPositionYaw)].get<double>() * M_PI / 180;
            double dx = hint->x - sx, dz = hint->z - sz, d = std::hypot(dx, dz);
            // The lower bound keeps the hint off the player's head, and it also means d is not 0
            // when the direction is worked out below.
            EXPECT_GE(d, 2.0);
            EXPECT_LE(d, 4.0);
            // The offset divided by its length has to equal the forward direction, so the hint is
            // straight ahead and neither to the side nor behind.
            EXPECT_NEAR(dx / d, std::sin(yaw), 1e-9);
            EXPECT_NEAR(dz / d, std::cos(yaw), 1e-9);
        }
    }
}

}  // namespace
}  // namespace levelgen
