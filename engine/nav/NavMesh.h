#pragma once
// NavMesh: queries on the navigation meshes of the loaded levels. With several levels loaded
// (one loading while the previous unloads), a query answers from the mesh nearest its point;
// the Scene overloads ask one level's mesh. All distances are true 3D distances.
#include "engine/base/Math.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

class Scene;
class NavSurface;

struct NavMeshHit {
    Vec3 position{math::kInfinity};  // (+inf, +inf, +inf) when nothing was found
    Vec3 normal{0.f};
    float distance = math::kInfinity;
    int mask = 0;  // area mask of the polygon found
    bool hit = false;
};

class NavMesh {
  public:
    static constexpr int AllAreas = kNavAllAreas;

    // Nearest mesh point within maxDistance of point (infinity: anywhere on the mesh).
    // Not found: false, hit.position (+inf, +inf, +inf).
    static bool SamplePosition(const Vec3& point, NavMeshHit& hit, float maxDistance,
                               int areaMask = AllAreas);
    // Walks the mesh surface from source toward target. True when something blocks the way:
    // hit.position is where, hit.normal the wall's normal. False: target reached (hit.position
    // is the end point on the mesh). A source off the mesh counts as blocked at the source.
    static bool Raycast(const Vec3& source, const Vec3& target, NavMeshHit& hit, int areaMask = AllAreas);
    // Path from source to target. Complete, Partial (ends at the reachable point nearest the
    // target), or Invalid when either end is not near the mesh. Answers whether a path exists.
    static bool CalculatePath(const Vec3& source, const Vec3& target, int areaMask, NavMeshPath& path);

    static bool SamplePosition(const Scene& scene, const Vec3& point, NavMeshHit& hit, float maxDistance,
                               int areaMask = AllAreas);
    static bool Raycast(const Scene& scene, const Vec3& source, const Vec3& target, NavMeshHit& hit,
                        int areaMask = AllAreas);
    static bool CalculatePath(const Scene& scene, const Vec3& source, const Vec3& target, int areaMask,
                              NavMeshPath& path);

    // Bakes a scene made in code (levels loaded from content are baked as they load).
    static bool Bake(Scene& scene);
    static bool HasMesh(const Scene& scene);
};

}  // namespace engine
