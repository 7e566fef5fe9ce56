#pragma once
// What a level's navigation mesh is baked for: the agent it must fit (radius, height, how high
// a step it climbs, how steep a slope it walks) and the resolution of the bake. A level sets
// them with a NavMeshSettings component; without one these defaults hold.
#include "engine/base/Reflect.h"

namespace engine {

struct NavBakeSettings {
    float agentRadius = 0.5f;    // metres kept clear of walls
    float agentHeight = 2.0f;    // clearance needed under ceilings
    float agentClimb = 0.4f;     // highest step walked up
    float agentSlope = 45.f;     // steepest walkable slope, degrees
    float cellSize = 0.2f;       // horizontal voxel size
    float cellHeight = 0.1f;     // vertical voxel size
    int tileSize = 64;           // cells per tile side; carving rebuilds one tile at a time
    float edgeMaxLength = 12.f;  // longest polygon edge along walls, metres
    float edgeMaxError = 1.3f;   // how far an outline may stray from the voxels, cells
    int maxAgents = 128;         // crowd size of the level (agents and avoidance obstacles)
    int maxObstacles = 128;      // carving obstacles at once
    // Half extents of the box in which a destination is looked for on the mesh.
    Vec3 destinationExtents{2.f, 2.f, 2.f};

    void Reflect(Reflector& r);
    // Clamps values a bake cannot use; answers false (and says why) when something was off.
    bool Sanitize(std::string& problems);
};

}  // namespace engine
