#pragma once
// NavSurface: one level's navigation mesh and everything that lives on it: the tiled Detour
// mesh, the tile cache that rebuilds tiles under carving obstacles and bridges, the query
// object, and the crowd that moves the level's agents. The NavSystem owns one per baked
// scene; components only point at it and are told when it goes.
#include <memory>
#include <string>
#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include "engine/base/Math.h"
#include "engine/nav/NavBakeSettings.h"

namespace engine {

struct NavGeometry;
class NavMeshAgent;
class NavMeshObstacle;
class NavMeshBridge;

// Figures of one bake, for logs and benchmarks.
struct NavBakeStats {
    double milliseconds = 0;
    int triangles = 0;
    int tiles = 0;
    int layers = 0;
    int polygons = 0;
};

class NavSurface {
  public:
    ~NavSurface();
    NavSurface(const NavSurface&) = delete;
    NavSurface& operator=(const NavSurface&) = delete;

    // Bakes geometry into a new surface. Null, with the reason in `error`, when there is
    // nothing walkable or a stage of the bake fails.
    static std::unique_ptr<NavSurface> Bake(const NavGeometry& geometry, const NavBakeSettings& settings,
                                            std::string& error);

    const NavBakeSettings& settings() const { return settings_; }
    const NavBakeStats& stats() const { return stats_; }
    const Vec3& boundsMin() const { return boundsMin_; }
    const Vec3& boundsMax() const { return boundsMax_; }
    dtNavMesh* mesh() const { return mesh_.get(); }
    dtNavMeshQuery* query() const { return query_.get(); }
    dtCrowd* crowd() const { return crowd_.get(); }
    // The filter of an area mask (shared scratch; valid until the next call).
    const dtQueryFilter& Filter(int areaMask);

    // ---- queries (true 3D distances) ----
    // Nearest point on the mesh within maxDistance (infinity: anywhere). False when none.
    bool Nearest(const Vec3& p, float maxDistance, int areaMask, Vec3& out, dtPolyRef& ref, float& distance);
    // Quick nearest polygon in a box around p (destinations, placement).
    dtPolyRef NearestInBox(const Vec3& p, const Vec3& halfExtents, int areaMask, Vec3& out);
    // Full A* from start to end polygon; the path ends on the polygon nearest the end when the
    // end cannot be reached. Answers the polygon count (0 on failure) in the surface's buffer.
    int FindPath(dtPolyRef startRef, dtPolyRef endRef, const Vec3& start, const Vec3& end,
                 const dtQueryFilter& filter, bool& partial, Vec3& reachedEnd);
    const dtPolyRef* pathBuffer() const { return path_.data(); }
    // Length of the straight path along a corridor's corners, from its position to its target.
    float CorridorLength(dtPathCorridor& corridor, const dtQueryFilter& filter);

    // ---- off-mesh links (bridges); ends are on the mesh already ----
    int AddLink(const Vec3& a, const Vec3& b, float radius, bool bidirectional, int area);
    void RemoveLink(int id);

    // ---- carving obstacles ----
    dtObstacleRef AddCarveCylinder(const Vec3& bottom, float radius, float height);
    dtObstacleRef AddCarveBox(const Vec3& center, const Vec3& halfExtents, float yawRadians);
    void RemoveCarve(dtObstacleRef ref);

    // ---- members ----
    void AddAgent(NavMeshAgent* agent);
    void RemoveAgent(NavMeshAgent* agent);
    void AddObstacle(NavMeshObstacle* obstacle);
    void RemoveObstacle(NavMeshObstacle* obstacle);
    void AddBridge(NavMeshBridge* bridge);
    void RemoveBridge(NavMeshBridge* bridge);
    // The obstacle whose avoidance stand-in holds a crowd slot; null for an agent's slot.
    const NavMeshObstacle* StandInAt(int crowdIndex) const;

    // One navigation step: obstacles, pending tile rebuilds, path requests, the crowd (when
    // dt > 0), then agents write their transforms.
    void Step(float dt);

  private:
    NavSurface();
    struct LinkProcess;
    // Creates the empty mesh, tile cache, query and crowd (NavBake fills the cache).
    bool Init(const NavBakeSettings& settings, const Vec3& origin, int tilesX, int tilesZ, int maxLayers,
              std::string& error);
    dtTileCache* cache() const { return cache_.get(); }
    void RebuildTilesAt(const Vec3& p);
    void UpdateTileCache();
    void PackLinks();

    struct NavMeshDeleter {
        void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    };
    struct CrowdDeleter {
        void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
    };
    struct TileCacheDeleter {
        void operator()(dtTileCache* t) const { dtFreeTileCache(t); }
    };

    struct Link {
        int id;
        Vec3 a, b;
        float radius;
        bool bidirectional;
        int area;
    };

    NavBakeSettings settings_;
    NavBakeStats stats_;
    Vec3 boundsMin_{0.f}, boundsMax_{0.f};  // of the baked geometry
    // The tile cache keeps pointers to these three; they outlive it (declared first).
    std::unique_ptr<dtTileCacheAlloc> alloc_;
    std::unique_ptr<dtTileCacheCompressor> compressor_;
    std::unique_ptr<LinkProcess> process_;
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh_;
    std::unique_ptr<dtTileCache, TileCacheDeleter> cache_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    dtQueryFilter filter_;
    bool cacheDirty_ = false;  // obstacle requests or tile rebuilds waiting

    std::vector<Link> links_;
    int nextLinkId_ = 1;
    // Packed link data handed to every tile build.
    std::vector<float> linkVerts_, linkRadii_;
    std::vector<unsigned short> linkFlags_;
    std::vector<unsigned char> linkAreas_, linkDirs_;
    std::vector<unsigned int> linkIds_;

    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
    std::vector<NavMeshBridge*> bridges_;
    std::vector<dtPolyRef> path_;  // A* result buffer
    std::vector<float> corners_;   // straight-path buffer
    std::vector<dtPolyRef> cornerPolys_;
    std::vector<unsigned char> cornerFlags_;
};

}  // namespace engine
