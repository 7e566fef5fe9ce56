/*
 * Floods the grid from the first human start and reports the required places the flood misses.
 * FindUnreachable builds the reached set once through ReachableFrom, then holds the layout's lists
 * against it in a fixed order, which is also the order of the report. Starts, spawns and pick-ups
 * need their own cell reached, elevators a cell before their doors, and hiding spots a
 * neighbouring cell.
 */
#include "tools/levels/Reachability.h"

#include <deque>

#include "tools/levels/Vocabulary.h"

namespace levelgen {

std::set<CellAt> ReachableFrom(const Layout& layout, const CellAt& start) {
    std::set<CellAt> seen;
    // An unwalkable start yields an empty set, so FindUnreachable then reports that start along
    // with the rest.
    if (!layout.Walkable(start)) return seen;
    std::deque<CellAt> open{start};
    seen.insert(start);
    while (!open.empty()) {
        CellAt c = open.front();
        open.pop_front();
        // Marking a cell when it is queued, not when it is taken out, keeps it from being queued
        // twice.
        for (const CellAt& n : layout.Steps(c, true))
            if (seen.insert(n).second) open.push_back(n);
    }
    return seen;
}

namespace {

// A spot that is not itself walkable (furniture, a closet, an elevator) counts as reached when a
// cell beside it is.
bool Beside(const std::set<CellAt>& reached, const CellAt& c) {
    for (Dir d : {Dir::North, Dir::East, Dir::South, Dir::West})
        if (reached.count({c.storey, c.col + DirCol(d), c.row + DirRow(d)})) return true;
    return false;
}

}  // namespace

std::vector<Unreached> FindUnreachable(const Layout& layout) {
    std::vector<Unreached> out;
    // With no human start there is nothing to flood from; the empty result then does not mean that
    // everything was reached.
    if (layout.humanStarts.empty()) return out;
    std::set<CellAt> reached = ReachableFrom(layout, layout.humanStarts.front());
    auto need = [&](const char* what, const CellAt& c) {
        if (!reached.count(c)) out.push_back({what, c});
    };
    for (const CellAt& c : layout.humanStarts)
        need("player start", c);
    for (const CellAt& c : layout.monsterStarts)
        need("monster player start", c);
    for (const SpawnPoint& s : layout.spawns)
        need("bot spawn point", s.cell);
    for (const CellAt& c : layout.pickups)
        need("pick-up spawner", c);
    for (const CellAt& c : layout.weaponSpawners)
        need("weapon pick-up spawner", c);
    for (const CellAt& c : layout.objectPoints)
        need("side-quest object point", c);
    // A zone is judged by its c0, r0 corner cell alone.
    for (const StoreyRect& z : layout.jumpZones)
        need("jump hint zone", {z.storey, z.cells.c0, z.cells.r0});
    for (const Elevator& e : layout.elevators) {
        // Opened by looking at its doors: someone must reach the floor in front of them.
        bool any = false;
        for (const CellAt& c : CellsOutside(e, e.open))
            any = any || reached.count(c) > 0;
        if (!any)
            out.push_back({e.type == vocab::kElevatorEntry ? "ENTRY elevator" : "EXIT elevator",
                           {e.storey, e.cells.c0, e.cells.r0}});
    }
    for (const HidingSpot& h : layout.hidingSpots)
        if (!Beside(reached, h.cell)) out.push_back({"hiding spot", h.cell});
    // A quest object may stand on walkable floor or block its own cell, so either the cell or a
    // neighbour will do.
    for (const QuestObject& q : layout.questObjects)
        if (!reached.count(q.cell) && !Beside(reached, q.cell)) out.push_back({"side-quest object", q.cell});
    return out;
}

}  // namespace levelgen
