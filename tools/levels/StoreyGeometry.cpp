/*
 * Builds the fixed body of the level, storey by storey: floors, ceilings, walls, wall paint,
 * lights, stairs and railings. Most parts start from a mask of grid cells, merge it into
 * rectangles and place one box per rectangle; paint and railings instead scan grid lines and join
 * neighbouring faces into runs. Heights are measured from the storey's floor top and interlock
 * through the shared slab and gap constants, so changing one moves several parts against each
 * other. Ids are handed out as nodes are made, so the order of the calls also decides the
 * numbering.
 */
#include "tools/levels/SceneGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace levelgen::detail {

Json SceneGenerator::Geometry() {
    Json level = Group("Level");
    Static(level);
    for (int s = 0; s < L_.storeyCount; ++s) {
        Json storey = Group("Storey " + std::to_string(s));
        Static(storey);
        Add(storey, Floors(s));
        Add(storey, Ceilings(s));
        Add(storey, Walls(s));
        Add(storey, Paint(s));
        Add(storey, Lights(s));
        // Stairs, railings and props are left out when their group has no children. The dropped
        // group has still taken an id, so the numbering has a gap there.
        if (Json st = Stairs(s); st.contains("children")) Add(storey, st);
        if (Json rl = Railings(s); rl.contains("children")) Add(storey, rl);
        if (Json pr = Props(s); pr.contains("children")) Add(storey, pr);
        Add(level, storey);
    }
    return level;
}

// Covers the cells coloured by this room, which can include walls and doorways that took a
// neighbour's room. With skipFlights, cells of a flight that starts on this storey are left out,
// which keeps ceilings and lights off the stairs.
std::vector<Rect> SceneGenerator::RoomRects(int s, int room, bool skipFlights) const {
    // Index(0, height) is the index just past the last row, that is width * height.
    std::vector<bool> mask(Index(0, L_.height), false);
    for (int r = 0; r < L_.height; ++r)
        for (int c = 0; c < L_.width; ++c) {
            if (FloorRoom(s, c, r) != room) continue;
            if (skipFlights && L_.FlightAt({s, c, r}) >= 0) continue;
            mask[Index(c, r)] = true;
        }
    return MergeRects(mask, L_.width, L_.height);
}

Json SceneGenerator::Floors(int s) {
    Json g = Group("Floors");
    Static(g);
    for (int room = 0; room < static_cast<int>(L_.rooms.size()); ++room) {
        int i = 0;
        for (const Rect& r : RoomRects(s, room, false)) {
            // Centred half a slab down, so that the top of the floor lies exactly at the storey's
            // height: 2.8 to 3 for storey 1 with storeys 3 high. Cells under stairs keep their
            // floor.
            Vec c = RectCentre(s, r, -kSlab / 2);
            Add(g, SolidBox("Floor " + RoomOf(room).name + " " + std::to_string(i++), c,
                            {r.Columns() * cs_, kSlab, r.Rows() * cs_}, RoomOf(room).floor, v::kLayerDefault,
                            true, RoomOf(room).material));
        }
    }
    return g;
}

Json SceneGenerator::Ceilings(int s) {
    Json g = Group("Ceilings");
    Static(g);
    for (int room = 0; room < static_cast<int>(L_.rooms.size()); ++room) {
        // A room without a roof gets no visible ceiling here but still gets its collider from
        // CeilingSlabs.
        if (!RoomOf(room).roof) continue;
        int i = 0;
        for (const Rect& r : RoomRects(s, room, true)) {
            // A plane facing down: seen from the room, not from the map camera above.
            Json n = B_.Primitive("Ceiling " + RoomOf(room).name + " " + std::to_string(i++), v::kMeshPlane,
                                  RectCentre(s, r, sh_ - kCeilingGap), {r.Columns() * cs_, 1, r.Rows() * cs_},
                                  RoomOf(room).ceiling, RoomOf(room).material);
            // Half a turn about x points the plane's face downward.
            n["rotation"] = SceneBuilder::V(180, 0, 0);
            Static(n);
            Add(g, n);
        }
    }
    CeilingSlabs(s, g);
    return g;
}

void SceneGenerator::CeilingSlabs(int s, Json& ceilings) {
    // Colliders only, over the ceiling plane: rooms open to the sky get one too (the sky
    // stays in view, but a jump still ends under the walls' tops). Over flights of stairs
    // there is none, so the way up stays open.
    for (int room = 0; room < static_cast<int>(L_.rooms.size()); ++room) {
        int i = 0;
        for (const Rect& r : RoomRects(s, room, true)) {
            Json n = B_.Object("Ceiling Slab " + RoomOf(room).name + " " + std::to_string(i++),
                               RectCentre(s, r, sh_ - kCeilingGap + kCeilingSlab / 2), {},
                               {r.Columns() * cs_, kCeilingSlab, r.Rows() * cs_});
            Layer(n, v::kLayerWall);
            Static(n);
            B_.AddBoxCollider(n);
            Add(ceilings, n);
        }
    }
}

Json SceneGenerator::Walls(int s) {
    Json g = Group("Walls");
    Static(g);
    std::vector<bool> mask(Index(0, L_.height), false);
    for (int r = 0; r < L_.height; ++r)
        for (int c = 0; c < L_.width; ++c)
            mask[Index(c, r)] = L_.KindAt({s, c, r}) == CellKind::Wall;
    // Walls and lintels share this counter, so names do not repeat within the group.
    int i = 0;
    for (const Rect& r : MergeRects(mask, L_.width, L_.height)) {
        // From under the slab to the next storey, so storeys close without gaps.
        Vec c = RectCentre(s, r, (sh_ - kSlab) / 2);
        Add(g, SolidBox("Wall " + std::to_string(i++), c, {r.Columns() * cs_, sh_ + kSlab, r.Rows() * cs_},
                        kWallCore, v::kLayerWall, false));
    }
    // Lintels over doorways (elevators carry their own).
    for (const Door& d : L_.doors) {
        if (d.storey != s) continue;
        Add(g, Lintel("Lintel " + std::to_string(i++), s, d.cells));
    }
    return g;
}

// Fills the doorway from the door's height to the next storey's floor. With a storey of 3 and a
// door of 2.2 the box is 0.8 high, centred at 2.6. The door must be lower than the storey, or no
// height is left.
Json SceneGenerator::Lintel(const std::string& name, int s, const Rect& r) {
    double h = sh_ - P_.doorHeight;
    Vec c = RectCentre(s, r, P_.doorHeight + h / 2);
    return SolidBox(name, c, {r.Columns() * cs_, h, r.Rows() * cs_}, kWallCore, v::kLayerWall, false);
}

// Thin panels in the room's colour on every wall face that looks into a room.
Json SceneGenerator::Paint(int s) {
    Json g = Group("Paint");
    Static(g);
    // Panels end at the ceiling plane, not at the top of the wall.
    double h = sh_ - kCeilingGap;
    int i = 0;
    // Each pass paints the wall faces that look in direction d. North and south faces form runs
    // along a row, east and west faces along a column.
    for (Dir d : {Dir::North, Dir::East, Dir::South, Dir::West}) {
        bool rowLines = d == Dir::North || d == Dir::South;
        int lines = rowLines ? L_.height : L_.width;
        int length = rowLines ? L_.width : L_.height;
        for (int line = 0; line < lines; ++line) {
            int runStart = -1, runRoom = -1;
            // Closes the run that ends before cell `end` and makes its panel; without an open run
            // it does nothing, so it can be called freely.
            auto flush = [&](int end) {
                if (runStart < 0) return;
                int n = end - runStart;
                Vec centre, size;
                if (rowLines) {
                    // The north face of row `line` lies at Z(line), the south face at Z(line + 1),
                    // because z falls as rows grow.
                    double zFace = d == Dir::North ? Z(line) : Z(line + 1);
                    double off = (d == Dir::North ? 1 : -1) * kPaint / 2;
                    // The panel stands a millimetre clear of the wall, so its back does not share
                    // a plane with the wall's face.
                    centre = {X(runStart + n / 2.0), Y(s) + h / 2,
                              zFace + off + (d == Dir::North ? 0.001 : -0.001)};
                    size = {n * cs_, h, kPaint};
                } else {
                    double xFace = d == Dir::East ? X(line + 1) : X(line);
                    double off = (d == Dir::East ? 1 : -1) * kPaint / 2;
                    centre = {xFace + off + (d == Dir::East ? 0.001 : -0.001), Y(s) + h / 2,
                              Z(runStart + n / 2.0)};
                    size = {kPaint, h, n * cs_};
                }
                Json p = B_.Primitive("Paint " + std::to_string(i++), v::kMeshCube, centre, size,
                                      RoomOf(runRoom).walls, RoomOf(runRoom).material);
                Static(p);
                Add(g, p);
                runStart = -1;
            };
            for (int k = 0; k < length; ++k) {
                int c = rowLines ? k : line, r = rowLines ? line : k;
                int room = -1;
                if (L_.KindAt({s, c, r}) == CellKind::Wall) {
                    int nc = c + DirCol(d), nr = r + DirRow(d);
                    CellKind nk = L_.KindAt({s, nc, nr});
                    // Faces toward a doorway stay bare, as do faces toward void or another wall.
                    if (nk != CellKind::Wall && nk != CellKind::Void && nk != CellKind::Door)
                        room = FloorRoom(s, nc, nr);
                }
                // Must come before the new run starts: flush still needs the old runRoom and
                // clears runStart. If cells 2 and 3 face one room and 4 and 5 another, flush(4)
                // makes a panel two cells long centred at X(3), and a new run starts at 4.
                if (room != runRoom || room < 0) flush(k);
                if (room >= 0 && runStart < 0) {
                    runStart = k;
                    runRoom = room;
                }
                if (room < 0) runRoom = -1;
            }
            // A run that reaches the end of the line has no following cell to close it.
            flush(length);
        }
    }
    return g;
}

Json SceneGenerator::Lights(int s) {
    Json g = Group("Lights");
    int i = 0;
    // A room cut into several rectangles would get a light per piece; lights closer than
    // this to one already hung in the room are left out.
    const double minGap = 0.65 * kLightSpacing;
    for (int room = 0; room < static_cast<int>(L_.rooms.size()); ++room) {
        if (!RoomOf(room).lights) continue;
        // Starts empty for each room, so a light in the next room does not suppress one here.
        std::vector<Vec> hung;
        for (const Rect& r : RoomRects(s, room, true)) {
            // Pieces of one or two cells get no light of their own.
            if (r.Columns() * r.Rows() < 3) continue;
            // The nearest whole number of spacings, at least one: 12 metres gives 1.5, rounded to
            // 2 lights, and 11 metres gives 1.
            int nx = std::max(1, static_cast<int>(std::lround(r.Columns() * cs_ / kLightSpacing)));
            int nz = std::max(1, static_cast<int>(std::lround(r.Rows() * cs_ / kLightSpacing)));
            // Reaches a little past the distance between neighbouring lights, and never less than
            // 7. One light over 11 metres gets 12.1; two over 12 by 6 metres get 7, as 6.6 is too
            // small.
            double range = std::max(7.0, 1.1 * std::max(r.Columns() * cs_ / nx, r.Rows() * cs_ / nz));
            for (int a = 0; a < nz; ++a)
                for (int b = 0; b < nx; ++b) {
                    // Lights sit in the middle of equal shares: two over 10 columns hang 2.5 and
                    // 7.5 columns from the edge.
                    double col = r.c0 + (b + 0.5) * r.Columns() / nx;
                    double row = r.r0 + (a + 0.5) * r.Rows() / nz;
                    Vec at{X(col), 0, Z(row)};
                    bool near = false;
                    for (const Vec& h : hung)
                        near = near || std::hypot(h.x - at.x, h.z - at.z) < minGap;
                    if (near) continue;
                    hung.push_back(at);
                    Json n = B_.Object("Light " + std::to_string(i++), {X(col), Y(s) + sh_ - 0.35, Z(row)});
                    Json l = B_.Component(v::kLight);
                    l[K(v::kLightType)] = v::kLightTypePoint;
                    l[K(v::kLightColor)] = SceneBuilder::Rgba(RoomOf(room).light);
                    l[K(v::kLightIntensity)] = 1.1;
                    l[K(v::kLightRange)] = SceneBuilder::R(range);
                    AddComponent(n, l);
                    // Placed relative to the light: 0.1 above it is 0.25 below the next floor, so
                    // the thin box sits just under the ceiling plane.
                    Json fixture = B_.Primitive("Fixture", v::kMeshCube, {0, 0.1, 0}, {0.7, 0.05, 0.7},
                                                kLightFixture, v::kMaterialEmissive);
                    Add(n, fixture);
                    Add(g, n);
                }
        }
    }
    return g;
}

Json SceneGenerator::Stairs(int s) {
    Json g = Group("Stairs");
    Static(g);
    int i = 0;
    for (const Flight& f : L_.flights) {
        if (f.storey != s) continue;
        bool northSouth = f.rise == Dir::North || f.rise == Dir::South;
        double along = (northSouth ? f.cells.Rows() : f.cells.Columns()) * cs_;
        double across = (northSouth ? f.cells.Columns() : f.cells.Rows()) * cs_;
        // The slope from the storey's height over the flight's length on the ground. A rise of 3
        // over 4 metres gives about 36.9 degrees and a ramp 5 metres long.
        double a = std::atan2(sh_, along);
        double deg = a * 180.0 / std::numbers::pi;
        double dx = DirCol(f.rise), dz = -DirRow(f.rise);  // rows grow southward, z northward
        Vec mid = RectCentre(s, f.cells, sh_ / 2);
        Vec normal{-dx * std::sin(a), std::cos(a), -dz * std::sin(a)};
        // The middle of the flight lies on the ramp's upper surface, so the box is moved half its
        // thickness down along the surface normal. Otherwise the walking surface would stand above
        // the floors at both ends.
        Vec centre{mid.x - normal.x * kSlab / 2, mid.y - normal.y * kSlab / 2, mid.z - normal.z * kSlab / 2};
        double length = std::sqrt(along * along + sh_ * sh_);
        Vec size = northSouth ? Vec{across, kSlab, length} : Vec{length, kSlab, across};
        Vec rot;
        // The signs must agree with `normal` above: each rotation tips the box's up axis away from
        // the side the flight rises to.
        switch (f.rise) {
            case Dir::North:
                rot = {-deg, 0, 0};
                break;
            case Dir::South:
                rot = {deg, 0, 0};
                break;
            case Dir::East:
                rot = {0, 0, deg};
                break;
            case Dir::West:
                rot = {0, 0, -deg};
                break;
        }
        // Characters and the bake walk a smooth ramp; what people see are the steps on it.
        std::string name = "Stairs " + std::to_string(i++);
        Json ramp = B_.Object(name, centre, rot, size);
        Layer(ramp, v::kLayerDefault);
        Static(ramp);
        B_.AddBoxCollider(ramp);
        B_.AddNavGeometry(ramp, true);
        Add(g, ramp);
        // For 4 metres, 13.3 rounds to 13 steps; the depth is then stretched to about 0.308 so
        // that they fill the flight exactly.
        int steps = std::max(1, static_cast<int>(std::lround(along / kStepDepth)));
        double depth = along / steps;
        for (int k = 0; k < steps; ++k) {
            // The ramp runs through the middle of every tread.
            double top = (k + 0.5) * sh_ / steps;
            double t = -along / 2 + (k + 0.5) * depth;
            // A step is a full block from the floor up to its tread, hence the centre at half its
            // height.
            Vec at{mid.x + dx * t, Y(s) + top / 2, mid.z + dz * t};
            Vec stepSize = northSouth ? Vec{across, top, depth} : Vec{depth, top, across};
            // Even steps are a tenth darker, so neighbouring treads can be told apart.
            Color c = k % 2 ? kStairs : Color{kStairs.r * 0.9, kStairs.g * 0.9, kStairs.b * 0.9};
            Json step = B_.Primitive(name + " Step " + std::to_string(k), v::kMeshCube, at, stepSize, c);
            Static(step);
            Add(g, step);
        }
    }
    return g;
}

// Railings along every edge between open floor and void, except where a flight lands.
Json SceneGenerator::Railings(int s) {
    Json g = Group("Railings");
    Static(g);
    int i = 0;
    // True where a flight from the storey below comes up through this void cell and rises toward
    // the floor beside it; a railing there would bar the way off the stairs. The ground storey has
    // nothing below to look up.
    auto landing = [&](const CellAt& voidCell, Dir towardFloor) {
        if (s == 0) return false;
        int f = L_.FlightAt({s - 1, voidCell.col, voidCell.row});
        return f >= 0 && L_.flights[static_cast<size_t>(f)].rise == towardFloor;
    };
    for (Dir d : {Dir::North, Dir::East, Dir::South, Dir::West}) {
        bool rowLines = d == Dir::North || d == Dir::South;
        int lines = rowLines ? L_.height : L_.width;
        int length = rowLines ? L_.width : L_.height;
        for (int line = 0; line < lines; ++line) {
            int runStart = -1;
            auto flush = [&](int end) {
                if (runStart < 0) return;
                int n = end - runStart;
                Vec centre, size;
                if (rowLines) {
                    // The railing stands on the border between the two cells, on the side of the
                    // void cell that faces d.
                    double z = d == Dir::North ? Z(line) : Z(line + 1);
                    centre = {X(runStart + n / 2.0), Y(s) + 0.5, z};
                    size = {n * cs_, 1.0, 0.08};
                } else {
                    double x = d == Dir::East ? X(line + 1) : X(line);
                    centre = {x, Y(s) + 0.5, Z(runStart + n / 2.0)};
                    size = {0.08, 1.0, n * cs_};
                }
                Add(g, SolidBox("Railing " + std::to_string(i++), centre, size, kRailing, v::kLayerObstacle,
                                false));
                runStart = -1;
            };
            for (int k = 0; k < length; ++k) {
                int c = rowLines ? k : line, r = rowLines ? line : k;
                CellAt here{s, c, r}, next{s, c + DirCol(d), r + DirRow(d)};
                // The test starts from the void cell, so a border between floor and void is found
                // once and gets one railing. Past the grid's edge there is none.
                bool edge = L_.KindAt(here) == CellKind::Void && L_.InGrid(next) && L_.Walkable(next) &&
                            !landing(here, d);
                if (!edge)
                    flush(k);
                else if (runStart < 0)
                    runStart = k;
            }
            flush(length);
        }
    }
    return g;
}

}  // namespace levelgen::detail
