#pragma once
// The rooms as the eye sees them, for the renderer's room culling: areas of one storey that
// sight crosses freely (floor, furniture, elevators, closets, air over the storey below), kept
// apart only by walls and doorways; and the openings that join them (doorways, the open floor
// over stairs and wells, the sky over an open top storey). The outside (void on the ground
// storey, the grid's edge, rooms open to the sky, and everything touching those) is room 0.
#include <string>
#include <vector>

#include "tools/levels/Layout.h"

namespace levelgen {

struct SightRoom {
    std::string name;
    // Its cells, storey by storey, as rectangles.
    std::vector<StoreyRect> cells;
};

struct SightOpening {
    std::string kind;       // "door", "floor" (into the storey above) or "sky"
    int storey = 0;         // a door's storey; the upper storey of a floor; the top storey for the sky
    Rect cells;             // the doorway cells, or the cells open to what lies above
    int low = 0, high = 0;  // the rooms on its two sides: south or west or below, then the other
    bool alongRow = true;   // doors only: the doorway lies along a row (people pass north-south)
};

struct SightRooms {
    std::vector<SightRoom> rooms;  // rooms[0] is the outside
    std::vector<SightOpening> openings;
    // Per storey, row * width + col: the room of each cell, -1 for walls and doorways.
    std::vector<std::vector<int>> roomOf;
};

SightRooms FindSightRooms(const Layout& layout);

}  // namespace levelgen
