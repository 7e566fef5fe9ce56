/*
 * Splits a layout's open cells into areas that sight crosses freely, finds the openings between
 * them, and writes both as a scene component. A union-find forest groups the cells, with one extra
 * node standing for the outside; the finished groups are then numbered, and doorways, floor holes
 * and open tops are looked up against those numbers. The numbering must therefore follow all
 * joining and precede every search for openings. The scene half turns the resulting cell
 * rectangles into world boxes, using the generator's coordinate helpers.
 */
#include "tools/levels/SightRooms.h"

#include <map>
#include <numeric>

#include "tools/levels/SceneGenerator.h"

namespace levelgen {

namespace {

// Holds the forest and the result for a single run. It keeps a reference to the layout, which must
// outlive it, and its result is moved out at the end, so a finder serves one call.
class SightFinder {
  public:
    explicit SightFinder(const Layout& layout) : L_(layout) {
        cells_ = static_cast<size_t>(L_.storeyCount * L_.width * L_.height);
        // One node more than there are cells: the last is the outside, which has no cell of its
        // own. Each node starts as its own root.
        parent_.resize(cells_ + 1);
        std::iota(parent_.begin(), parent_.end(), size_t{0});
    }

    SightRooms Run() {
        Join();
        Number();
        Doors();
        Floors();
        Sky();
        return std::move(out_);
    }

  private:
    // Storey first, then row, then column. In a grid 10 wide and 5 high, storey 1, row 2, column 3
    // gives (1 * 5 + 2) * 10 + 3 = 73. The cell must lie in the grid.
    size_t Id(const CellAt& c) const {
        return static_cast<size_t>((c.storey * L_.height + c.row) * L_.width + c.col);
    }
    size_t Outside() const { return cells_; }
    // Halves the path while climbing: a visited node is hung on its grandparent, which keeps later
    // lookups short.
    size_t Find(size_t x) {
        while (parent_[x] != x)
            x = parent_[x] = parent_[parent_[x]];
        return x;
    }
    // Returns true when two separate groups became one; the loop in Join relies on that to know
    // when to stop.
    bool Union(size_t a, size_t b) {
        a = Find(a);
        b = Find(b);
        if (a == b) return false;
        // The outside stays its own root, so that Find(x) == Outside() tells it.
        if (a == Outside()) std::swap(a, b);
        parent_[a] = b;
        return true;
    }
    // Sight passes through everything but walls and doorways (a door is an opening).
    bool Open(const CellAt& c) const {
        if (!L_.InGrid(c)) return false;
        CellKind k = L_.KindAt(c);
        return k != CellKind::Wall && k != CellKind::Door;
    }
    template <class F>
    void ForEachCell(F f) const {
        for (int s = 0; s < L_.storeyCount; ++s)
            for (int r = 0; r < L_.height; ++r)
                for (int c = 0; c < L_.width; ++c)
                    f(CellAt{s, c, r});
    }

    // Groups cells within a storey. Cells of different storeys end up in one group only by way of
    // the outside, so any other room lies on a single storey.
    void Join() {
        ForEachCell([&](const CellAt& c) {
            if (!Open(c)) return;
            bool edge = c.col == 0 || c.row == 0 || c.col == L_.width - 1 || c.row == L_.height - 1;
            bool ground = c.storey == 0 && L_.KindAt(c) == CellKind::Void;
            int room = L_.RoomAt(c);
            bool sky = room >= 0 && !L_.rooms[static_cast<size_t>(room)].roof;
            // Seeds of the outside: an open cell on the grid's rim, void on the ground storey, or
            // a cell of a room without a roof. Neighbours joined to such a cell become outside
            // with it.
            if (edge || ground || sky) Union(Id(c), Outside());
            for (CellAt n : {CellAt{c.storey, c.col + 1, c.row}, CellAt{c.storey, c.col, c.row + 1}})
                if (Open(n)) Union(Id(c), Id(n));
        });
        // Air over the outside is outside, up through every storey.
        for (bool changed = true; changed;) {
            // One pass may not be enough: a cell turned outside takes its whole group along,
            // including cells under void that this pass has already gone by. Each successful union
            // leaves one group fewer, so the loop ends.
            changed = false;
            ForEachCell([&](const CellAt& c) {
                if (c.storey == 0 || L_.KindAt(c) != CellKind::Void) return;
                CellAt below{c.storey - 1, c.col, c.row};
                // Union stands before the ||, as the other order would skip it once changed is
                // true.
                if (Open(below) && Find(Id(below)) == Outside()) changed = Union(Id(c), Outside()) || changed;
            });
        }
    }

    // Gives groups their room numbers in the order their first cell is met, and fills roomOf,
    // which RoomAt and the searches for openings read.
    void Number() {
        out_.rooms.push_back({"Outside", {}});
        out_.roomOf.assign(static_cast<size_t>(L_.storeyCount),
                           std::vector<int>(static_cast<size_t>(L_.width * L_.height), -1));
        // The outside is entered beforehand so that it is room 0 even if no cell belongs to it.
        std::map<size_t, int> index{{Outside(), 0}};
        ForEachCell([&](const CellAt& c) {
            if (!Open(c)) return;
            size_t root = Find(Id(c));
            auto [it, fresh] = index.emplace(root, static_cast<int>(out_.rooms.size()));
            if (fresh) out_.rooms.push_back({"", {}});
            SightRoom& room = out_.rooms[static_cast<size_t>(it->second)];
            // The first cell with a layout room names the group, so an area spanning several
            // layout rooms bears the name of one. Room 0 already has a name and keeps it.
            if (room.name.empty() && L_.RoomAt(c) >= 0) {
                room.name = L_.rooms[static_cast<size_t>(L_.RoomAt(c))].name;
                if (L_.storeyCount > 1) room.name += ", storey " + std::to_string(c.storey);
            }
            out_.roomOf[static_cast<size_t>(c.storey)][static_cast<size_t>(c.row * L_.width + c.col)] =
                it->second;
        });
        for (size_t i = 1; i < out_.rooms.size(); ++i)
            if (out_.rooms[i].name.empty()) out_.rooms[i].name = "Open space " + std::to_string(i);
        for (int s = 0; s < L_.storeyCount; ++s)
            for (size_t i = 0; i < out_.rooms.size(); ++i) {
                // Rectangles are merged per storey, since the outside can have cells on several.
                std::vector<bool> mask(static_cast<size_t>(L_.width * L_.height), false);
                for (size_t k = 0; k < mask.size(); ++k)
                    mask[k] = out_.roomOf[static_cast<size_t>(s)][k] == static_cast<int>(i);
                for (const Rect& r : MergeRects(mask, L_.width, L_.height))
                    out_.rooms[i].cells.push_back({s, r});
            }
    }

    int RoomAt(const CellAt& c) const {
        if (!L_.InGrid(c)) return 0;  // past the grid's edge lies the outside
        return out_.roomOf[static_cast<size_t>(c.storey)][static_cast<size_t>(c.row * L_.width + c.col)];
    }

    void Doors() {
        for (const Door& d : L_.doors) {
            const Rect& r = d.cells;
            // South or west first: the low side along the world axis the doorway is passed on.
            CellAt low = d.alongRow ? CellAt{d.storey, r.c0, r.r0 + 1} : CellAt{d.storey, r.c0 - 1, r.r0};
            CellAt high = d.alongRow ? CellAt{d.storey, r.c0, r.r0 - 1} : CellAt{d.storey, r.c0 + 1, r.r0};
            int a = RoomAt(low), b = RoomAt(high);
            // A negative number means a wall or another doorway on that side. Equal numbers mean
            // that sight already gets round the door, so it separates nothing.
            if (a < 0 || b < 0 || a == b) continue;
            out_.openings.push_back({"door", d.storey, r, a, b, d.alongRow});
        }
    }

    // Pairs of rooms joined across a storey's floor (or its top), with the cells between them.
    void AddVertical(const std::string& kind, int storey,
                     const std::map<std::pair<int, int>, std::vector<bool>>& pairs) {
        // Cells are kept by pair of rooms, so one rectangle never mixes openings that join
        // different rooms. The last field has no meaning for these kinds and is just filled in.
        for (const auto& [rooms, mask] : pairs)
            for (const Rect& r : MergeRects(mask, L_.width, L_.height))
                out_.openings.push_back({kind, storey, r, rooms.first, rooms.second, true});
    }

    void Floors() {
        for (int s = 1; s < L_.storeyCount; ++s) {
            std::map<std::pair<int, int>, std::vector<bool>> pairs;
            for (int r = 0; r < L_.height; ++r)
                for (int c = 0; c < L_.width; ++c) {
                    CellAt at{s, c, r}, below{s - 1, c, r};
                    if (L_.KindAt(at) != CellKind::Void || !Open(below)) continue;
                    int lo = RoomAt(below), hi = RoomAt(at);
                    // Happens when both cells are outside, as no other room spans two storeys.
                    if (lo == hi) continue;
                    auto& mask = pairs[{lo, hi}];
                    // Sizes the mask when the pair is new; later calls leave it as it is.
                    mask.resize(static_cast<size_t>(L_.width * L_.height), false);
                    mask[static_cast<size_t>(r * L_.width + c)] = true;
                }
            AddVertical("floor", s, pairs);
        }
    }

    // Over the top storey's open cells there is no ceiling: sight goes on into the sky.
    void Sky() {
        int top = L_.storeyCount - 1;
        std::map<std::pair<int, int>, std::vector<bool>> pairs;
        for (int r = 0; r < L_.height; ++r)
            for (int c = 0; c < L_.width; ++c) {
                CellAt at{top, c, r};
                int room = RoomAt(at);
                // Room 0 is the sky's own side and needs no opening to itself. In a layout of one
                // storey all void is outside, so nothing is added here.
                if (L_.KindAt(at) != CellKind::Void || room <= 0) continue;
                auto& mask = pairs[{room, 0}];
                mask.resize(static_cast<size_t>(L_.width * L_.height), false);
                mask[static_cast<size_t>(r * L_.width + c)] = true;
            }
        AddVertical("sky", top, pairs);
    }

    const Layout& L_;
    size_t cells_ = 0;
    std::vector<size_t> parent_;
    SightRooms out_;
};

}  // namespace

SightRooms FindSightRooms(const Layout& layout) {
    return SightFinder(layout).Run();
}

namespace detail {

Json SceneGenerator::RoomGraph() {
    const SightRooms sight = FindSightRooms(L_);
    const int top = L_.storeyCount - 1;
    // A storey's space runs from under its floor slab to under the next storey's slab.
    auto bandLow = [&](int s) { return Y(s) - kSlab; };
    auto bandHigh = [&](int s) { return s < top ? Y(s + 1) - kSlab : Y(top) + sh_; };
    // Sorts the corners, because Z falls as the row grows: the first row of a rectangle gives the
    // larger z.
    auto box = [&](double x0, double y0, double z0, double x1, double y1, double z1) {
        Json b = Json::object();
        b["min"] = SceneBuilder::V(std::min(x0, x1), std::min(y0, y1), std::min(z0, z1));
        b["max"] = SceneBuilder::V(std::max(x0, x1), std::max(y0, y1), std::max(z0, z1));
        return b;
    };
    Json graph = B_.Component(v::kRoomGraph);
    graph[K(v::kRoomGraphBounds)] = box(X(0), bandLow(0), Z(0), X(L_.width), bandHigh(top), Z(L_.height));
    Json rooms = Json::array();
    for (size_t i = 0; i < sight.rooms.size(); ++i) {
        const SightRoom& room = sight.rooms[i];
        Json entry = Json::object();
        entry[K(v::kRoomGraphName)] = room.name;
        if (i == 0) entry[K(v::kRoomGraphOutside)] = true;
        Json boxes = Json::array();
        for (const StoreyRect& sr : room.cells)
            boxes.push_back(box(X(sr.cells.c0), bandLow(sr.storey), Z(sr.cells.r0), X(sr.cells.c1 + 1),
                                bandHigh(sr.storey), Z(sr.cells.r1 + 1)));
        entry[K(v::kRoomGraphBoxes)] = boxes;
        rooms.push_back(entry);
    }
    graph[K(v::kRoomGraphRooms)] = rooms;
    Json openings = Json::array();
    for (const SightOpening& o : sight.openings) {
        const Rect& r = o.cells;
        Json entry = Json::object();
        entry[K(v::kRoomGraphKind)] = o.kind;
        entry[K(v::kRoomGraphOpeningRooms)] = Json::array({o.low, o.high});
        // The axis sight passes along: 0 is x, 1 is y, 2 is z. Floors and the sky keep 1; a
        // doorway lying along a row is passed north-south, along z.
        int axis = 1;
        double y0 = Y(o.storey), y1 = Y(o.storey);
        if (o.kind == "door") {
            axis = o.alongRow ? 2 : 0;
            y1 += P_.doorHeight;
        } else if (o.kind == "floor") {
            y0 -= kSlab;  // the hole in the upper storey's floor slab
        } else {
            // For a top storey from 3 to 6 this gives a box from 5.79 to 6.
            y0 = bandHigh(top) - kCeilingGap;  // where the ceiling would be, up to the top
            y1 = bandHigh(top);
        }
        entry[K(v::kRoomGraphAxis)] = axis;
        entry[K(v::kRoomGraphBox)] = box(X(r.c0), y0, Z(r.r0), X(r.c1 + 1), y1, Z(r.r1 + 1));
        openings.push_back(entry);
    }
    graph[K(v::kRoomGraphOpenings)] = openings;
    Json node = B_.Object("Rooms", {});
    AddComponent(node, graph);
    return node;
}

}  // namespace detail

}  // namespace levelgen
