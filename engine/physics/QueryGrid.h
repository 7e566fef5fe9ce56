#pragma once
// QueryGrid: where queries look for colliders (internal to engine/physics). The level is cut
// into square cells on the ground plane; every collider is listed in the cells its bounds
// cover, and colliders covering very many cells (floors, level meshes) in one list that every
// query tests. A ray walks only the cells under it, nearest first, and a closest-hit ray
// stops once the next cell begins beyond its best hit: far less work than walking Bullet's
// broadphase trees, which queries would otherwise share with the simulation.
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Collider;

class QueryGrid {
  public:
    static constexpr float kCell = 4.f;
    // A collider covering more cells than this goes to the list every query tests.
    static constexpr int kBigCells = 64;
    // A box query over more cells than this answers false: the caller walks Bullet instead.
    static constexpr int kMaxQueryCells = 256;

    void Insert(Collider& c);
    void Remove(Collider& c);
    // After the collider's bounds changed.
    void Update(Collider& c);
    void Clear();

    // Calls visit(c) once for each collider whose cells the segment o + d t, t in [0, maxT],
    // passes; visit answers the best hit distance so far (infinity while none), and the walk
    // ends at the first cell that starts beyond it.
    template <class F>
    void Ray(const Vec3& o, const Vec3& d, float maxT, F&& visit);
    // Calls visit(c) once for each collider listed in the cells the box covers. False (and no
    // calls) when the box covers too many cells.
    template <class F>
    bool Box(const Vec3& mn, const Vec3& mx, F&& visit);

  private:
    // The cell array grows to cover what is inserted, up to this many cells a side; colliders
    // beyond that (thrown far out of the level) join the list every query tests.
    static constexpr int kMaxCellsPerAxis = 512;

    static int CellOf(float v) { return static_cast<int>(std::floor(v / kCell)); }
    uint32_t NextStamp();
    static bool Stamp(Collider& c, uint32_t stamp);
    const std::vector<Collider*>* Cell(int x, int z) const {
        unsigned ux = static_cast<unsigned>(x - ox_), uz = static_cast<unsigned>(z - oz_);
        if (ux >= static_cast<unsigned>(nx_) || uz >= static_cast<unsigned>(nz_)) return nullptr;
        return &cells_[static_cast<size_t>(uz) * nx_ + ux];
    }
    // Makes the array cover the cells; false when that would make it too large.
    bool Cover(int x0, int z0, int x1, int z1);
    void Add(Collider& c);
    void Drop(Collider& c);
    void MakeRoomForMovers();

    int ox_ = 0, oz_ = 0;                        // cell coordinates of the array's first cell
    int nx_ = 0, nz_ = 0;                        // cells per side
    std::vector<std::vector<Collider*>> cells_;  // row-major by z
    std::vector<Collider*> big_;
    size_t movers_ = 0;         // colliders listed that have changed cells since they were inserted
    size_t roomForMovers_ = 0;  // the movers every cell in use has room for
    uint32_t stamp_ = 0;
};

}  // namespace engine

#include "engine/physics/Collider.h"

namespace engine {

inline bool QueryGrid::Stamp(Collider& c, uint32_t stamp) {
    if (c.queryStamp_ == stamp) return false;
    c.queryStamp_ = stamp;
    return true;
}

template <class F>
void QueryGrid::Ray(const Vec3& o, const Vec3& d, float maxT, F&& visit) {
    uint32_t stamp = NextStamp();
    float best = math::kInfinity;
    for (size_t i = 0; i < big_.size(); ++i)
        if (Stamp(*big_[i], stamp)) best = visit(*big_[i]);
    int cx = CellOf(o.x), cz = CellOf(o.z);
    Vec3 e = o + d * maxT;
    const int ex = CellOf(e.x), ez = CellOf(e.z);
    const int sx = d.x > 0 ? 1 : -1, sz = d.z > 0 ? 1 : -1;
    float tMaxX = d.x != 0 ? ((cx + (d.x > 0 ? 1 : 0)) * kCell - o.x) / d.x : math::kInfinity;
    float tMaxZ = d.z != 0 ? ((cz + (d.z > 0 ? 1 : 0)) * kCell - o.z) / d.z : math::kInfinity;
    const float tDeltaX = d.x != 0 ? kCell / std::abs(d.x) : math::kInfinity;
    const float tDeltaZ = d.z != 0 ? kCell / std::abs(d.z) : math::kInfinity;
    float enter = 0;
    for (int guard = 0; guard < 4096; ++guard) {
        if (best < enter) return;
        if (const std::vector<Collider*>* list = Cell(cx, cz))
            for (size_t i = 0; i < list->size(); ++i)
                if (Stamp(*(*list)[i], stamp)) best = visit(*(*list)[i]);
        if (cx == ex && cz == ez) return;
        if (tMaxX < tMaxZ) {
            enter = tMaxX;
            tMaxX += tDeltaX;
            cx += sx;
        } else {
            enter = tMaxZ;
            tMaxZ += tDeltaZ;
            cz += sz;
        }
        if (enter > maxT) return;
    }
}

template <class F>
bool QueryGrid::Box(const Vec3& mn, const Vec3& mx, F&& visit) {
    int x0 = CellOf(mn.x), x1 = CellOf(mx.x), z0 = CellOf(mn.z), z1 = CellOf(mx.z);
    if (static_cast<int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) > kMaxQueryCells) return false;
    uint32_t stamp = NextStamp();
    for (size_t i = 0; i < big_.size(); ++i)
        if (Stamp(*big_[i], stamp)) visit(*big_[i]);
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z)
            if (const std::vector<Collider*>* list = Cell(x, z))
                for (size_t i = 0; i < list->size(); ++i)
                    if (Stamp(*(*list)[i], stamp)) visit(*(*list)[i]);
    return true;
}

}  // namespace engine
