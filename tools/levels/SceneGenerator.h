#pragma once
// The scene generator: one object that turns a checked layout into the scene's object nodes.
// Its parts live in files by what they make: SceneGenerator.cpp (the level's own objects),
// StoreyGeometry.cpp, Openings.cpp (doors and elevators), Furniture.cpp and SightRooms.cpp.
#include <string>
#include <string_view>
#include <vector>

#include "tools/levels/Layout.h"
#include "tools/levels/Plan.h"
#include "tools/levels/SceneBuilder.h"
#include "tools/levels/Vocabulary.h"

namespace levelgen::detail {

namespace v = vocab;

inline constexpr double kSlab = 0.2;          // floor slab thickness
inline constexpr double kCeilingSlab = 0.2;   // the ceiling collider's thickness, above the plane
inline constexpr double kCeilingGap = 0.21;   // ceiling plane below the next storey's floor top
inline constexpr double kPaint = 0.02;        // wall paint panel thickness
inline constexpr double kLeaf = 0.06;         // door leaf thickness
inline constexpr double kLightSpacing = 8.0;  // metres between ceiling lights
inline constexpr double kStepDepth = 0.3;     // tread depth of drawn stairs
inline constexpr Color kWallCore{0.78, 0.78, 0.76};
inline constexpr Color kDoorWood{0.55, 0.36, 0.2};
inline constexpr Color kMetal{0.62, 0.65, 0.7};
inline constexpr Color kCabin{0.45, 0.47, 0.5};
inline constexpr Color kEntryGreen{0.2, 0.85, 0.35};
inline constexpr Color kExitRed{0.9, 0.2, 0.2};
inline constexpr Color kRailing{0.35, 0.35, 0.38};
inline constexpr Color kStairs{0.6, 0.58, 0.55};
inline constexpr Color kLightFixture{1.0, 0.98, 0.9};
inline constexpr Color kHint{1.0, 0.85, 0.1};
// Height of a hint arrow's centre over the floor: under the ceiling, its tip over a prop.
inline constexpr double kHintHeight = 2.4;

inline std::string K(std::string_view s) {
    return std::string(s);
}

inline double Yaw(Dir d) {
    switch (d) {
        case Dir::North:
            return 0;
        case Dir::East:
            return 90;
        case Dir::South:
            return 180;
        default:
            return 270;
    }
}

class SceneGenerator {
  public:
    SceneGenerator(const Plan& plan, const Layout& layout);

    Json Run();

  private:
    // ---- coordinates: the grid is centred on the world origin, row 0 is the far north ----
    double X(double col) const { return (col - L_.width / 2.0) * cs_; }
    double Z(double row) const { return (L_.height / 2.0 - row) * cs_; }
    double Y(int storey) const { return storey * sh_; }
    Vec CellCentre(const CellAt& c, double y = 0) const {
        return {X(c.col + 0.5), Y(c.storey) + y, Z(c.row + 0.5)};
    }
    Vec RectCentre(int storey, const Rect& r, double y) const {
        return {X((r.c0 + r.c1 + 1) / 2.0), Y(storey) + y, Z((r.r0 + r.r1 + 1) / 2.0)};
    }
    size_t Index(int col, int row) const { return static_cast<size_t>(row * L_.width + col); }

    static void Add(Json& parent, Json child) {
        if (!parent.contains("children")) parent["children"] = Json::array();
        parent["children"].push_back(std::move(child));
    }
    static void AddComponent(Json& node, Json component) {
        if (!node.contains("components")) node["components"] = Json::array();
        node["components"].push_back(std::move(component));
    }
    static void Layer(Json& node, std::string_view layer) { node["layer"] = K(layer); }
    static void Static(Json& node) { node[K(v::kStaticKey)] = true; }
    Json Group(std::string_view name) { return B_.Object(name, {}); }
    static int CompId(const Json& node, std::string_view type) {
        for (const Json& c : node["components"])
            if (c["type"] == type) return c["id"].get<int>();
        return 0;
    }

    // Solid static box: mesh, collider and a part in the navigation bake.
    Json SolidBox(std::string_view name, const Vec& centre, const Vec& size, const Color& color,
                  std::string_view layer, bool walkable, std::string_view material = {});

    // ---- which room colours each cell: open cells by their room, the rest by a neighbour ----
    void FloorRooms();
    int FloorRoom(int s, int c, int r) const {
        if (c < 0 || r < 0 || c >= L_.width || r >= L_.height) return -1;
        return floorRoom_[static_cast<size_t>(s)][Index(c, r)];
    }
    const Room& RoomOf(int index) const { return L_.rooms[static_cast<size_t>(index)]; }

    // ---- level manager, rule, world ----
    Json Manager(const Json& mapCamera, const Json& radar, const Json& rules, const Json& world,
                 const Json& pickups, const Json& weapons);

    Json Rules();

    Json World(const Json& spawns);

    // ---- cameras and light ----
    double TopY() const { return Y(L_.storeyCount - 1); }
    double Extent() const { return std::max(L_.width, L_.height) * cs_; }

    Json MapCamera();

    Json RadarCamera();

    Json Sun();

    // ---- storeys ----
    Json Geometry();

    std::vector<Rect> RoomRects(int s, int room, bool skipFlights) const;

    Json Floors(int s);

    Json Ceilings(int s);
    // The yaw a start point faces: along the longest straight run of open floor from it, so
    // the player begins looking into the level rather than at the wall beside it.
    // The way the start looks: along its longest free run of cells (its length in *run).
    Dir StartFacing(const CellAt& start, int* run = nullptr) const;
    double StartYaw(const CellAt& start) const;
    Vec StartHintAt() const;
    // Solid slabs over every room at the storey's height, so a jump never rises over the walls.
    void CeilingSlabs(int s, Json& ceilings);

    Json Walls(int s);

    Json Lintel(const std::string& name, int s, const Rect& r);

    // Thin panels in the room's colour on every wall face that looks into a room.
    Json Paint(int s);

    Json Lights(int s);

    Json Stairs(int s);

    // Railings along every edge between open floor and void, except where a flight lands.
    Json Railings(int s);

    Json Props(int s);

    Json Prop(const PropKind& k, int s, const Rect& r, int index);

    // ---- doors ----
    Json Doors();

    Json Leaf(const std::string& name, const Vec& pos, const Vec& size, const Color& c);

    Json DoorNode(const Door& d, int index);

    // ---- elevators ----
    Json Elevators();

    Json ElevatorNode(const Elevator& e);

    // ---- hiding spots ----
    Json HidingSpots();

    Json Shell(const std::string& name, const Vec& pos, const Vec& size, const Color& c);

    Json Closet(const HidingSpot& h, int index);

    Json ToyBox(const HidingSpot& h, int index);

    // ---- spawning ----
    Json SpawnPoints();

    Json Pickups();

    Json Weapons();
    // One weapon spawner component of the plan's kind.
    Json WeaponSpawner(const WeaponSpawnerEntry& kind);

    // ---- shaped pick-up spawners and world props (WorldProps.cpp) ----
    void ShapedSpawners(Json& group);

    // Makes every child of a breakable prop a loose piece and points the prop at them.
    void MakePieces(Json& root);

    Json LevelProps();
    Json MonsterHole(const LevelPropEntry& e, const std::string& name);

    // ---- side-quest objects ----
    Json QuestObjects();
    // Adds the radar marker (arrow and light on the Minimap layer) to a quest object or an
    // elevator.
    void MinimapMarker(Json& item, const Color& color);

    // ---- tutorial hints ----
    Json Hint(const std::string& name, const Vec& at);

    Json Tutorial();
    // A screen canvas with the how-to-kill hand and its text; null when the plan has none.
    Json HowToKill();

    // The rooms and openings the renderer culls by (SightRooms.cpp).
    Json RoomGraph();

    Json FallBackPlane();
    // Houses: a lawn round the building with random plant fields on each side.
    Json Garden();

    const Plan& P_;
    const Layout& L_;
    SceneBuilder B_;
    double cs_ = 1, sh_ = 3;
    std::vector<std::vector<int>> floorRoom_;
};

}  // namespace levelgen::detail
