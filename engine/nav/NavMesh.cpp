/*
 * Answers nearest-point, ray and path queries by picking a navigation surface and running Detour
 * queries on it. Sample, RaycastOn and PathOn do the work on one surface, and the public overloads
 * differ in how they pick it: by distance to the point or source, or by the given scene. These
 * queries first snap their start to the mesh, because Detour needs a polygon reference to begin
 * from. Public queries reset their output before searching, so a failed lookup doesn't leave an
 * earlier result behind.
 */
#include "engine/nav/NavMesh.h"

#include <DetourCommon.h>

#include "engine/nav/NavSurface.h"
#include "engine/nav/NavSystem.h"
#include "engine/scene/Scene.h"

namespace engine {

float NavMeshPath::Length() const {
    // Starting at the second corner makes an empty or one-corner path measure 0. Corners (0,0,0),
    // (3,0,0), (3,0,4) give 3 + 4 = 7.
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i)
        length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

namespace {

NavMeshHit Miss() {
    return NavMeshHit{};
}

int MaskOf(NavSurface& s, dtPolyRef ref) {
    // Stays 0 if Detour rejects the reference, which gives an empty mask.
    unsigned short flags = 0;
    s.mesh()->getPolyFlags(ref, &flags);
    return flags;
}

// Leaves hit untouched on failure, so callers pass in one that is already reset. The normal is
// plain up, not the slope of the polygon.
bool Sample(NavSurface& s, const Vec3& point, NavMeshHit& hit, float maxDistance, int areaMask) {
    Vec3 p;
    dtPolyRef ref = 0;
    float d = 0;
    if (!s.Nearest(point, maxDistance, areaMask, p, ref, d)) return false;
    hit.position = p;
    hit.normal = math::kUp;
    hit.distance = d;
    hit.mask = MaskOf(s, ref);
    hit.hit = true;
    return true;
}

// The surface whose mesh comes nearest the point (within `reach`).
NavSurface* NearestSurface(const Vec3& point, float reach) {
    NavSurface* best = nullptr;
    float bestD = math::kInfinity;
    for (auto& [scene, surface] : NavSystem::Get().surfaces()) {
        Vec3 p;
        dtPolyRef ref = 0;
        float d = 0;
        // Every area counts here; the caller's mask applies later, on the chosen surface. On a tie
        // the earlier surface stays.
        if (surface->Nearest(point, reach, kNavAllAreas, p, ref, d) && d < bestD) {
            bestD = d;
            best = surface.get();
        }
    }
    return best;
}

// Ends of a path or ray are looked for this far from the mesh.
constexpr float kEndReach = 2.f;

bool RaycastOn(NavSurface& s, const Vec3& source, const Vec3& target, NavMeshHit& hit, int areaMask) {
    hit = Miss();
    Vec3 start;
    dtPolyRef ref = 0;
    float d = 0;
    const dtQueryFilter& filter = s.Filter(areaMask);
    if (!s.Nearest(source, kEndReach, areaMask, start, ref, d)) {
        hit.position = source;
        hit.distance = 0;
        hit.hit = true;
        return true;
    }
    float t = 0;
    float normal[3] = {0, 0, 0};
    dtPolyRef visited[256];
    int nvisited = 0;
    if (dtStatusFailed(
            s.query()->raycast(ref, &start.x, &target.x, &filter, &t, normal, visited, &nvisited, 256))) {
        hit.position = start;
        hit.distance = 0;
        hit.hit = true;
        return true;
    }
    // Detour reports a t above 1 when the ray gets to the target without meeting a wall. From x =
    // 0 toward x = 10, t = 0.3 means a wall at x = 3.
    const bool blocked = t <= 1.f;
    Vec3 end = blocked ? start + (target - start) * t : target;
    // The ray runs in the plane; put the end back on the polygon it stopped in.
    if (nvisited > 0) {
        float h = 0;
        // If the height lookup fails, the end keeps the y it already had.
        if (dtStatusSucceed(s.query()->getPolyHeight(visited[nvisited - 1], &end.x, &h))) end.y = h;
        hit.mask = MaskOf(s, visited[nvisited - 1]);
    }
    hit.position = end;
    hit.normal = Vec3(normal[0], normal[1], normal[2]);
    // Measured from the snapped start, not from the source passed in.
    hit.distance = glm::distance(start, end);
    hit.hit = blocked;
    return blocked;
}

bool PathOn(NavSurface& s, const Vec3& source, const Vec3& target, int areaMask, NavMeshPath& path) {
    path.Clear();
    Vec3 start, end;
    dtPolyRef startRef = 0, endRef = 0;
    float d = 0;
    if (!s.Nearest(source, kEndReach, areaMask, start, startRef, d) ||
        !s.Nearest(target, kEndReach, areaMask, end, endRef, d))
        return false;
    const dtQueryFilter& filter = s.Filter(areaMask);
    bool partial = false;
    Vec3 reached;
    // Fills the surface's shared path buffer with n polygons, so the corners must be extracted
    // before another search on this surface overwrites it.
    const int n = s.FindPath(startRef, endRef, start, end, filter, partial, reached);
    if (n == 0) return false;
    constexpr int kMaxCorners = 256;
    float corners[kMaxCorners * 3];
    int count = 0;
    // Straightens toward reached rather than end, since a partial path stops short of the target.
    if (dtStatusFailed(s.query()->findStraightPath(&start.x, &reached.x, s.pathBuffer(), n, corners, nullptr,
                                                   nullptr, &count, kMaxCorners)))
        return false;
    path.corners.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        path.corners.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
    path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return true;
}

}  // namespace

bool NavMesh::SamplePosition(const Vec3& point, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = Miss();
    NavMeshHit best = Miss();
    for (auto& [scene, surface] : NavSystem::Get().surfaces()) {
        NavMeshHit h;
        // The infinite distance in a fresh result lets the first find win; after that only a
        // strictly closer one replaces it, so 0.4 beats 1.5.
        if (Sample(*surface, point, h, maxDistance, areaMask) && h.distance < best.distance) best = h;
    }
    hit = best;
    return hit.hit;
}

bool NavMesh::Raycast(const Vec3& source, const Vec3& target, NavMeshHit& hit, int areaMask) {
    hit = Miss();
    // Only the source picks the surface, so a ray doesn't cross onto another level's mesh.
    NavSurface* s = NearestSurface(source, kEndReach);
    if (!s) {
        hit.position = source;
        hit.distance = 0;
        hit.hit = true;
        return true;
    }
    return RaycastOn(*s, source, target, hit, areaMask);
}

bool NavMesh::CalculatePath(const Vec3& source, const Vec3& target, int areaMask, NavMeshPath& path) {
    path.Clear();
    NavSurface* s = NearestSurface(source, kEndReach);
    // The null test must come first, as PathOn dereferences the surface.
    return s && PathOn(*s, source, target, areaMask, path);
}

bool NavMesh::SamplePosition(const Scene& scene, const Vec3& point, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    hit = Miss();
    NavSurface* s = NavSystem::Get().SurfaceOf(&scene);
    return s && Sample(*s, point, hit, maxDistance, areaMask);
}

bool NavMesh::Raycast(const Scene& scene, const Vec3& source, const Vec3& target, NavMeshHit& hit,
                      int areaMask) {
    hit = Miss();
    NavSurface* s = NavSystem::Get().SurfaceOf(&scene);
    // A scene with no mesh reads as blocked at the source, matching a source that is off the mesh.
    if (!s) {
        hit.position = source;
        hit.distance = 0;
        hit.hit = true;
        return true;
    }
    return RaycastOn(*s, source, target, hit, areaMask);
}

bool NavMesh::CalculatePath(const Scene& scene, const Vec3& source, const Vec3& target, int areaMask,
                            NavMeshPath& path) {
    path.Clear();
    NavSurface* s = NavSystem::Get().SurfaceOf(&scene);
    return s && PathOn(*s, source, target, areaMask, path);
}

bool NavMesh::Bake(Scene& scene) {
    // The surface stays with NavSystem; callers learn only whether one was produced.
    return NavSystem::Get().Bake(scene) != nullptr;
}

bool NavMesh::HasMesh(const Scene& scene) {
    return NavSystem::Get().SurfaceOf(&scene) != nullptr;
}

}  // namespace engine
