#pragma once
// NavGeometry: the triangle soup a navigation mesh is baked from, in world space. Each
// triangle carries either a walkable area (1 + the area index) or 0 for geometry that only
// blocks (walls, closed door leaves, obstacles). Slope is judged at the bake: a walkable
// triangle steeper than the agent's slope blocks too.
//
// Winding: (b - a) x (c - a) points out of the surface, so a floor's normal points up.
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Scene;

// Areas 0..15; an area mask has bit i set for area i. Area 0 is plain walkable ground.
inline constexpr int kNavAreaCount = 16;
inline constexpr int kNavAllAreas = 0xffff;

struct NavGeometry {
    std::vector<float> vertices;       // x, y, z per vertex
    std::vector<int> triangles;        // three vertex indices per triangle
    std::vector<unsigned char> areas;  // per triangle: 0 blocks, 1 + area index walks
    Vec3 boundsMin{math::kInfinity};
    Vec3 boundsMax{-math::kInfinity};
    int walkableTriangles = 0;

    int triangleCount() const { return static_cast<int>(areas.size()); }
    // A box given by its centre and full size in the local frame `toWorld`.
    void AddBox(const Mat4& toWorld, const Vec3& center, const Vec3& size, bool walkable, int area);
    // Triangles in the local frame `toWorld`; indices must be valid (checked by the caller).
    void AddTriangles(const Mat4& toWorld, const std::vector<Vec3>& points, const std::vector<int>& indices,
                      bool walkable, int area);
};

// Gathers every enabled NavMeshSource of the scene (active objects only). Sources with broken
// data are skipped, each with a line in `errors`.
NavGeometry CollectNavGeometry(const Scene& scene, std::vector<std::string>& errors);

}  // namespace engine
