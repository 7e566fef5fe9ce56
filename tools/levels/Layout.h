#pragma once
// What a plan's grids mean: rooms (open areas between walls and doors), doors with the rooms
// they join, flights of stairs, the two elevators, furniture, hiding spots and every point the
// level manager and the spawners read. Analyse checks the plan and throws a PlanError at the
// cell or header value that is wrong.
#include <string>
#include <vector>

#include "tools/levels/Legend.h"
#include "tools/levels/Plan.h"
#include "tools/levels/RectMerge.h"

namespace levelgen {

struct Room {
    std::string name;
    Color floor, walls, ceiling, light;
    bool lights = true;
    bool roof = true;
    std::string material;  // content path, empty for the standard lit material
};

struct Door {
    int storey = 0;
    Rect cells;
    bool alongRow = true;  // the doorway lies along a grid row: people pass north-south
    std::string kind;      // "single", "double" or "slide"
    std::vector<int> rooms;
};

struct Flight {
    int storey = 0;  // the storey it rises from
    Rect cells;
    Dir rise = Dir::North;
};

struct Elevator {
    int type = 0;  // ENTRY or EXIT, as the level's elevators are typed
    int storey = 0;
    Rect cells;
    Dir open = Dir::North;  // the side whose doors face the floor
    int room = -1;          // the room in front of the doors
};

struct PropGroup {
    int storey = 0;
    Rect cells;
    char letter = 0;
};

struct HidingSpot {
    CellAt cell;
    Dir facing = Dir::North;  // the side its doors open toward
    bool toyBox = false;
};

struct SpawnPoint {
    CellAt cell;
    std::string kind;  // "start", "room" or "trigger"
    int role = -1;
    int room = -1;
};

struct QuestObject {
    std::string kind;
    CellAt cell;
};

struct StoreyRect {
    int storey = 0;
    Rect cells;
};

struct Layout {
    const Plan* plan = nullptr;
    int width = 0;   // columns of the widest storey
    int height = 0;  // rows of the tallest storey
    int storeyCount = 0;
    std::vector<Room> rooms;
    std::vector<Door> doors;
    std::vector<Flight> flights;
    std::vector<Elevator> elevators;  // ENTRY first, then EXIT
    std::vector<PropGroup> props;
    std::vector<HidingSpot> hidingSpots;
    std::vector<SpawnPoint> spawns;
    std::vector<CellAt> humanStarts, monsterStarts;
    std::vector<CellAt> pickups, weaponSpawners, objectPoints;
    std::vector<StoreyRect> jumpZones;
    std::vector<QuestObject> questObjects;

    char At(const CellAt& c) const;
    CellKind KindAt(const CellAt& c) const;
    bool InGrid(const CellAt& c) const;
    // Characters can stand here (doorways included).
    bool Walkable(const CellAt& c) const;
    // The room of an open cell, -1 for walls, doorways and void.
    int RoomAt(const CellAt& c) const;
    // The flight a cell belongs to, -1 for none.
    int FlightAt(const CellAt& c) const;
    // Cells one step away that a character can walk to; doorways only when `throughDoors`.
    std::vector<CellAt> Steps(const CellAt& c, bool throughDoors) const;
    // The prop kind drawn at a cell, or null.
    const PropKind* PropAt(const CellAt& c) const;

    std::vector<std::vector<int>> roomOf;    // per storey, row * width + col
    std::vector<std::vector<int>> flightOf;  // per storey, row * width + col
};

// The row of cells just beyond a flight's high end (`top`) or just before its foot.
std::vector<CellAt> FlightEnd(const Flight& f, bool top);
// The cells just outside one side of an elevator; CellsOutside(e, e.open) is the floor before its doors.
std::vector<CellAt> CellsOutside(const Elevator& e, Dir side);

// The layout points into the plan, which must outlive it.
Layout Analyse(const Plan& plan);
Layout Analyse(const Plan&& plan) = delete;

}  // namespace levelgen
