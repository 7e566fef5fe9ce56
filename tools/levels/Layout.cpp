/*
 * Turns the character grids of a plan into a Layout: flights, doorways, rooms, elevators, points,
 * furniture and quest objects, each checked as it is found. Analyse runs one Analyser, whose
 * passes fill a single Layout in a fixed order, because later passes ask it questions that earlier
 * ones have to answer. A broken rule throws PlanError at the position of the cell or header entry
 * concerned, so a Layout is returned only when all passes succeed. The Layout queries at the end
 * treat a cell outside the grid as void, with no room and no flight, which lets the checks look
 * past an edge freely.
 */
#include "tools/levels/Layout.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>

#include "tools/levels/Vocabulary.h"

namespace levelgen {

// The row of cells just beyond a flight's high end (`top`) or before its low end.
std::vector<CellAt> FlightEnd(const Flight& f, bool top) {
    // The cells carry the flight's own storey even for the high end; a caller that wants the
    // landing has to add one to the storey itself, as CheckFlight does.
    std::vector<CellAt> out;
    Dir d = f.rise;
    int sign = top ? 1 : -1;
    bool northSouth = d == Dir::North || d == Dir::South;
    if (northSouth) {
        // Picks the edge row on the wanted end, then steps one row outward. A flight rising north
        // over rows 4 to 8 gives row 3 for the top and row 9 for the foot; one rising south gives
        // 9 and 3.
        int row = (d == Dir::North) == top ? f.cells.r0 : f.cells.r1;
        row += sign * DirRow(d);
        for (int x = f.cells.c0; x <= f.cells.c1; ++x)
            out.push_back({f.storey, x, row});
    } else {
        int col = (d == Dir::West) == top ? f.cells.c0 : f.cells.c1;
        col += sign * DirCol(d);
        for (int y = f.cells.r0; y <= f.cells.r1; ++y)
            out.push_back({f.storey, col, y});
    }
    return out;
}

// The cells just outside one side of an elevator.
std::vector<CellAt> CellsOutside(const Elevator& e, Dir d) {
    // The result has one cell for each cell of that side and leaves out the corners. Cells may lie
    // outside the grid, where the Layout queries answer void.
    std::vector<CellAt> out;
    const Rect& r = e.cells;
    switch (d) {
        case Dir::North:
            for (int c = r.c0; c <= r.c1; ++c)
                out.push_back({e.storey, c, r.r0 - 1});
            break;
        case Dir::South:
            for (int c = r.c0; c <= r.c1; ++c)
                out.push_back({e.storey, c, r.r1 + 1});
            break;
        case Dir::West:
            for (int y = r.r0; y <= r.r1; ++y)
                out.push_back({e.storey, r.c0 - 1, y});
            break;
        case Dir::East:
            for (int y = r.r0; y <= r.r1; ++y)
                out.push_back({e.storey, r.c1 + 1, y});
            break;
    }
    return out;
}

namespace {

// Low furniture that a character steps or jumps over.
constexpr double kStepOverHeight = 0.5;
// The steepest flight of stairs a character walks up, as rise over run.
constexpr double kMaxStairsSlope = 0.7;
// In metres. The message in CheckFlight spells out 2.5 as text, so the two have to change
// together.
constexpr double kMinStairsWidth = 2.5;

const char* DirName(Dir d) {
    switch (d) {
        case Dir::North:
            return "north";
        case Dir::East:
            return "east";
        case Dir::South:
            return "south";
        default:
            return "west";
    }
}

// Default room colours, dealt to rooms the header leaves uncoloured.
struct Palette {
    // In the lists below the first triple of an entry is the floor and the second the walls.
    Color floor, walls;
};
// "bonus" shares the tower colours, and a kind that is not named here gets the office ones. The
// lists are static, so the returned reference stays valid. None may become empty, since Rooms
// takes an index modulo the list's size.
const std::vector<Palette>& PaletteFor(const std::string& kind) {
    static const std::vector<Palette> office{
        {{0.42, 0.45, 0.5}, {0.78, 0.82, 0.86}}, {{0.36, 0.4, 0.48}, {0.62, 0.75, 0.86}},
        {{0.5, 0.46, 0.4}, {0.86, 0.8, 0.66}},   {{0.33, 0.42, 0.38}, {0.66, 0.82, 0.72}},
        {{0.45, 0.38, 0.42}, {0.84, 0.7, 0.76}}, {{0.4, 0.4, 0.4}, {0.9, 0.9, 0.88}},
        {{0.3, 0.34, 0.42}, {0.7, 0.7, 0.86}},   {{0.48, 0.44, 0.36}, {0.92, 0.84, 0.6}},
    };
    static const std::vector<Palette> house{
        {{0.55, 0.38, 0.25}, {0.93, 0.86, 0.72}}, {{0.6, 0.45, 0.3}, {0.75, 0.85, 0.7}},
        {{0.5, 0.34, 0.22}, {0.86, 0.72, 0.7}},   {{0.7, 0.7, 0.68}, {0.7, 0.8, 0.9}},
        {{0.58, 0.42, 0.28}, {0.95, 0.9, 0.6}},   {{0.45, 0.3, 0.2}, {0.8, 0.68, 0.84}},
        {{0.62, 0.5, 0.36}, {0.96, 0.8, 0.66}},   {{0.52, 0.4, 0.3}, {0.7, 0.82, 0.82}},
    };
    static const std::vector<Palette> tower{
        {{0.3, 0.32, 0.36}, {0.7, 0.74, 0.8}},   {{0.38, 0.34, 0.3}, {0.85, 0.75, 0.6}},
        {{0.3, 0.36, 0.4}, {0.6, 0.8, 0.85}},    {{0.36, 0.3, 0.32}, {0.82, 0.66, 0.66}},
        {{0.34, 0.36, 0.3}, {0.74, 0.82, 0.62}}, {{0.25, 0.27, 0.3}, {0.86, 0.86, 0.9}},
    };
    if (kind == "house") return house;
    if (kind == "tower" || kind == "bonus") return tower;
    return office;
}

// Builds the Layout in L_ pass by pass. The passes call L_'s own queries while it is still being
// filled, so a query is only meaningful once the pass that supplies its data has run.
class Analyser {
  public:
    explicit Analyser(const Plan& plan) : plan_(plan) {
        // The Layout keeps a pointer to the plan and reads characters and furniture kinds through
        // it, so the plan must outlive the Layout that Run returns.
        L_.plan = &plan;
        L_.storeyCount = static_cast<int>(plan.storeys.size());
        for (const StoreyGrid& g : plan.storeys) {
            // All storeys share one grid size, the longest row and the tallest storey found
            // anywhere, so that a column and row mean the same place on each storey.
            L_.height = std::max(L_.height, static_cast<int>(g.rows.size()));
            for (const std::string& r : g.rows)
                L_.width = std::max(L_.width, static_cast<int>(r.size()));
        }
        size_t cells = static_cast<size_t>(L_.width * L_.height);
        // -1 stands for "no room" and "no flight"; the passes overwrite only the cells that belong
        // to one.
        L_.roomOf.assign(plan.storeys.size(), std::vector<int>(cells, -1));
        L_.flightOf.assign(plan.storeys.size(), std::vector<int>(cells, -1));
    }

    // Flights come first because doorway checks and Steps read flightOf. Rooms floods with Steps,
    // and DoorRooms, Elevators and Points then read roomOf. The result is moved out at the end, so
    // an Analyser can be run only once.
    Layout Run() {
        Flights();
        Doors();
        Rooms();
        DoorRooms();
        Elevators();
        Points();
        Props();
        QuestObjects();
        WorldCells();
        return std::move(L_);
    }

  private:
    [[noreturn]] void Fail(const CellAt& c, const std::string& message) const {
        throw PlanError(plan_.file, plan_.PositionOf(c), message);
    }
    [[noreturn]] void Fail(const SourcePos& at, const std::string& message) const {
        throw PlanError(plan_.file, at, message);
    }
    // Visits cells in reading order: storey, then row, then column. Room numbers, the order of the
    // point lists and the choice of the first player start all rest on this order.
    template <class F>
    void ForEachCell(F f) const {
        for (int s = 0; s < L_.storeyCount; ++s)
            for (int r = 0; r < L_.height; ++r)
                for (int c = 0; c < L_.width; ++c)
                    f(CellAt{s, c, r});
    }
    // The storey is left out, so the index is good only within one storey's vector: with a width
    // of 10, column 3 of row 2 is 23. The cell must lie inside the grid.
    size_t Index(const CellAt& c) const { return static_cast<size_t>(c.row * L_.width + c.col); }

    // The rectangle of cells holding `ch` that is 4-connected to `start`; fails unless it is
    // a full rectangle.
    Rect Group(const CellAt& start, char ch, std::vector<bool>& seen, const char* what) const {
        // Flood fill that grows a bounding box and counts cells. Cells are marked in `seen` when
        // queued, not when taken out, so none is counted twice and the count can be compared with
        // the box's area.
        Rect b{start.col, start.row, start.col, start.row};
        std::deque<CellAt> open{start};
        seen[Index(start)] = true;
        int count = 0;
        while (!open.empty()) {
            CellAt c = open.front();
            open.pop_front();
            ++count;
            b.c0 = std::min(b.c0, c.col);
            b.c1 = std::max(b.c1, c.col);
            b.r0 = std::min(b.r0, c.row);
            b.r1 = std::max(b.r1, c.row);
            for (Dir d : {Dir::North, Dir::East, Dir::South, Dir::West}) {
                CellAt n{c.storey, c.col + DirCol(d), c.row + DirRow(d)};
                if (!L_.InGrid(n) || seen[Index(n)] || L_.At(n) != ch) continue;
                seen[Index(n)] = true;
                open.push_back(n);
            }
        }
        // An L of three cells has a 2 x 2 box, so 3 is compared with 4 and fails. Two rectangles
        // of the same character that touch are one group and have to form a rectangle together.
        if (count != b.Columns() * b.Rows())
            Fail(start, std::string(what) + " must fill a rectangle of cells");
        return b;
    }

    void Flights() {
        for (int s = 0; s < L_.storeyCount; ++s) {
            // One mask per storey, because Index does not include the storey. Group marks the
            // whole flight, so its other cells are skipped when the scan gets to them.
            std::vector<bool> seen(static_cast<size_t>(L_.width * L_.height), false);
            for (int r = 0; r < L_.height; ++r)
                for (int c = 0; c < L_.width; ++c) {
                    CellAt at{s, c, r};
                    if (L_.KindAt(at) != CellKind::Stairs || seen[Index(at)]) continue;
                    Flight f;
                    f.storey = s;
                    f.rise = StairsDir(L_.At(at));
                    // Grouping is by character, and the character gives the direction, so touching
                    // flights that rise different ways stay separate.
                    f.cells = Group(at, L_.At(at), seen, "a flight of stairs");
                    CheckFlight(f, at);
                    // Taken before the push, so it is the position the flight is about to have in
                    // L_.flights.
                    int index = static_cast<int>(L_.flights.size());
                    for (int y = f.cells.r0; y <= f.cells.r1; ++y)
                        for (int x = f.cells.c0; x <= f.cells.c1; ++x)
                            L_.flightOf[static_cast<size_t>(s)][static_cast<size_t>(y * L_.width + x)] =
                                index;
                    L_.flights.push_back(f);
                }
        }
    }

    void CheckFlight(const Flight& f, const CellAt& at) const {
        // The width is measured across the rise and the length along it, so columns and rows swap
        // roles between north-south and east-west flights.
        bool northSouth = f.rise == Dir::North || f.rise == Dir::South;
        int across = northSouth ? f.cells.Columns() : f.cells.Rows();
        int along = northSouth ? f.cells.Rows() : f.cells.Columns();
        if (across * plan_.cellSize < kMinStairsWidth - 1e-9)
            Fail(at, "a flight of stairs must be at least 2.5 m wide (" + std::to_string(across) +
                         " cells across)");
        // The flight climbs one full storey over its length. With a storey height of 3 and cells
        // of 0.5, eight cells give 3 / 4 = 0.75, which is too steep; the message asks for ceil(3 /
        // 0.7 / 0.5) = 9, giving about 0.67. The 1e-9 terms keep rounding from rejecting an exact
        // fit.
        double slope = plan_.storeyHeight / (along * plan_.cellSize);
        if (slope > kMaxStairsSlope + 1e-9) {
            int needed =
                static_cast<int>(std::ceil(plan_.storeyHeight / kMaxStairsSlope / plan_.cellSize - 1e-9));
            Fail(at, "a flight of stairs that rises " + std::string(DirName(f.rise)) + " needs at least " +
                         std::to_string(needed) + " cells along its rise");
        }
        // Has to precede the checks above the flight: a missing storey reads as void, so the
        // opening would pass and the complaint would be about a missing landing instead.
        if (f.storey + 1 >= L_.storeyCount)
            Fail(at, "stairs lead up to a storey that the plan does not have");
        // Over the flight the storey above is open; the floor there goes on past the high end.
        for (int y = f.cells.r0; y <= f.cells.r1; ++y)
            for (int x = f.cells.c0; x <= f.cells.c1; ++x) {
                CellAt above{f.storey + 1, x, y};
                if (L_.KindAt(above) != CellKind::Void)
                    Fail(above, "the storey above a flight of stairs must be void (' ') over it");
            }
        // One walkable cell at each end is enough; the rest of the row may be blocked.
        bool landing = false, foot = false;
        // FlightEnd reports the flight's own storey, so the landing is looked up one storey
        // higher.
        for (const CellAt& c : FlightEnd(f, true))
            landing = landing || L_.Walkable({f.storey + 1, c.col, c.row});
        for (const CellAt& c : FlightEnd(f, false))
            foot = foot || L_.Walkable(c);
        if (!landing)
            Fail(at, "the top of this flight of stairs has no floor to step onto on the storey above");
        if (!foot) Fail(at, "the foot of this flight of stairs has no floor in front of it");
    }

    void Doors() {
        for (int s = 0; s < L_.storeyCount; ++s) {
            std::vector<bool> seen(static_cast<size_t>(L_.width * L_.height), false);
            for (int r = 0; r < L_.height; ++r)
                for (int c = 0; c < L_.width; ++c) {
                    CellAt at{s, c, r};
                    if (L_.KindAt(at) != CellKind::Door || seen[Index(at)]) continue;
                    Door d;
                    d.storey = s;
                    d.cells = Group(at, 'D', seen, "a doorway");
                    if (d.cells.Columns() > 1 && d.cells.Rows() > 1) Fail(at, "a doorway is one cell deep");
                    // A doorway of two or more cells shows its direction by its shape. A single
                    // cell has none, so the walls beside it decide, with west and east tried
                    // first.
                    if (d.cells.Columns() > 1)
                        d.alongRow = true;
                    else if (d.cells.Rows() > 1)
                        d.alongRow = false;
                    else {
                        auto wall = [&](int dc, int dr) {
                            return L_.KindAt({s, c + dc, r + dr}) == CellKind::Wall;
                        };
                        if (wall(-1, 0) && wall(1, 0))
                            d.alongRow = true;
                        else if (wall(0, -1) && wall(0, 1))
                            d.alongRow = false;
                        else
                            Fail(at, "a doorway needs wall on both ends");
                    }
                    int length = d.alongRow ? d.cells.Columns() : d.cells.Rows();
                    // With cells of 0.5, five cells make 2.5 and pass, while six make 3.0 and
                    // fail.
                    if (length * plan_.cellSize > 2.5) Fail(at, "a doorway is at most 2.5 m wide");
                    CheckDoorway(d, at);
                    d.kind = length > 1 ? "double" : "single";
                    L_.doors.push_back(d);
                }
        }
        // Header entries replace the kind guessed from the length. An entry may name any cell of
        // the doorway, and if several name the same doorway the last one wins.
        for (const DoorEntry& entry : plan_.doors) {
            bool found = false;
            for (Door& d : L_.doors)
                if (d.storey == entry.cell.storey && d.cells.Contains(entry.cell.col, entry.cell.row)) {
                    d.kind = entry.kind;
                    found = true;
                }
            if (!found) Fail(entry.at, "no doorway ('D') lies at this cell");
        }
    }

    // Expects alongRow to be set and the doorway to be one cell deep, since it reads only the
    // first row or column of the rectangle for the neighbours.
    void CheckDoorway(const Door& d, const CellAt& at) const {
        const Rect& r = d.cells;
        auto kind = [&](int c, int row) { return L_.KindAt({d.storey, c, row}); };
        // Excludes other doorways and flights as well as blocked cells, so both sides of a doorway
        // belong to rooms and DoorRooms can look them up.
        auto open = [&](int c, int row) {
            CellAt x{d.storey, c, row};
            return L_.Walkable(x) && L_.KindAt(x) != CellKind::Door && L_.FlightAt(x) < 0;
        };
        if (d.alongRow) {
            if (kind(r.c0 - 1, r.r0) != CellKind::Wall || kind(r.c1 + 1, r.r0) != CellKind::Wall)
                Fail(at, "a doorway needs wall on both ends");
            for (int c = r.c0; c <= r.c1; ++c)
                if (!open(c, r.r0 - 1) || !open(c, r.r0 + 1))
                    Fail(at, "a doorway needs open floor on both sides (north and south)");
        } else {
            if (kind(r.c0, r.r0 - 1) != CellKind::Wall || kind(r.c0, r.r1 + 1) != CellKind::Wall)
                Fail(at, "a doorway needs wall on both ends");
            // Checks the full length of the doorway, not just its ends, so the floor on each side
            // is one connected strip.
            for (int row = r.r0; row <= r.r1; ++row)
                if (!open(r.c0 - 1, row) || !open(r.c0 + 1, row))
                    Fail(at, "a doorway needs open floor on both sides (west and east)");
        }
    }

    void Rooms() {
        // Open areas in reading order, storey by storey.
        std::vector<std::vector<int>> area(L_.roomOf);
        // The area numbers start as a copy of roomOf, which still holds only -1 here, so -1 marks
        // a cell that no flood has reached.
        int areas = 0;
        std::vector<CellAt> firstCell;
        ForEachCell([&](const CellAt& c) {
            if (!L_.Walkable(c) || L_.KindAt(c) == CellKind::Door ||
                area[static_cast<size_t>(c.storey)][Index(c)] >= 0)
                return;
            std::deque<CellAt> open{c};
            area[static_cast<size_t>(c.storey)][Index(c)] = areas;
            while (!open.empty()) {
                CellAt x = open.front();
                open.pop_front();
                // Doors stop the flood but stairs do not: Steps crosses from storey to storey, so
                // floors joined by an open flight become one room. That is why the neighbour's own
                // storey picks the vector below.
                for (const CellAt& n : L_.Steps(x, false)) {
                    int& a = area[static_cast<size_t>(n.storey)][Index(n)];
                    if (a >= 0) continue;
                    a = areas;
                    open.push_back(n);
                }
            }
            firstCell.push_back(c);
            ++areas;
        });
        // Named rooms take the first indices, in header order; the other areas follow.
        std::vector<int> index(static_cast<size_t>(areas), -1);
        // Colours are dealt by room index, whether or not the header overrides them. With the
        // eight office entries, room 8 gets the same colours as room 0.
        const auto& palette = PaletteFor(plan_.kind);
        for (const RoomEntry& entry : plan_.rooms) {
            const CellAt& s = entry.seed;
            if (!L_.InGrid(s) || !L_.Walkable(s) || L_.KindAt(s) == CellKind::Door)
                Fail(entry.at, "room '" + entry.name + "': its cell is not open floor");
            // The seed is walkable and not a door, so the flood above has given it an area and the
            // number is a valid index.
            int a = area[static_cast<size_t>(s.storey)][Index(s)];
            // An area can carry only one name. This also catches seeds on different storeys that
            // are joined by stairs.
            if (index[static_cast<size_t>(a)] >= 0)
                Fail(entry.at, "room '" + entry.name + "' lies in the same open area as room '" +
                                   L_.rooms[static_cast<size_t>(index[static_cast<size_t>(a)])].name + "'");
            index[static_cast<size_t>(a)] = static_cast<int>(L_.rooms.size());
            Room room;
            room.name = entry.name;
            const Palette& p = palette[L_.rooms.size() % palette.size()];
            room.floor = entry.floor.value_or(p.floor);
            room.walls = entry.walls.value_or(p.walls);
            room.ceiling = entry.ceiling.value_or(Color{0.92, 0.92, 0.9});
            room.light = entry.light.value_or(Color{1.0, 0.96, 0.88});
            room.lights = entry.lights;
            room.roof = entry.roof;
            room.material = entry.material;
            L_.rooms.push_back(room);
        }
        // Areas without a name get a number that is their room index, not a count of unnamed
        // rooms: after two named rooms the first is "Area 2". Their lights, roof and material keep
        // the defaults of Room.
        for (int a = 0; a < areas; ++a) {
            if (index[static_cast<size_t>(a)] >= 0) continue;
            index[static_cast<size_t>(a)] = static_cast<int>(L_.rooms.size());
            Room room;
            room.name = "Area " + std::to_string(L_.rooms.size());
            const Palette& p = palette[L_.rooms.size() % palette.size()];
            room.floor = p.floor;
            room.walls = p.walls;
            room.ceiling = {0.92, 0.92, 0.9};
            room.light = {1.0, 0.96, 0.88};
            L_.rooms.push_back(room);
        }
        // Translates area numbers into room indices. Doors and cells that cannot be walked on have
        // no area and stay at -1.
        ForEachCell([&](const CellAt& c) {
            int a = area[static_cast<size_t>(c.storey)][Index(c)];
            if (a >= 0) L_.roomOf[static_cast<size_t>(c.storey)][Index(c)] = index[static_cast<size_t>(a)];
        });
    }

    void DoorRooms() {
        // Looking beside the first cell is enough, because CheckDoorway has made sure that the
        // floor along each side is connected. A doorway with the same room on both sides lists it
        // once.
        for (Door& d : L_.doors) {
            std::vector<CellAt> sides;
            if (d.alongRow)
                sides = {{d.storey, d.cells.c0, d.cells.r0 - 1}, {d.storey, d.cells.c0, d.cells.r0 + 1}};
            else
                sides = {{d.storey, d.cells.c0 - 1, d.cells.r0}, {d.storey, d.cells.c0 + 1, d.cells.r0}};
            for (const CellAt& s : sides) {
                int room = L_.RoomAt(s);
                if (room >= 0 && std::find(d.rooms.begin(), d.rooms.end(), room) == d.rooms.end())
                    d.rooms.push_back(room);
            }
        }
    }

    void Elevators() {
        // Indexed by the elevator type, so the two vocabulary constants must be 0 and 1, with the
        // entry first to match the names further down.
        std::vector<Elevator> found[2];
        for (int s = 0; s < L_.storeyCount; ++s) {
            std::vector<bool> seen(static_cast<size_t>(L_.width * L_.height), false);
            for (int r = 0; r < L_.height; ++r)
                for (int c = 0; c < L_.width; ++c) {
                    CellAt at{s, c, r};
                    CellKind k = L_.KindAt(at);
                    if ((k != CellKind::ElevatorEntry && k != CellKind::ElevatorExit) || seen[Index(at)])
                        continue;
                    Elevator e;
                    e.type = k == CellKind::ElevatorEntry ? vocab::kElevatorEntry : vocab::kElevatorExit;
                    e.storey = s;
                    e.cells = Group(at, L_.At(at), seen, "an elevator");
                    if (e.cells.Columns() < 2 || e.cells.Rows() < 2)
                        Fail(at, "an elevator is at least 2 x 2 cells");
                    // A side counts as open only if all cells along it are plain walkable floor.
                    // Elevator cells themselves are not walkable, so they never belong to a room;
                    // the elevator takes the room in front of its doors.
                    int sides = 0;
                    for (Dir d : {Dir::North, Dir::East, Dir::South, Dir::West}) {
                        bool all = true;
                        for (const CellAt& o : CellsOutside(e, d)) {
                            CellKind ok = L_.KindAt(o);
                            all = all && L_.Walkable(o) && ok != CellKind::Door && L_.FlightAt(o) < 0;
                        }
                        if (all) {
                            e.open = d;
                            ++sides;
                        }
                    }
                    if (sides != 1)
                        Fail(at,
                             "an elevator needs open floor along exactly one side (its doors) and walls "
                             "elsewhere");
                    e.room = L_.RoomAt(CellsOutside(e, e.open).front());
                    found[e.type].push_back(e);
                }
        }
        const char* names[2] = {"ENTRY ('E')", "EXIT ('X')"};
        // Exactly one of each type is required, which leaves L_.elevators with the entry at 0 and
        // the exit at 1.
        for (int t = 0; t < 2; ++t) {
            // There is no cell to point at, so the error names the start of the file.
            if (found[t].empty())
                Fail(SourcePos{1, 1}, std::string("the level has no ") + names[t] + " elevator");
            if (found[t].size() > 1)
                Fail(CellAt{found[t][1].storey, found[t][1].cells.c0, found[t][1].cells.r0},
                     std::string("the level has more than one ") + names[t] + " elevator");
            L_.elevators.push_back(found[t][0]);
        }
    }

    void Points() {
        // Entries are checked against the grid first; otherwise one whose cell holds no spawn
        // point would simply match nothing in the loop below.
        for (const SpawnEntry& s : plan_.spawns)
            if (!L_.InGrid(s.cell) || L_.KindAt(s.cell) != CellKind::BotSpawn)
                Fail(s.at, "no bot spawn point ('S') lies at this cell");
        ForEachCell([&](const CellAt& c) {
            switch (L_.KindAt(c)) {
                case CellKind::HumanStart:
                    L_.humanStarts.push_back(c);
                    break;
                case CellKind::MonsterStart:
                    L_.monsterStarts.push_back(c);
                    break;
                case CellKind::Pickup:
                    L_.pickups.push_back(c);
                    break;
                case CellKind::WeaponSpawner:
                    L_.weaponSpawners.push_back(c);
                    break;
                case CellKind::ObjectPoint:
                    L_.objectPoints.push_back(c);
                    break;
                case CellKind::Closet:
                case CellKind::ToyBox: {
                    HidingSpot h;
                    h.cell = c;
                    h.toyBox = L_.KindAt(c) == CellKind::ToyBox;
                    // Open toward the floor, with the back to a wall where there is one.
                    int best = -1;
                    // The order settles ties, since a later direction must score strictly higher.
                    // If south is open with no wall behind it (0) and east is open with a wall to
                    // the west (1), the spot faces east.
                    for (Dir d : {Dir::South, Dir::East, Dir::West, Dir::North}) {
                        CellAt n{c.storey, c.col + DirCol(d), c.row + DirRow(d)};
                        CellAt back{c.storey, c.col - DirCol(d), c.row - DirRow(d)};
                        if (!L_.Walkable(n) || L_.KindAt(n) == CellKind::Door || L_.FlightAt(n) >= 0)
                            continue;
                        int score = L_.KindAt(back) == CellKind::Wall ? 1 : 0;
                        if (score > best) {
                            best = score;
                            h.facing = d;
                        }
                    }
                    // Still -1 when none of the four sides was open floor.
                    if (best < 0) Fail(c, "a hiding spot needs open floor beside it");
                    L_.hidingSpots.push_back(h);
                    break;
                }
                default:
                    break;
            }
        });
        if (L_.humanStarts.empty()) Fail(SourcePos{1, 1}, "the level has no player start ('P')");
        // The first start in reading order defines the start room. Spawn points need a second pass
        // over the grid, because one may come before the player start.
        int startRoom = L_.RoomAt(L_.humanStarts.front());
        ForEachCell([&](const CellAt& c) {
            if (L_.KindAt(c) != CellKind::BotSpawn) return;
            SpawnPoint p;
            p.cell = c;
            p.kind = "auto";
            p.room = L_.RoomAt(c);
            for (const SpawnEntry& s : plan_.spawns)
                if (s.cell == c) {
                    p.kind = s.kind;
                    p.role = s.role;
                }
            // "auto", whether from the header or by default, is resolved here, so no spawn point
            // leaves this pass with that kind.
            if (p.kind == "auto") p.kind = p.room == startRoom ? "start" : "room";
            // Spawners put their bots at ground height (only trigger points move them onto
            // themselves), so an upper-storey point needs open ground-floor floor below it.
            CellAt below{0, c.col, c.row};
            if (c.storey > 0 && p.kind != "trigger" &&
                !(L_.Walkable(below) && L_.KindAt(below) != CellKind::Door && L_.FlightAt(below) < 0))
                Fail(c,
                     "bots appear at ground height: this spawn point needs open floor below it on storey 0 "
                     "(or make it a \"trigger\" spawn)");
            L_.spawns.push_back(p);
        });
        for (int s = 0; s < L_.storeyCount; ++s) {
            std::vector<bool> mask(static_cast<size_t>(L_.width * L_.height), false);
            for (int r = 0; r < L_.height; ++r)
                for (int c = 0; c < L_.width; ++c)
                    mask[static_cast<size_t>(r * L_.width + c)] = L_.At({s, c, r}) == 'j';
            for (const Rect& r : MergeRects(mask, L_.width, L_.height))
                L_.jumpZones.push_back({s, r});
        }
    }

    void Props() {
        for (int s = 0; s < L_.storeyCount; ++s) {
            // Each letter gets its own mask, so pieces of different kinds are never merged even
            // when they touch.
            for (const auto& [letter, kind] : plan_.props) {
                std::vector<bool> mask(static_cast<size_t>(L_.width * L_.height), false);
                bool any = false;
                for (int r = 0; r < L_.height; ++r)
                    for (int c = 0; c < L_.width; ++c) {
                        bool here = L_.At({s, c, r}) == letter;
                        mask[static_cast<size_t>(r * L_.width + c)] = here;
                        any = any || here;
                    }
                if (!any) continue;
                // Round things stay one per cell; boxes merge.
                if (kind.shape == "cylinder" || kind.shape == "plant") {
                    for (int r = 0; r < L_.height; ++r)
                        for (int c = 0; c < L_.width; ++c)
                            if (mask[static_cast<size_t>(r * L_.width + c)])
                                L_.props.push_back({s, {c, r, c, r}, letter});
                } else {
                    for (const Rect& r : MergeRects(mask, L_.width, L_.height))
                        L_.props.push_back({s, r, letter});
                }
            }
        }
        // The pieces were gathered letter by letter; sorting puts them in reading order by their
        // top-left cell, so the list does not depend on the order of the letters.
        std::stable_sort(L_.props.begin(), L_.props.end(), [](const PropGroup& a, const PropGroup& b) {
            if (a.storey != b.storey) return a.storey < b.storey;
            if (a.cells.r0 != b.cells.r0) return a.cells.r0 < b.cells.r0;
            return a.cells.c0 < b.cells.c0;
        });
    }

    void QuestObjects() {
        for (const QuestObjectEntry& q : plan_.questObjects) {
            if (!L_.InGrid(q.cell)) Fail(q.at, "this cell lies outside the storey's grid");
            CellKind k = L_.KindAt(q.cell);
            // Low furniture already counts as walkable, so the extra case for props is what admits
            // tall pieces.
            if (!(L_.Walkable(q.cell) && k != CellKind::Door && L_.FlightAt(q.cell) < 0) &&
                k != CellKind::Prop)
                Fail(q.at, "a side-quest object stands on open floor or on furniture");
            L_.questObjects.push_back({q.kind, q.cell});
        }
    }

    // Shaped pick-up spawners and world props stand on open floor.
    void WorldCells() {
        // Low furniture passes as open floor here, as it does in Walkable. The grid test comes
        // first only to give a clearer message.
        auto open = [&](const CellAt& c, const SourcePos& at, const char* what) {
            if (!L_.InGrid(c)) Fail(at, "this cell lies outside the storey's grid");
            if (!L_.Walkable(c) || L_.KindAt(c) == CellKind::Door || L_.FlightAt(c) >= 0)
                Fail(at, std::string(what) + " stands on open floor");
        };
        for (const SpawnerEntry& e : plan_.spawners) {
            open(e.cell, e.at, "a pick-up spawner");
            // The second cell is read only for the shapes that use it; for others it is left
            // unchecked.
            if (e.shape == "line") open(e.to, e.at, "the end of a line spawner");
        }
        for (const LevelPropEntry& e : plan_.levelProps) {
            open(e.cell, e.at, "a level prop");
            if (e.kind == "holes") open(e.to, e.at, "the partner hole");
        }
    }

    const Plan& plan_;
    Layout L_;
};

}  // namespace

bool Layout::InGrid(const CellAt& c) const {
    return c.storey >= 0 && c.storey < storeyCount && c.col >= 0 && c.col < width && c.row >= 0 &&
           c.row < height;
}

char Layout::At(const CellAt& c) const {
    // Answers for neighbours beyond the edge, so callers need no bounds test of their own. A
    // column inside the grid may still lie past the end of a short row, because the width is that
    // of the longest row.
    if (!InGrid(c)) return ' ';
    return plan->storeys[static_cast<size_t>(c.storey)].At(c.col, c.row);
}

CellKind Layout::KindAt(const CellAt& c) const {
    return Classify(At(c));
}

// Null when the cell holds no furniture or its letter is not defined in the plan. The pointer
// leads into the plan's own map.
const PropKind* Layout::PropAt(const CellAt& c) const {
    if (KindAt(c) != CellKind::Prop) return nullptr;
    auto it = plan->props.find(At(c));
    return it == plan->props.end() ? nullptr : &it->second;
}

// Tells whether a character can stand here. Elevators, closets and toy boxes fall under the
// default and are not walkable, which keeps them out of rooms.
bool Layout::Walkable(const CellAt& c) const {
    switch (KindAt(c)) {
        case CellKind::Floor:
        case CellKind::Door:
        case CellKind::Stairs:
        case CellKind::BotSpawn:
        case CellKind::HumanStart:
        case CellKind::MonsterStart:
        case CellKind::Pickup:
        case CellKind::WeaponSpawner:
        case CellKind::ObjectPoint:
        case CellKind::JumpZone:
            return true;
        case CellKind::Prop: {
            const PropKind* p = PropAt(c);
            // The limit is exclusive: furniture of exactly 0.5 blocks the way. A letter without a
            // definition blocks it too.
            return p && p->height < kStepOverHeight;
        }
        default:
            return false;
    }
}

int Layout::RoomAt(const CellAt& c) const {
    if (!InGrid(c)) return -1;
    return roomOf[static_cast<size_t>(c.storey)][static_cast<size_t>(c.row * width + c.col)];
}

int Layout::FlightAt(const CellAt& c) const {
    if (!InGrid(c)) return -1;
    return flightOf[static_cast<size_t>(c.storey)][static_cast<size_t>(c.row * width + c.col)];
}

// Lists the cells reachable in one step, handling three cases: leaving a flight, entering one at
// its foot, and going down from the storey above. It reads flightOf and flights, so they must be
// filled first. With throughDoors false, door cells are left out, which is how Rooms keeps areas
// apart.
std::vector<CellAt> Layout::Steps(const CellAt& c, bool throughDoors) const {
    std::vector<CellAt> out;
    int here = FlightAt(c);
    for (Dir d : {Dir::North, Dir::East, Dir::South, Dir::West}) {
        CellAt n{c.storey, c.col + DirCol(d), c.row + DirRow(d)};
        int there = FlightAt(n);
        if (here >= 0) {
            const Flight& f = flights[static_cast<size_t>(here)];
            bool alongRise = d == f.rise;
            bool againstRise = DirCol(d) == -DirCol(f.rise) && DirRow(d) == -DirRow(f.rise);
            if (there == here) {
                out.push_back(n);  // anywhere on the same flight
                continue;
            }
            // For a flight rising north over rows 4 to 8 of storey 0, going north from row 4 leads
            // to row 3 of storey 1.
            if (alongRise) {
                // Off the top: onto the storey above.
                CellAt up{c.storey + 1, n.col, n.row};
                if (Walkable(up) && (throughDoors || KindAt(up) != CellKind::Door)) out.push_back(up);
                continue;
            }
            if (!againstRise) continue;  // no stepping off a flight's sides
            // Off the foot: the storey it rises from.
        } else if (there >= 0) {
            const Flight& f = flights[static_cast<size_t>(there)];
            if (d != f.rise) continue;  // a flight is entered only at its foot
        } else if (KindAt(n) == CellKind::Void && c.storey > 0) {
            // Over the top of a flight from the storey above: down onto it.
            CellAt down{c.storey - 1, n.col, n.row};
            int below = FlightAt(down);
            if (below >= 0) {
                const Flight& f = flights[static_cast<size_t>(below)];
                bool againstRise = DirCol(d) == -DirCol(f.rise) && DirRow(d) == -DirRow(f.rise);
                // The same place one storey down, used to tell whether the step starts outside the
                // flight. With rows 4 to 8 rising north, going south from row 3 of storey 1 is
                // allowed; going north from row 9 is not, as it runs with the rise.
                CellAt next{c.storey - 1, c.col, c.row};
                // Only from the landing just past the high end.
                if (againstRise && !f.cells.Contains(next.col, next.row)) out.push_back(down);
            }
            continue;
        }
        // Reached by plain floor steps, by steps off a flight's foot and by steps onto one; a
        // neighbour outside the grid is dropped here because it reads as void.
        if (!Walkable(n)) continue;
        if (!throughDoors && KindAt(n) == CellKind::Door) continue;
        out.push_back(n);
    }
    return out;
}

Layout Analyse(const Plan& plan) {
    // Throws PlanError at the first broken rule. The Layout returned refers to `plan`, so a
    // temporary must not be passed if the result is kept.
    return Analyser(plan).Run();
}

}  // namespace levelgen
