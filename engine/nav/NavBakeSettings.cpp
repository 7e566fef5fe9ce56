/*
 * Exposes the bake settings by name and repairs values outside their ranges. Sanitize passes each
 * field through Fix, which swaps a bad value for a fallback and adds to one shared message, then
 * weighs the tile size against the agent's radius. The order matters, as later ranges use fields
 * already repaired.
 */
#include "engine/nav/NavBakeSettings.h"

#include <algorithm>
#include <cmath>

namespace engine {

void NavBakeSettings::Reflect(Reflector& r) {
    r.Field("agentRadius", agentRadius);
    r.Field("agentHeight", agentHeight);
    r.Field("agentClimb", agentClimb);
    r.Field("agentSlope", agentSlope);
    r.Field("cellSize", cellSize);
    r.Field("cellHeight", cellHeight);
    r.Field("tileSize", tileSize);
    r.Field("edgeMaxLength", edgeMaxLength);
    r.Field("edgeMaxError", edgeMaxError);
    r.Field("maxAgents", maxAgents);
    r.Field("maxObstacles", maxObstacles);
    r.Field("destinationExtents", destinationExtents);
}

namespace {
void Fix(float& v, float lo, float hi, float fallback, const char* name, std::string& problems) {
    // A bad value becomes the fallback, not the nearest limit: a cellSize of 5 turns into 0.2, not
    // 2.
    if (std::isfinite(v) && v >= lo && v <= hi) return;
    problems +=
        std::string(problems.empty() ? "" : "; ") + name + " out of range, using " + std::to_string(fallback);
    v = fallback;
}
void Fix(int& v, int lo, int hi, int fallback, const char* name, std::string& problems) {
    if (v >= lo && v <= hi) return;
    problems +=
        std::string(problems.empty() ? "" : "; ") + name + " out of range, using " + std::to_string(fallback);
    v = fallback;
}
}  // namespace

// False still leaves usable text in problems, whose earlier content is cleared, and the repairs
// are made in place.
bool NavBakeSettings::Sanitize(std::string& problems) {
    const NavBakeSettings d;
    problems.clear();
    Fix(cellSize, 0.02f, 2.f, d.cellSize, "cellSize", problems);
    Fix(cellHeight, 0.01f, 2.f, d.cellHeight, "cellHeight", problems);
    Fix(agentRadius, 0.f, 10.f, d.agentRadius, "agentRadius", problems);
    Fix(agentHeight, cellHeight, 20.f, d.agentHeight, "agentHeight", problems);
    // The fallback must obey the limit too: with an agentHeight of 0.3, the default climb of 0.4
    // is cut to 0.3.
    Fix(agentClimb, 0.f, agentHeight, std::min(d.agentClimb, agentHeight), "agentClimb", problems);
    Fix(agentSlope, 0.f, 89.f, d.agentSlope, "agentSlope", problems);
    // A tile plus its border must fit the tile cache's 8-bit layer size.
    Fix(tileSize, 8, 200, d.tileSize, "tileSize", problems);
    Fix(edgeMaxLength, 0.f, 1000.f, d.edgeMaxLength, "edgeMaxLength", problems);
    Fix(edgeMaxError, 0.1f, 10.f, d.edgeMaxError, "edgeMaxError", problems);
    Fix(maxAgents, 1, 4096, d.maxAgents, "maxAgents", problems);
    Fix(maxObstacles, 1, 4096, d.maxObstacles, "maxObstacles", problems);
    for (int i = 0; i < 3; ++i)
        Fix(destinationExtents[i], 0.01f, 1000.f, d.destinationExtents[i], "destinationExtents", problems);
    // The same formula as borderSize in NavSurface::Bake; change both together. The defaults give
    // 3 + 3 = 6, and 64 + 12 = 76 fits.
    const int border = static_cast<int>(std::ceil(agentRadius / cellSize)) + 3;
    if (tileSize + 2 * border > 255) {
        problems += std::string(problems.empty() ? "" : "; ") + "tileSize too large for the agent radius";
        tileSize = 255 - 2 * border;
    }
    return problems.empty();
}

}  // namespace engine
