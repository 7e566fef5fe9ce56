#include "engine/physics/QueryGrid.h"

#include <algorithm>

namespace engine {

namespace {
// Bounds are widened a little so a ray grazing a cell edge still finds what touches it.
constexpr float kPad = 0.01f;
constexpr size_t kCellGrowth = 16;
}  // namespace

uint32_t QueryGrid::NextStamp() {
    if (++stamp_ == 0) {
        // Wrapped around: forget every old stamp.
        for (auto& list : cells_)
            for (Collider* c : list)
                c->queryStamp_ = 0;
        for (Collider* c : big_)
            c->queryStamp_ = 0;
        stamp_ = 1;
    }
    return stamp_;
}

bool QueryGrid::Cover(int x0, int z0, int x1, int z1) {
    if (nx_ > 0 && x0 >= ox_ && z0 >= oz_ && x1 < ox_ + nx_ && z1 < oz_ + nz_) return true;
    // Grow with some room to spare, so a level loading piece by piece rebuilds rarely.
    int64_t gx0 = nx_ > 0 ? std::min(ox_, x0) : x0, gz0 = nx_ > 0 ? std::min(oz_, z0) : z0;
    int64_t gx1 = nx_ > 0 ? std::max(ox_ + nx_ - 1, x1) : x1,
            gz1 = nx_ > 0 ? std::max(oz_ + nz_ - 1, z1) : z1;
    // A first collider in cell (0, 0) gives -4 to 4 on both axes, a 9 by 9 array.
    gx0 -= 4, gz0 -= 4, gx1 += 4, gz1 += 4;
    int64_t w = gx1 - gx0 + 1, h = gz1 - gz0 + 1;
    // Refused before any member changes, so the present cells stay valid and Add falls back to
    // big_.
    if (w > kMaxCellsPerAxis || h > kMaxCellsPerAxis) return false;
    std::vector<std::vector<Collider*>> grown(static_cast<size_t>(w * h));
    // Colliders store absolute cell coordinates, so their ranges survive the new origin.
    for (int z = 0; z < nz_; ++z)
        for (int x = 0; x < nx_; ++x)
            grown[static_cast<size_t>((z + oz_ - gz0) * w + (x + ox_ - gx0))] =
                std::move(cells_[static_cast<size_t>(z) * nx_ + x]);
    cells_ = std::move(grown);
    ox_ = static_cast<int>(gx0), oz_ = static_cast<int>(gz0);
    nx_ = static_cast<int>(w), nz_ = static_cast<int>(h);
    return true;
}

void QueryGrid::Add(Collider& c) {
    const WorldShape& w = c.worldShape();
    int x0 = CellOf(w.aabbMin.x - kPad), x1 = CellOf(w.aabbMax.x + kPad);
    int z0 = CellOf(w.aabbMin.z - kPad), z1 = CellOf(w.aabbMax.z + kPad);
    c.inGrid_ = true;
    if (static_cast<int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) > kBigCells || !Cover(x0, z0, x1, z1)) {
        c.gridBig_ = true;
        big_.push_back(&c);
        return;
    }
    c.gridBig_ = false;
    c.gridCells_[0] = x0, c.gridCells_[1] = z0, c.gridCells_[2] = x1, c.gridCells_[3] = z1;
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            auto& list = cells_[static_cast<size_t>(z - oz_) * nx_ + (x - ox_)];
            if (list.size() == list.capacity())
                list.reserve(std::max({kCellGrowth, 2 * list.capacity(), list.size() + roomForMovers_}));
            list.push_back(&c);
        }
}

void QueryGrid::Drop(Collider& c) {
    if (!c.inGrid_) return;
    c.inGrid_ = false;
    if (c.gridBig_) {
        big_.erase(std::remove(big_.begin(), big_.end(), &c), big_.end());
        return;
    }
    // Cells keep their storage, so colliders that cross back and forth allocate nothing.
    for (int z = c.gridCells_[1]; z <= c.gridCells_[3]; ++z) {
        for (int x = c.gridCells_[0]; x <= c.gridCells_[2]; ++x) {
            auto& list = cells_[static_cast<size_t>(z - oz_) * nx_ + (x - ox_)];
            list.erase(std::remove(list.begin(), list.end(), &c), list.end());
        }
    }
}

// Crowds gather in new cells all through a match: were cells to grow to each new high, play
// would allocate now and then for minutes. Instead every cell in use gets room for all the
// colliders that move, each time their number doubles (when characters come in, at the start).
void QueryGrid::MakeRoomForMovers() {
    roomForMovers_ = std::max(kCellGrowth, 2 * movers_);
    for (auto& list : cells_)
        if (!list.empty()) list.reserve(list.size() + roomForMovers_);
}

void QueryGrid::Insert(Collider& c) {
    Drop(c);
    Add(c);
}
void QueryGrid::Remove(Collider& c) {
    Drop(c);
    if (c.gridMoved_) {
        c.gridMoved_ = false;
        --movers_;
    }
}

void QueryGrid::Update(Collider& c) {
    if (!c.inGrid_) return;
    const WorldShape& w = c.worldShape();
    int x0 = CellOf(w.aabbMin.x - kPad), x1 = CellOf(w.aabbMax.x + kPad);
    int z0 = CellOf(w.aabbMin.z - kPad), z1 = CellOf(w.aabbMax.z + kPad);
    if (!c.gridBig_ && x0 == c.gridCells_[0] && z0 == c.gridCells_[1] && x1 == c.gridCells_[2] &&
        z1 == c.gridCells_[3])
        return;  // still in the same cells
    if (!c.gridMoved_) {
        c.gridMoved_ = true;
        if (++movers_ > roomForMovers_) MakeRoomForMovers();
    }
    Drop(c);
    Add(c);
}

void QueryGrid::Clear() {
    for (auto& list : cells_)
        for (Collider* c : list)
            c->inGrid_ = c->gridMoved_ = false;
    for (Collider* c : big_)
        c->inGrid_ = c->gridMoved_ = false;
    movers_ = roomForMovers_ = 0;
    cells_.clear();
    big_.clear();
    ox_ = oz_ = nx_ = nz_ = 0;
}

}  // namespace engine
