// The bake: level triangles to tile-cache layers with Recast, then every tile to Detour.
// Each tile is rasterised with a border so that tiles meet cleanly; storeys become separate
// layers of the same tile, so floors above each other stay apart.
#include <Recast.h>

#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavSurface.h"

namespace engine {

namespace {

// Passes Recast's error messages to our log.
class BakeContext : public rcContext {
  public:
    // True switches on Recast's logging; with it off, messages would not reach doLog.
    BakeContext() : rcContext(true) {}
    std::string lastError;

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // Keeps just the latest error, which Bake appends to its own message; other categories are
        // dropped.
        if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<size_t>(len));
    }
};

// Recast objects must go back through their own free functions. These deleters let unique_ptr do
// that on each early return in Bake.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* h) const { rcFreeHeightField(h); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* h) const { rcFreeCompactHeightfield(h); }
};
struct LayersDeleter {
    void operator()(rcHeightfieldLayerSet* l) const { rcFreeHeightfieldLayerSet(l); }
};

// Sizes the surface in Init and also caps the packing loop, so the two agree.
constexpr int kMaxLayersPerTile = 8;

}  // namespace

// Runs in two passes over the tile grid. The first voxelises each tile, filters and erodes it,
// splits it into layers and packs those into the tile cache; the second builds the Detour mesh
// from the cache. A failure that stops the bake sets error and returns null, and the partly filled
// surface is freed with its unique_ptr.
std::unique_ptr<NavSurface> NavSurface::Bake(const NavGeometry& geometry, const NavBakeSettings& settingsIn,
                                             std::string& error) {
    const auto started = std::chrono::steady_clock::now();
    NavBakeSettings s = settingsIn;
    std::string problems;
    // Bad settings do not stop the bake: Sanitize repairs this copy, and the caller's settings
    // stay as they were.
    if (!s.Sanitize(problems)) Log::Warning("navigation settings: ", problems);

    const int triCount = geometry.triangleCount();
    const int vertCount = static_cast<int>(geometry.vertices.size() / 3);
    if (geometry.walkableTriangles == 0 || triCount == 0) {
        error = "no walkable geometry";
        return nullptr;
    }
    // A NaN or infinite coordinate would make the slope test and the cell indices meaningless.
    for (float v : geometry.vertices)
        if (!std::isfinite(v)) {
            error = "geometry has non-finite vertices";
            return nullptr;
        }

    // Walkable triangles steeper than the agent's slope block instead.
    std::vector<unsigned char> areas = geometry.areas;
    // The y of a unit normal is the cosine of the slope, so a 45 degree limit asks for more than
    // about 0.707.
    const float minUp = std::cos(s.agentSlope * math::kDeg2Rad);
    for (int t = 0; t < triCount; ++t) {
        // Area 0 means not walkable. Such triangles are still rasterised below, so they act as
        // obstacles.
        if (!areas[t]) continue;
        const float* a = &geometry.vertices[3 * geometry.triangles[3 * t]];
        const float* b = &geometry.vertices[3 * geometry.triangles[3 * t + 1]];
        const float* c = &geometry.vertices[3 * geometry.triangles[3 * t + 2]];
        Vec3 n = glm::cross(Vec3(b[0] - a[0], b[1] - a[1], b[2] - a[2]),
                            Vec3(c[0] - a[0], c[1] - a[1], c[2] - a[2]));
        const float len = glm::length(n);
        // A triangle without area has no normal, and testing the length first avoids dividing by
        // zero. Winding matters: a triangle facing down has a negative y and is blocked as well.
        if (len <= 0 || n.y / len <= minUp) areas[t] = 0;
    }

    const float cs = s.cellSize, ch = s.cellHeight;
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof cfg);
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Height and radius round up and climb rounds down, so the agent in cells is no smaller and no
    // better a climber than asked. The defaults give 20 cells of height, 4 of climb and 3 of
    // radius (0.5 / 0.2 = 2.5).
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    // The border must be wider than the erosion, so that erosion starting at the grid's outer edge
    // stays out of the tile itself. The defaults give 3 + 3 = 6, and a grid of 64 + 12 = 76 cells
    // a side.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;

    Vec3 bmin = geometry.boundsMin, bmax = geometry.boundsMax;
    bmin.y -= ch;
    bmax.y += s.agentHeight;
    const Vec3 extent = bmax - bmin;
    // Tested as floats before rcCalcGridSize turns these quotients into ints.
    if (extent.x / cs > 1e6f || extent.z / cs > 1e6f || extent.y / ch > 1e6f) {
        error = "the level is far too large for the cell size";
        return nullptr;
    }
    int gridW = 0, gridH = 0;
    rcCalcGridSize(&bmin.x, &bmax.x, cs, &gridW, &gridH);
    // Rounds up so a partly filled last tile is kept: 130 cells at 64 per tile give (130 + 63) /
    // 64 = 3.
    const int tilesX = (gridW + s.tileSize - 1) / s.tileSize;
    const int tilesZ = (gridH + s.tileSize - 1) / s.tileSize;
    if (tilesX * tilesZ > 4096) {
        error = "the level is too large for the cell size (" + std::to_string(tilesX * tilesZ) + " tiles)";
        return nullptr;
    }

    std::unique_ptr<NavSurface> surface(new NavSurface());
    if (!surface->Init(s, bmin, tilesX, tilesZ, kMaxLayersPerTile, error)) return nullptr;
    // The surface reports the geometry's own bounds, without the vertical padding added to bmin
    // and bmax.
    surface->boundsMin_ = geometry.boundsMin;
    surface->boundsMax_ = geometry.boundsMax;

    BakeContext ctx;
    const float tileWorld = s.tileSize * cs;
    int layerCount = 0;
    for (int tz = 0; tz < tilesZ; ++tz) {
        for (int tx = 0; tx < tilesX; ++tx) {
            // The box reaches one border past the tile on each side, so neighbouring geometry
            // shapes its edges. With the defaults a tile is 12.8 m wide and its box starts 1.2 m
            // earlier.
            cfg.bmin[0] = bmin.x + tx * tileWorld - cfg.borderSize * cs;
            cfg.bmin[1] = bmin.y;
            cfg.bmin[2] = bmin.z + tz * tileWorld - cfg.borderSize * cs;
            cfg.bmax[0] = bmin.x + (tx + 1) * tileWorld + cfg.borderSize * cs;
            cfg.bmax[1] = bmax.y;
            cfg.bmax[2] = bmin.z + (tz + 1) * tileWorld + cfg.borderSize * cs;

            std::unique_ptr<rcHeightfield, HeightfieldDeleter> hf(rcAllocHeightfield());
            if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cs, ch)) {
                error = "out of memory for the heightfield";
                return nullptr;
            }
            // Every tile is given all the triangles and Recast skips those outside the box, so the
            // cost grows with triangles times tiles.
            if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), vertCount, geometry.triangles.data(),
                                      areas.data(), triCount, *hf, cfg.walkableClimb)) {
                error = "rasterising failed: " + ctx.lastError;
                return nullptr;
            }
            // The order matters: this filter can make low obstacles within climbing height
            // walkable, and the ledge and headroom filters must then judge the result.
            rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
            rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
            rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

            std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
            if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
                error = "compacting the heightfield failed: " + ctx.lastError;
                return nullptr;
            }
            // The compact form replaces the spans, so their memory is released before the later
            // steps allocate.
            hf.reset();
            // Pulls the walkable area back from walls and drops by the agent's radius, so a path
            // for the agent's centre keeps its body clear.
            if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
                error = "eroding the walkable area failed: " + ctx.lastError;
                return nullptr;
            }
            std::unique_ptr<rcHeightfieldLayerSet, LayersDeleter> lset(rcAllocHeightfieldLayerSet());
            if (!lset || !rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *lset)) {
                error = "building layers failed: " + ctx.lastError;
                return nullptr;
            }
            for (int i = 0; i < std::min(lset->nlayers, kMaxLayersPerTile); ++i) {
                const rcHeightfieldLayer& layer = lset->layers[i];
                dtTileCacheLayerHeader header;
                std::memset(&header, 0, sizeof header);
                header.magic = DT_TILECACHE_MAGIC;
                header.version = DT_TILECACHE_VERSION;
                // The cache's tile grid is two-dimensional, so its y is the world's z. The layer
                // index tells storeys at one grid position apart.
                header.tx = tx;
                header.ty = tz;
                header.tlayer = i;
                std::memcpy(header.bmin, layer.bmin, sizeof header.bmin);
                std::memcpy(header.bmax, layer.bmax, sizeof header.bmax);
                // These header fields are one byte each, the 8-bit limit that Sanitize checks
                // tileSize and the border against.
                header.width = static_cast<unsigned char>(layer.width);
                header.height = static_cast<unsigned char>(layer.height);
                header.minx = static_cast<unsigned char>(layer.minx);
                header.maxx = static_cast<unsigned char>(layer.maxx);
                header.miny = static_cast<unsigned char>(layer.miny);
                header.maxy = static_cast<unsigned char>(layer.maxy);
                header.hmin = static_cast<unsigned short>(layer.hmin);
                header.hmax = static_cast<unsigned short>(layer.hmax);
                unsigned char* data = nullptr;
                int dataSize = 0;
                if (dtStatusFailed(dtBuildTileCacheLayer(surface->compressor_.get(), &header, layer.heights,
                                                         layer.areas, layer.cons, &data, &dataSize))) {
                    error = "packing a tile layer failed";
                    return nullptr;
                }
                // With DT_COMPRESSEDTILE_FREE_DATA the cache owns the data once addTile succeeds.
                // On failure it is still ours and must be freed here.
                if (dtStatusFailed(
                        surface->cache()->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
                    dtFree(data);
                    error = "the tile cache is full";
                    return nullptr;
                }
                ++layerCount;
            }
            if (lset->nlayers > kMaxLayersPerTile)
                Log::Warning("navigation bake: tile ", tx, ",", tz, " has ", lset->nlayers, " storeys; only ",
                             kMaxLayersPerTile, " are kept");
        }
    }
    // One call builds all the layers at a grid position, so this waits until they are in the
    // cache.
    for (int tz = 0; tz < tilesZ; ++tz)
        for (int tx = 0; tx < tilesX; ++tx)
            surface->cache()->buildNavMeshTilesAt(tx, tz, surface->mesh());

    int polygons = 0;
    const dtNavMesh* mesh = surface->mesh();
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        // getMaxTiles counts slots, and a slot without a header holds no tile.
        if (tile && tile->header) polygons += tile->header->polyCount;
    }
    // Geometry can pass the first checks and still lose everything to the filters or the erosion,
    // so an empty mesh is reported as a failure.
    if (polygons == 0) {
        error = "the bake found no walkable surface wide and tall enough for the agent";
        return nullptr;
    }
    surface->stats_.triangles = triCount;
    // Counts grid positions, including those that produced no layer.
    surface->stats_.tiles = tilesX * tilesZ;
    surface->stats_.layers = layerCount;
    surface->stats_.polygons = polygons;
    surface->stats_.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return surface;
}

}  // namespace engine
