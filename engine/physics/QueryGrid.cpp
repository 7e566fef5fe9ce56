#include "engine/physics/QueryGrid.h"

#include <algorithm>

namespace engine {

namespace {
// Bounds are widened a little so a ray grazing a cell edge still finds what touches it.
constexpr float kPad = 0.01f;
}  // namespace

uint32_t QueryGrid::NextStamp() {
    if (++stamp_ == 0) {
        // Wrapped around: forget every old stamp.
        for (auto& [key, list] : cells_)
            for (Collider* c : list)
                c->queryStamp_ = 0;
        for (Collider* c : big_)
            c->queryStamp_ = 0;
        stamp_ = 1;
    }
    return stamp_;
}

bool QueryGrid::Stamp(Collider& c, uint32_t stamp) {
    if (c.queryStamp_ == stamp) return false;
    c.queryStamp_ = stamp;
    return true;
}

void QueryGrid::Add(Collider& c) {
    const WorldShape& w = c.worldShape();
    int x0 = CellOf(w.aabbMin.x - kPad), x1 = CellOf(w.aabbMax.x + kPad);
    int z0 = CellOf(w.aabbMin.z - kPad), z1 = CellOf(w.aabbMax.z + kPad);
    c.inGrid_ = true;
    if (static_cast<int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) > kBigCells) {
        c.gridBig_ = true;
        big_.push_back(&c);
        return;
    }
    c.gridBig_ = false;
    c.gridCells_[0] = x0, c.gridCells_[1] = z0, c.gridCells_[2] = x1, c.gridCells_[3] = z1;
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z)
            cells_[Key(x, z)].push_back(&c);
}

void QueryGrid::Drop(Collider& c) {
    if (!c.inGrid_) return;
    c.inGrid_ = false;
    if (c.gridBig_) {
        big_.erase(std::remove(big_.begin(), big_.end(), &c), big_.end());
        return;
    }
    for (int x = c.gridCells_[0]; x <= c.gridCells_[2]; ++x) {
        for (int z = c.gridCells_[1]; z <= c.gridCells_[3]; ++z) {
            auto it = cells_.find(Key(x, z));
            if (it == cells_.end()) continue;
            auto& list = it->second;
            // Empty cells stay, so colliders that cross back and forth allocate nothing.
            list.erase(std::remove(list.begin(), list.end(), &c), list.end());
        }
    }
}

void QueryGrid::Insert(Collider& c) {
    Drop(c);
    Add(c);
}
void QueryGrid::Remove(Collider& c) {
    Drop(c);
}

void QueryGrid::Update(Collider& c) {
    if (!c.inGrid_) return;
    const WorldShape& w = c.worldShape();
    int x0 = CellOf(w.aabbMin.x - kPad), x1 = CellOf(w.aabbMax.x + kPad);
    int z0 = CellOf(w.aabbMin.z - kPad), z1 = CellOf(w.aabbMax.z + kPad);
    if (!c.gridBig_ && x0 == c.gridCells_[0] && z0 == c.gridCells_[1] && x1 == c.gridCells_[2] &&
        z1 == c.gridCells_[3])
        return;  // still in the same cells
    Drop(c);
    Add(c);
}

void QueryGrid::Clear() {
    for (auto& [key, list] : cells_)
        for (Collider* c : list)
            c->inGrid_ = false;
    for (Collider* c : big_)
        c->inGrid_ = false;
    cells_.clear();
    big_.clear();
}

}  // namespace engine
