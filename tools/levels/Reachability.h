#pragma once
// Which parts of a level a character can walk to from the player's start, on the grid alone:
// through open doorways, up and down stairs, never through walls, furniture or void.
#include <set>
#include <string>
#include <vector>

#include "tools/levels/Layout.h"

namespace levelgen {

// Every cell reachable from `start` (doorways count as open).
std::set<CellAt> ReachableFrom(const Layout& layout, const CellAt& start);

struct Unreached {
    std::string what;  // "bot spawn point", "EXIT elevator", …
    CellAt cell;
};

// The points that the level manager, spawners and elevators need, which cannot be walked to
// from the first human start: spawn and start points, both elevators (their door fronts),
// pick-up and weapon spawners, quest points and objects, hiding spots (a cell beside them).
std::vector<Unreached> FindUnreachable(const Layout& layout);

}  // namespace levelgen
