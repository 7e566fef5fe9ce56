/*
 * Runs one level's navigation on Detour. Init makes an empty tile cache, mesh, query and crowd
 * over one tile grid; bridges and carving obstacles then change the mesh by having the cache
 * rebuild the tiles they touch. Links are rebuilt at once, while carves set cacheDirty_ and wait
 * for UpdateTileCache, which Step runs between the obstacles and the agents. The queries share one
 * filter and one set of scratch buffers, so a result left there lasts until the next call that
 * uses them.
 */
#include "engine/nav/NavSurface.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNode.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBridge.h"
#include "engine/nav/NavMeshObstacle.h"

namespace engine {

namespace {

// Tile layers are small and rebuilt rarely; they are kept as they are.
struct PlainCompressor : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Nearest point over every polygon a box touches, by true 3D distance.
struct NearestQuery : dtPolyQuery {
    const dtNavMeshQuery* query = nullptr;
    Vec3 point{0.f};
    float bestSq = math::kInfinity;
    dtPolyRef bestRef = 0;
    Vec3 best{0.f};
    // Detour hands over the polygons in batches, so the best so far is kept in the fields between
    // calls. bestRef stays 0 when no polygon could be measured.
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float c[3];
            if (dtStatusFailed(query->closestPointOnPoly(refs[i], &point.x, c, nullptr))) continue;
            const float d = dtVdistSqr(c, &point.x);
            if (d < bestSq) {
                bestSq = d;
                bestRef = refs[i];
                best = Vec3(c[0], c[1], c[2]);
            }
        }
    }
};

constexpr int kMaxPath = 2048;
constexpr int kMaxCorners = 256;
// Search nodes A* may use; a search that runs out of them can stop short and count as partial in
// FindPath.
constexpr int kQueryNodes = 8192;

int NextPow2(int v) {
    int p = 1;
    while (p < v)
        p <<= 1;
    return p;
}
// Rounds up: 512 gives 9, and so does 400.
int Log2(int v) {
    int r = 0;
    while ((1 << r) < v)
        ++r;
    return r;
}

}  // namespace

// Gives every tile build its area flags and the off-mesh links of the surface's bridges.
struct NavSurface::LinkProcess : dtTileCacheMeshProcess {
    NavSurface* surface = nullptr;
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            unsigned char a = polyAreas[i];
            // Polygon areas are 1-based: the cache's default walkable value becomes area 1, and
            // area n gets flag bit n - 1, so area 3 gets flag 4. An area outside 1 to
            // kNavAreaCount gets no flag, and then no include mask can match it.
            if (a == DT_TILECACHE_WALKABLE_AREA) a = 1;
            polyAreas[i] = a;
            polyFlags[i] = a >= 1 && a <= kNavAreaCount ? static_cast<unsigned short>(1u << (a - 1)) : 0;
        }
        const NavSurface& s = *surface;
        // Each tile build gets every link, and Detour keeps those that start inside the tile. The
        // pointers lead into the packed vectors, which must not change during a build.
        params->offMeshConCount = static_cast<int>(s.linkIds_.size());
        params->offMeshConVerts = s.linkVerts_.data();
        params->offMeshConRad = s.linkRadii_.data();
        params->offMeshConFlags = s.linkFlags_.data();
        params->offMeshConAreas = s.linkAreas_.data();
        params->offMeshConDir = s.linkDirs_.data();
        params->offMeshConUserID = s.linkIds_.data();
    }
};

NavSurface::NavSurface() = default;

// Each list is walked as a copy, so a callback that takes its member off the surface does not
// disturb the loop. The crowd and the query point at the mesh and are freed ahead of it.
NavSurface::~NavSurface() {
    // Members only point at the surface; tell them it is going before the crowd goes.
    for (NavMeshAgent* a : std::vector<NavMeshAgent*>(agents_))
        a->OnSurfaceGone();
    for (NavMeshObstacle* o : std::vector<NavMeshObstacle*>(obstacles_))
        o->OnSurfaceGone();
    for (NavMeshBridge* b : std::vector<NavMeshBridge*>(bridges_))
        b->OnSurfaceGone();
    crowd_.reset();
    query_.reset();
    cache_.reset();
    mesh_.reset();
}

bool NavSurface::Init(const NavBakeSettings& settings, const Vec3& origin, int tilesX, int tilesZ,
                      int maxLayers, std::string& error) {
    settings_ = settings;
    alloc_ = std::make_unique<dtTileCacheAlloc>();
    compressor_ = std::make_unique<PlainCompressor>();
    process_ = std::make_unique<LinkProcess>();
    process_->surface = this;

    const int maxTiles = NextPow2(std::max(1, tilesX * tilesZ * maxLayers));
    dtTileCacheParams tcp;
    std::memset(&tcp, 0, sizeof tcp);
    dtVcopy(tcp.orig, &origin.x);
    tcp.cs = settings.cellSize;
    tcp.ch = settings.cellHeight;
    tcp.width = settings.tileSize;
    tcp.height = settings.tileSize;
    tcp.walkableHeight = settings.agentHeight;
    tcp.walkableRadius = settings.agentRadius;
    tcp.walkableClimb = settings.agentClimb;
    tcp.maxSimplificationError = settings.edgeMaxError;
    tcp.maxTiles = maxTiles;
    tcp.maxObstacles = settings.maxObstacles;
    cache_.reset(dtAllocTileCache());
    if (!cache_ || dtStatusFailed(cache_->init(&tcp, alloc_.get(), compressor_.get(), process_.get()))) {
        error = "the tile cache could not be made";
        return false;
    }

    // Tile and polygon indices share 22 bits, which leaves 10 of a 32-bit reference for the salt,
    // the least Detour accepts. 512 tiles take 9 bits and leave 13, so 8192 polygons per tile; the
    // cap of 14 leaves 8 bits, or 256 polygons.
    const int tileBits = std::min(Log2(maxTiles), 14);
    dtNavMeshParams params;
    std::memset(&params, 0, sizeof params);
    dtVcopy(params.orig, &origin.x);
    // The cache counts a tile in cells, the mesh in world units: 48 cells of 0.25 make 12. Origin
    // and tile size must agree in both, or rebuilt tiles would not line up.
    params.tileWidth = settings.tileSize * settings.cellSize;
    params.tileHeight = settings.tileSize * settings.cellSize;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    mesh_.reset(dtAllocNavMesh());
    if (!mesh_ || dtStatusFailed(mesh_->init(&params))) {
        error = "the navigation mesh could not be made";
        return false;
    }
    query_.reset(dtAllocNavMeshQuery());
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kQueryNodes))) {
        error = "the navigation query could not be made";
        return false;
    }
    crowd_.reset(dtAllocCrowd());
    if (!crowd_ || !crowd_->init(settings.maxAgents, settings.agentRadius, mesh_.get())) {
        error = "the crowd could not be made";
        return false;
    }
    // Avoidance type 0: adaptive sampling, 5 divisions, 2 rings, depth 2.
    dtObstacleAvoidanceParams avoid;
    std::memcpy(&avoid, crowd_->getObstacleAvoidanceParams(0), sizeof avoid);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    crowd_->setObstacleAvoidanceParams(0, &avoid);

    path_.resize(kMaxPath);
    corners_.resize(kMaxCorners * 3);
    cornerPolys_.resize(kMaxCorners);
    cornerFlags_.resize(kMaxCorners);
    return true;
}

// Bit n - 1 of the mask selects polygon area n, matching the flags from LinkProcess; a mask of 0
// admits nothing.
const dtQueryFilter& NavSurface::Filter(int areaMask) {
    filter_.setIncludeFlags(static_cast<unsigned short>(areaMask & kNavAllAreas));
    filter_.setExcludeFlags(0);
    return filter_;
}

bool NavSurface::Nearest(const Vec3& p, float maxDistance, int areaMask, Vec3& out, dtPolyRef& ref,
                         float& distance) {
    // The negated test also turns away NaN, which a plain maxDistance < 0 would let through.
    if (!(maxDistance >= 0)) return false;
    Vec3 half;
    if (std::isinf(maxDistance)) {
        // An infinite box is replaced by one that reaches past the bounds on each axis: with
        // bounds 0 to 10 and p at 12, the half size is max(12, 2) + 1 = 13.
        half = glm::max(glm::abs(p - boundsMin_), glm::abs(p - boundsMax_)) + Vec3(1.f);
    } else {
        half = Vec3(maxDistance);
    }
    NearestQuery q;
    q.query = query_.get();
    q.point = p;
    if (dtStatusFailed(query_->queryPolygons(&p.x, &half.x, &Filter(areaMask), &q)) || !q.bestRef)
        return false;
    const float d = std::sqrt(q.bestSq);
    // The box reaches further at its corners: with maxDistance 1, a point offset by (1, 1, 1) is
    // about 1.73 away and is refused here.
    if (d > maxDistance) return false;
    out = q.best;
    ref = q.bestRef;
    distance = d;
    return true;
}

// findNearestPoly succeeds with a zero ref when the box touches no polygon, hence the second test.
// It favours polygons right under or over p, so its answer can differ from Nearest.
dtPolyRef NavSurface::NearestInBox(const Vec3& p, const Vec3& halfExtents, int areaMask, Vec3& out) {
    dtPolyRef ref = 0;
    float c[3];
    if (dtStatusFailed(query_->findNearestPoly(&p.x, &halfExtents.x, &Filter(areaMask), &ref, c)) || !ref)
        return 0;
    out = Vec3(c[0], c[1], c[2]);
    return ref;
}

int NavSurface::FindPath(dtPolyRef startRef, dtPolyRef endRef, const Vec3& start, const Vec3& end,
                         const dtQueryFilter& filter, bool& partial, Vec3& reachedEnd) {
    int n = 0;
    const dtStatus st = query_->findPath(startRef, endRef, &start.x, &end.x, &filter, path_.data(), &n,
                                         static_cast<int>(path_.size()));
    if (dtStatusFailed(st) || n == 0) return 0;
    partial = path_[n - 1] != endRef;
    reachedEnd = end;
    if (!partial) return n;
    // A* gives up on the polygon it judged nearest by its heuristic; the nearest reachable
    // point to the end is on whichever polygon the search reached is truly nearest. Every
    // node of the search is reachable; pick the best and walk its parents back to the start.
    const dtNodePool* pool = query_->getNodePool();
    const dtNode* best = nullptr;
    float bestSq = math::kInfinity;
    // Pool indices start at 1, and 0 means no node. The nodes are those left by the findPath
    // above, so no other search may run on query_ until the parents are walked.
    for (int i = 1; i <= pool->getNodeCount(); ++i) {
        const dtNode* node = pool->getNodeAtIdx(static_cast<unsigned int>(i));
        if (!node || !node->id) continue;
        float c[3];
        if (dtStatusFailed(query_->closestPointOnPoly(node->id, &end.x, c, nullptr))) continue;
        const float d = dtVdistSqr(c, &end.x);
        if (d < bestSq) {
            bestSq = d;
            best = node;
            reachedEnd = Vec3(c[0], c[1], c[2]);
        }
    }
    if (!best) return n;
    int count = 0;
    for (const dtNode* node = best; node; node = pool->getNodeAtIdx(node->pidx))
        ++count;
    if (count > static_cast<int>(path_.size())) return n;
    // Parents lead from the end to the start, so the buffer fills from the back: for the chain C,
    // B, A, C goes to index 2 and A to 0. The start's parent index 0 yields null and ends the
    // loop.
    int i = count;
    for (const dtNode* node = best; node; node = pool->getNodeAtIdx(node->pidx))
        path_[static_cast<size_t>(--i)] = node->id;
    return count;
}

float NavSurface::CorridorLength(dtPathCorridor& corridor, const dtQueryFilter& filter) {
    const int n = corridor.findCorners(corners_.data(), cornerFlags_.data(), cornerPolys_.data(), kMaxCorners,
                                       query_.get(), &filter);
    const float* from = corridor.getPos();
    float length = 0;
    for (int i = 0; i < n; ++i) {
        length += dtVdist(from, &corners_[3 * i]);
        from = &corners_[3 * i];
    }
    // The corners can stop before the target, at an off-mesh link or a full buffer; the rest is
    // then taken as a straight line. A corner 3 away with the target 4 beyond it gives 7. Testing
    // n == 0 first avoids reading index -1.
    if (n == 0 || !(cornerFlags_[n - 1] & DT_STRAIGHTPATH_END)) length += dtVdist(from, corridor.getTarget());
    return length;
}

// ---- links ----

void NavSurface::PackLinks() {
    // Entry i of every array belongs to links_[i], with six floats per link in linkVerts_. Run
    // this after each change to links_ and before the next tile build.
    linkVerts_.clear();
    linkRadii_.clear();
    linkFlags_.clear();
    linkAreas_.clear();
    linkDirs_.clear();
    linkIds_.clear();
    for (const Link& l : links_) {
        linkVerts_.insert(linkVerts_.end(), {l.a.x, l.a.y, l.a.z, l.b.x, l.b.y, l.b.z});
        linkRadii_.push_back(l.radius);
        linkFlags_.push_back(static_cast<unsigned short>(1u << l.area));
        linkAreas_.push_back(static_cast<unsigned char>(1 + l.area));
        linkDirs_.push_back(l.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
        linkIds_.push_back(static_cast<unsigned int>(l.id));
    }
}

void NavSurface::RebuildTilesAt(const Vec3& p) {
    const float tileWorld = settings_.tileSize * settings_.cellSize;
    const float* orig = cache_->getParams()->orig;
    // floor is needed because a bare cast rounds toward zero: with tiles of 12, 1 unit below the
    // origin is tile -1, not 0.
    const int tx = static_cast<int>(std::floor((p.x - orig[0]) / tileWorld));
    const int tz = static_cast<int>(std::floor((p.z - orig[2]) / tileWorld));
    cache_->buildNavMeshTilesAt(tx, tz, mesh_.get());
}

int NavSurface::AddLink(const Vec3& a, const Vec3& b, float radius, bool bidirectional, int area) {
    const int id = nextLinkId_++;
    links_.push_back({id, a, b, radius, bidirectional, std::clamp(area, 0, kNavAreaCount - 1)});
    PackLinks();
    // A link lives in the tile of its start point and reaches into the neighbouring tiles.
    RebuildTilesAt(a);
    return id;
}

void NavSurface::RemoveLink(int id) {
    auto it = std::find_if(links_.begin(), links_.end(), [id](const Link& l) { return l.id == id; });
    if (it == links_.end()) return;
    const Vec3 a = it->a;
    links_.erase(it);
    PackLinks();
    RebuildTilesAt(a);
}

// ---- carving ----

dtObstacleRef NavSurface::AddCarveCylinder(const Vec3& bottom, float radius, float height) {
    // addObstacle only queues a request; the mesh is cut when UpdateTileCache runs. A result of 0
    // means no obstacle, and RemoveCarve ignores it.
    dtObstacleRef ref = 0;
    if (dtStatusFailed(cache_->addObstacle(&bottom.x, radius, height, &ref))) {
        Log::Warning("navigation: too many carving obstacles at once; one is not cut");
        return 0;
    }
    cacheDirty_ = true;
    return ref;
}

dtObstacleRef NavSurface::AddCarveBox(const Vec3& center, const Vec3& halfExtents, float yawRadians) {
    dtObstacleRef ref = 0;
    if (dtStatusFailed(cache_->addBoxObstacle(&center.x, &halfExtents.x, yawRadians, &ref))) {
        Log::Warning("navigation: too many carving obstacles at once; one is not cut");
        return 0;
    }
    cacheDirty_ = true;
    return ref;
}

void NavSurface::RemoveCarve(dtObstacleRef ref) {
    if (!ref) return;
    cache_->removeObstacle(ref);
    cacheDirty_ = true;
}

void NavSurface::UpdateTileCache() {
    if (!cacheDirty_) return;
    // The cache rebuilds one tile per update; finish them all in this frame so a cut (or its
    // removal) is in place before the crowd moves.
    for (int i = 0; i < 256; ++i) {
        // If five tiles are touched, the fifth pass reports the cache up to date and ends the
        // loop; 256 bounds the work of one call.
        bool upToDate = false;
        if (dtStatusFailed(cache_->update(0.f, mesh_.get(), &upToDate)) || upToDate) break;
    }
    cacheDirty_ = false;
}

// ---- members ----

namespace {
template <class T>
void Erase(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}
}  // namespace

// Add an agent once only: duplicates are not filtered and would be stepped twice.
void NavSurface::AddAgent(NavMeshAgent* agent) {
    agents_.push_back(agent);
}
void NavSurface::RemoveAgent(NavMeshAgent* agent) {
    Erase(agents_, agent);
}
void NavSurface::AddObstacle(NavMeshObstacle* obstacle) {
    obstacles_.push_back(obstacle);
}
void NavSurface::RemoveObstacle(NavMeshObstacle* obstacle) {
    Erase(obstacles_, obstacle);
}
void NavSurface::AddBridge(NavMeshBridge* bridge) {
    bridges_.push_back(bridge);
}
void NavSurface::RemoveBridge(NavMeshBridge* bridge) {
    Erase(bridges_, bridge);
}

const NavMeshObstacle* NavSurface::StandInAt(int crowdIndex) const {
    for (const NavMeshObstacle* o : obstacles_)
        if (o->standInIndex() == crowdIndex) return o;
    return nullptr;
}

void NavSurface::Step(float dt) {
    // The indexed loops re-read the size, so a member added during a call does not invalidate the
    // walk.
    for (size_t i = 0; i < obstacles_.size(); ++i)
        obstacles_[i]->NavSync(*this, dt);
    // Cuts come before NavPreStep, so agents plan on the mesh as it is this frame.
    UpdateTileCache();
    for (size_t i = 0; i < agents_.size(); ++i)
        agents_[i]->NavPreStep(*this);
    // With dt 0 the crowd stands still, but the agents' calls around it still run.
    if (dt > 0) crowd_->update(dt, nullptr);
    for (size_t i = 0; i < agents_.size(); ++i)
        agents_[i]->NavPostStep(*this, dt);
}

}  // namespace engine
