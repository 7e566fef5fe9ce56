/*
 * Turns the text of a level plan, a JSON header followed by character grids, into a Plan. LoadPlan
 * reads the file and hands its text to ParsePlan, which cuts out the header, parses it, and lets
 * HeaderReader check and store the values before ReadGrids takes the rest. The order matters:
 * error positions come from headerPositions, so that map is filled before the header is checked,
 * and grid letters are checked against the props the header may add. Problems found in the text
 * are thrown as PlanError, and reading stops at the first one.
 */
#include "tools/levels/PlanParser.h"

#include <fstream>
#include <set>
#include <sstream>

#include "tools/levels/JsonLocator.h"
#include "tools/levels/Legend.h"
#include "tools/levels/Vocabulary.h"

namespace levelgen {

// what() reads "file:line:column: message", while the accessors keep the parts apart. The base
// class is initialised first, so it copies both strings before they are moved into the members.
PlanError::PlanError(std::string file, SourcePos pos, std::string message)
    : std::runtime_error(file + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column) + ": " +
                         message),
      file_(std::move(file)),
      pos_(pos),
      message_(std::move(message)) {}

// Cuts the pointer back one segment at a time until a recorded place is found: "/rooms/0/name"
// falls back to "/rooms/0", then "/rooms", then the empty root pointer. This is how a missing key
// is still reported at the object that lacks it. The pointer is empty or starts with '/', so the
// cutting ends at the root.
SourcePos Plan::PositionOf(const std::string& pointer) const {
    std::string p = pointer;
    while (true) {
        if (auto it = headerPositions.find(p); it != headerPositions.end()) return it->second;
        if (p.empty()) return {1, 1};
        p = p.substr(0, p.rfind('/'));
    }
}

SourcePos Plan::PositionOf(const CellAt& cell) const {
    for (const StoreyGrid& g : storeys)
        if (g.index == cell.storey) return {g.firstLine + cell.row, cell.col + 1};
    return {1, 1};
}

namespace {

// Checks the parsed header and copies it into a Plan owned by the caller. The plan's file,
// sceneName and headerPositions must be set before Read, because messages and the default title
// use them. The small readers below return a fallback for a missing key and fail on a wrong type,
// so a section states its defaults where it reads them.
class HeaderReader {
  public:
    HeaderReader(Plan& plan) : plan_(plan) {}

    // Being noreturn, it can end a function that returns a value, as in Role. The pointer may name
    // a key that is not in the file, since PositionOf falls back to the enclosing value.
    [[noreturn]] void Fail(const std::string& pointer, const std::string& message) const {
        throw PlanError(plan_.file, plan_.PositionOf(pointer), message);
    }

    // Later values depend on earlier ones here. The manager must be known before ManagerValues,
    // and storeyHeight before it limits doorHeight and the height of props.
    void Read(const Json& h) {
        static const std::set<std::string> known{"title",
                                                 "kind",
                                                 "manager",
                                                 "rules",
                                                 "cellSize",
                                                 "storeyHeight",
                                                 "doorHeight",
                                                 "mapSize",
                                                 "levelManager",
                                                 "rooms",
                                                 "doors",
                                                 "spawns",
                                                 "props",
                                                 "pickups",
                                                 "weapons",
                                                 "questObjects",
                                                 "spawners",
                                                 "levelProps",
                                                 "enemySpawnerCount",
                                                 "mapCamera",
                                                 "tutorial"};
        // Unknown keys are refused, so a misspelt key is reported instead of quietly leaving the
        // default in place. A new header section has to be added to the set above as well.
        CheckKeys(h, "", known);
        plan_.title = String(h, "", "title", plan_.sceneName);
        plan_.kind = String(h, "", "kind", "office");
        static const std::set<std::string> kinds{"office", "house", "tower", "tutorial", "bonus"};
        if (!kinds.count(plan_.kind)) Fail("/kind", "unknown level kind '" + plan_.kind + "'");
        plan_.manager = String(h, "", "manager", std::string(vocab::kLevelManager));
        if (plan_.manager != vocab::kLevelManager && plan_.manager != vocab::kLevelTutorialManager &&
            plan_.manager != vocab::kLevelCounterStrikeManager)
            Fail("/manager", "unknown level manager '" + plan_.manager + "'");
        plan_.rules = String(h, "", "rules", std::string(vocab::kRules[0]));
        bool ruleKnown = false;
        for (auto r : vocab::kRules)
            ruleKnown = ruleKnown || r == plan_.rules;
        if (!ruleKnown) Fail("/rules", "unknown rule component '" + plan_.rules + "'");
        plan_.cellSize = Number(h, "", "cellSize", 1.0, 0.25, 4);
        plan_.storeyHeight = Number(h, "", "storeyHeight", 3.0, 2.4, 6);
        // The upper limit follows the storey: with the default height of 3.0 a door may be at most
        // 2.8 high.
        plan_.doorHeight = Number(h, "", "doorHeight", 2.2, 1.8, plan_.storeyHeight - 0.2);
        plan_.mapSize = Number(h, "", "mapSize", 48.62, 5, 500);
        if (h.contains("levelManager")) ManagerValues(h["levelManager"]);
        if (h.contains("rooms")) Rooms(h["rooms"]);
        if (h.contains("doors")) Doors(h["doors"]);
        if (h.contains("spawns")) Spawns(h["spawns"]);
        // The defaults go in first so that Props can change single values of a known letter, and
        // so that ReadGrids accepts the standard letters when the header has no "props".
        plan_.props = DefaultProps();
        if (h.contains("props")) Props(h["props"]);
        if (h.contains("pickups")) {
            const Json& p = h["pickups"];
            if (!p.is_array()) Fail("/pickups", "expected a list of collectible parameter paths");
            for (size_t i = 0; i < p.size(); ++i) {
                if (!p[i].is_string()) Fail("/pickups/" + std::to_string(i), "expected a content path");
                plan_.pickups.push_back(p[i].get<std::string>());
            }
        }
        // A missing list and an empty one both end up with the default, so plan_.pickups has at
        // least one entry to repeat for the remaining cells.
        if (plan_.pickups.empty()) plan_.pickups.emplace_back(vocab::kDefaultCollectible);
        if (h.contains("weapons")) Weapons(h["weapons"]);
        if (h.contains("questObjects")) QuestObjects(h["questObjects"]);
        if (h.contains("spawners")) Spawners(h["spawners"]);
        if (h.contains("levelProps")) LevelProps(h["levelProps"]);
        // The count stays unset when the key is missing, which keeps "not given" apart from 0.
        // Number accepts fractions and the cast cuts them off, so 2.7 becomes 2; the other counts
        // read through Number behave the same way.
        if (h.contains("enemySpawnerCount"))
            plan_.enemySpawnerCount = static_cast<int>(Number(h, "", "enemySpawnerCount", 0, 0, 1000));
        if (h.contains("mapCamera")) MapCamera(h["mapCamera"]);
        if (h.contains("tutorial")) {
            const Json& t = h["tutorial"];
            Object(t, "/tutorial");
            CheckKeys(t, "/tutorial", {"startHint", "moveHint", "babyHint", "howToKill"});
            plan_.tutorial.startHint = Bool(t, "/tutorial", "startHint", false);
            plan_.tutorial.moveHint = Bool(t, "/tutorial", "moveHint", false);
            plan_.tutorial.babyHint = Bool(t, "/tutorial", "babyHint", false);
            plan_.tutorial.howToKill = Bool(t, "/tutorial", "howToKill", false);
        }
    }

  private:
    void Object(const Json& j, const std::string& ptr) const {
        if (!j.is_object()) Fail(ptr, "expected an object");
    }
    // The object test comes first because the iterator's key() works only on objects. The failure
    // points at the offending key itself, not at the object around it.
    void CheckKeys(const Json& j, const std::string& ptr, const std::set<std::string>& known) const {
        Object(j, ptr);
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!known.count(it.key())) Fail(ptr + "/" + it.key(), "unknown key '" + it.key() + "'");
    }
    // Only a missing key gives the fallback; an explicit null is a wrong type and fails. The
    // contains test must stay ahead of j[key], since a const Json cannot be indexed by a key it
    // lacks. An empty string passes, so callers that need text check for it.
    std::string String(const Json& j, const std::string& ptr, const char* key,
                       const std::string& fallback) const {
        if (!j.contains(key)) return fallback;
        if (!j[key].is_string()) Fail(ptr + "/" + key, std::string("'") + key + "' must be a string");
        return j[key].get<std::string>();
    }
    // Both limits are inclusive. The fallback is returned without a range check, so a caller has
    // to pass one that makes sense for the field.
    double Number(const Json& j, const std::string& ptr, const char* key, double fallback, double lo,
                  double hi) const {
        if (!j.contains(key)) return fallback;
        const Json& v = j[key];
        if (!v.is_number()) Fail(ptr + "/" + key, std::string("'") + key + "' must be a number");
        double d = v.get<double>();
        if (d < lo || d > hi)
            Fail(ptr + "/" + key,
                 std::string("'") + key + "' must lie between " + Text(lo) + " and " + Text(hi));
        return d;
    }
    bool Bool(const Json& j, const std::string& ptr, const char* key, bool fallback) const {
        if (!j.contains(key)) return fallback;
        if (!j[key].is_boolean()) Fail(ptr + "/" + key, std::string("'") + key + "' must be true or false");
        return j[key].get<bool>();
    }
    // Stream formatting keeps messages short: 0.25 prints as "0.25", where std::to_string would
    // give "0.250000".
    static std::string Text(double d) {
        std::ostringstream s;
        s << d;
        return s.str();
    }
    // Accepts a role by name or by number and returns its index in vocab::kRoles either way, so
    // the order of that table defines the values. A number must be written as an integer: 2.0 is a
    // float to the JSON library and reaches the last failure.
    int Role(const Json& v, const std::string& ptr) const {
        if (v.is_number_integer()) {
            int r = v.get<int>();
            if (r < 0 || r >= static_cast<int>(vocab::kRoles.size()))
                Fail(ptr, "no role has the value " + Text(r));
            return r;
        }
        if (v.is_string()) {
            for (size_t i = 0; i < vocab::kRoles.size(); ++i)
                if (vocab::kRoles[i] == v.get<std::string>()) return static_cast<int>(i);
            Fail(ptr, "unknown role '" + v.get<std::string>() + "'");
        }
        Fail(ptr, "expected a role name");
    }
    // Used for manager values and for weapon roles. Each entry is rebuilt with the key names of
    // the vocabulary, with the role as a number and an amount of 1 when none is given. The order
    // is kept, and a role listed twice stays as two entries.
    Json RoleAmounts(const Json& v, const std::string& ptr) const {
        if (!v.is_array()) Fail(ptr, "expected a list of {\"role\", \"amount\"}");
        Json out = Json::array();
        for (size_t i = 0; i < v.size(); ++i) {
            std::string p = ptr + "/" + std::to_string(i);
            CheckKeys(v[i], p, {"role", "amount"});
            if (!v[i].contains("role")) Fail(p, "missing 'role'");
            Json e = Json::object();
            e[std::string(vocab::kCharacterPropertyRole)] = Role(v[i]["role"], p + "/role");
            e[std::string(vocab::kCharacterPropertyAmount)] =
                static_cast<int>(Number(v[i], p, "amount", 1, 0, 100));
            out.push_back(e);
        }
        return out;
    }
    // Checks only the form of the cell, because the grids have not been read yet: [99, 0] passes
    // here even if the storey is narrower. The storey comes from the same object as the cell and
    // defaults to 0.
    CellAt Cell(const Json& j, const std::string& ptr) const {
        if (!j.contains("cell")) Fail(ptr, "missing 'cell' ([column, row] of the storey's grid, from 0)");
        const Json& c = j["cell"];
        // The array and size tests must come first, so that c[0] and c[1] are looked at only when
        // they exist.
        if (!c.is_array() || c.size() != 2 || !c[0].is_number_integer() || !c[1].is_number_integer())
            Fail(ptr + "/cell", "'cell' must be [column, row]");
        CellAt at;
        at.col = c[0].get<int>();
        at.row = c[1].get<int>();
        at.storey = static_cast<int>(Number(j, ptr, "storey", 0, 0, 20));
        return at;
    }
    // An empty result means the plan did not choose a colour, which a default colour could not
    // express.
    std::optional<Color> ColorOf(const Json& j, const std::string& ptr, const char* key) const {
        if (!j.contains(key)) return std::nullopt;
        return ParseColor(j[key], ptr + "/" + key);
    }
    Color ParseColor(const Json& v, const std::string& ptr) const {
        // Returns -1 for a character that is not a hex digit, which the loop below turns into a
        // failure.
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        if (!v.is_string()) Fail(ptr, "expected a colour \"#rrggbb\"");
        std::string s = v.get<std::string>();
        if (s.size() != 7 || s[0] != '#') Fail(ptr, "expected a colour \"#rrggbb\"");
        int d[6];
        for (int i = 0; i < 6; ++i) {
            // The index is shifted by one to skip the '#'.
            d[i] = hex(s[static_cast<size_t>(i) + 1]);
            if (d[i] < 0) Fail(ptr, "expected a colour \"#rrggbb\"");
        }
        // Two digits make one channel, scaled so that ff is 1: "#ff8000" gives 255 / 255 = 1.0,
        // 128 / 255 = about 0.502, and 0.
        return {(d[0] * 16 + d[1]) / 255.0, (d[2] * 16 + d[3]) / 255.0, (d[4] * 16 + d[5]) / 255.0};
    }

    // Checks each value against its entry in vocab::kManagerFields and stores it in the type the
    // field asks for. A new manager value therefore needs a table entry, and this code changes
    // only when it needs a new kind.
    void ManagerValues(const Json& v) {
        CheckKeysOnly(v, "/levelManager");
        for (auto it = v.begin(); it != v.end(); ++it) {
            std::string ptr = "/levelManager/" + it.key();
            const vocab::ManagerField* field = nullptr;
            for (const auto& f : vocab::kManagerFields)
                if (f.name == it.key()) field = &f;
            if (!field) Fail(ptr, "the level manager has no editor value '" + it.key() + "'");
            // An empty onlyOn means the field is not tied to one manager. The comparison uses
            // plan_.manager, which Read has settled by now, with its default if the header names
            // none.
            if (!field->onlyOn.empty() && field->onlyOn != plan_.manager)
                Fail(ptr, "'" + it.key() + "' belongs to " + std::string(field->onlyOn) + ", not to " +
                              plan_.manager);
            const Json& x = it.value();
            Json out;
            // Float accepts whole numbers and stores them as doubles, while Int refuses anything
            // written with a fraction, even 3.0. Role and RoleAmounts store numbers in place of
            // role names.
            switch (field->kind) {
                case vocab::FieldKind::Float:
                    if (!x.is_number()) Fail(ptr, "'" + it.key() + "' must be a number");
                    out = x.get<double>();
                    break;
                case vocab::FieldKind::Int:
                    if (!x.is_number_integer()) Fail(ptr, "'" + it.key() + "' must be a whole number");
                    out = x.get<int>();
                    break;
                case vocab::FieldKind::Bool:
                    if (!x.is_boolean()) Fail(ptr, "'" + it.key() + "' must be true or false");
                    out = x.get<bool>();
                    break;
                case vocab::FieldKind::Role:
                    out = Role(x, ptr);
                    break;
                case vocab::FieldKind::RoleAmounts:
                    out = RoleAmounts(x, ptr);
                    break;
                case vocab::FieldKind::Path:
                    if (!x.is_string()) Fail(ptr, "'" + it.key() + "' must be a content path");
                    out = x.get<std::string>();
                    break;
            }
            plan_.managerValues[it.key()] = out;
        }
    }
    // Despite its name it tests just that the value is an object. ManagerValues checks the keys
    // itself, since which ones are allowed depends on the field table and the manager.
    void CheckKeysOnly(const Json& j, const std::string& ptr) const { Object(j, ptr); }

    // A room needs a name and a seed cell; the rest is optional. Whether the seed lies in an open
    // area cannot be told here, so the entry keeps its own position for messages raised later.
    void Rooms(const Json& v) {
        if (!v.is_array()) Fail("/rooms", "expected a list of rooms");
        for (size_t i = 0; i < v.size(); ++i) {
            std::string p = "/rooms/" + std::to_string(i);
            CheckKeys(v[i], p,
                      {"name", "cell", "storey", "floor", "walls", "ceiling", "light", "lights", "roof",
                       "material"});
            RoomEntry r;
            r.name = String(v[i], p, "name", "");
            if (r.name.empty()) Fail(p, "a room needs a 'name'");
            r.seed = Cell(v[i], p);
            // Colours the header leaves out stay unset instead of taking a default here.
            r.floor = ColorOf(v[i], p, "floor");
            r.walls = ColorOf(v[i], p, "walls");
            r.ceiling = ColorOf(v[i], p, "ceiling");
            r.light = ColorOf(v[i], p, "light");
            r.lights = Bool(v[i], p, "lights", true);
            r.roof = Bool(v[i], p, "roof", true);
            r.material = String(v[i], p, "material", "");
            r.at = plan_.PositionOf(p);
            plan_.rooms.push_back(r);
        }
    }
    void Doors(const Json& v) {
        if (!v.is_array()) Fail("/doors", "expected a list of doors");
        for (size_t i = 0; i < v.size(); ++i) {
            std::string p = "/doors/" + std::to_string(i);
            CheckKeys(v[i], p, {"cell", "storey", "kind"});
            DoorEntry d;
            d.cell = Cell(v[i], p);
            d.kind = String(v[i], p, "kind", "");
            // There is no default kind: a missing one reads as the empty string and fails here,
            // reported at the door's entry because "/doors/0/kind" has no place of its own.
            if (d.kind != "single" && d.kind != "double" && d.kind != "slide")
                Fail(p + "/kind", "a door's kind is \"single\", \"double\" or \"slide\"");
            d.at = plan_.PositionOf(p);
            plan_.doors.push_back(d);
        }
    }
    void Spawns(const Json& v) {
        if (!v.is_array()) Fail("/spawns", "expected a list of spawn points");
        for (size_t i = 0; i < v.size(); ++i) {
            std::string p = "/spawns/" + std::to_string(i);
            CheckKeys(v[i], p, {"cell", "storey", "kind", "role"});
            SpawnEntry s;
            s.cell = Cell(v[i], p);
            s.kind = String(v[i], p, "kind", "auto");
            if (s.kind != "auto" && s.kind != "start" && s.kind != "room" && s.kind != "trigger")
                Fail(p + "/kind", "a spawn point's kind is \"auto\", \"start\", \"room\" or \"trigger\"");
            // role keeps its -1 unless the key is present, because 0 is a valid role and cannot
            // stand for "none".
            if (v[i].contains("role")) s.role = Role(v[i]["role"], p + "/role");
            s.at = plan_.PositionOf(p);
            plan_.spawns.push_back(s);
        }
    }
    void Props(const Json& v) {
        Object(v, "/props");
        for (auto it = v.begin(); it != v.end(); ++it) {
            std::string p = "/props/" + it.key();
            // The length is tested first, so key()[0] is read only for a key of exactly one
            // character. Classify then rules out characters with another meaning, and
            // IsReservedLetter the lower-case letters that are not furniture.
            if (it.key().size() != 1 || Classify(it.key()[0]) != CellKind::Prop ||
                IsReservedLetter(it.key()[0]))
                Fail(p, "a prop is drawn by one lower-case letter other than o, j and v");
            const Json& k = it.value();
            CheckKeys(k, p, {"name", "shape", "height", "color", "inset", "breakable"});
            char letter = it.key()[0];
            // Starts from the kind already known for the letter, so an entry with just {"height":
            // 1.5} keeps the name, shape and colour it had. A new letter starts from the defaults
            // of PropKind and is named "Prop" if no name is given.
            PropKind kind = plan_.props.count(letter) ? plan_.props[letter] : PropKind{};
            kind.letter = letter;
            kind.name = String(k, p, "name", kind.name.empty() ? "Prop" : kind.name);
            kind.shape = String(k, p, "shape", kind.shape);
            static const std::set<std::string> shapes{"box", "table", "cylinder", "plant", "shelf"};
            if (!shapes.count(kind.shape)) Fail(p + "/shape", "unknown prop shape '" + kind.shape + "'");
            // A prop may be as tall as the storey but no taller, so this needs the storeyHeight
            // read earlier in Read.
            kind.height = Number(k, p, "height", kind.height, 0.05, plan_.storeyHeight);
            kind.inset = Number(k, p, "inset", kind.inset, 0, 0.45);
            if (k.contains("color")) kind.color = ParseColor(k["color"], p + "/color");
            kind.breakable = Bool(k, p, "breakable", kind.breakable);
            plan_.props[letter] = kind;
        }
    }
    void Weapons(const Json& v) {
        CheckKeys(v, "/weapons", {"timeRespawn", "roles", "spawners"});
        plan_.weaponRespawnTime = Number(v, "/weapons", "timeRespawn", 20, 0, 600);
        if (v.contains("roles")) plan_.weaponRoles = RoleAmounts(v["roles"], "/weapons/roles");
        if (v.contains("spawners")) WeaponSpawners(v["spawners"]);
    }
    // Entries match the 'W' cells by their order, so their sequence in the list carries meaning
    // and must be kept.
    void WeaponSpawners(const Json& v) {
        if (!v.is_array()) Fail("/weapons/spawners", "expected a list of weapon spawners, one per 'W' cell");
        for (size_t i = 0; i < v.size(); ++i) {
            std::string p = "/weapons/spawners/" + std::to_string(i);
            CheckKeys(v[i], p, {"kind", "radius", "size", "maxAmount"});
            WeaponSpawnerEntry e;
            e.kind = String(v[i], p, "kind", e.kind);
            static const std::set<std::string> kinds{"direct", "circle", "rectangle"};
            if (!kinds.count(e.kind)) Fail(p + "/kind", "a weapon spawner is direct, circle or rectangle");
            e.radius = Number(v[i], p, "radius", e.radius, 0.5, 100);
            if (v[i].contains("size")) {
                const Json& z = v[i]["size"];
                // The tests run from left to right: the form is proved before the numbers are
                // read, and a size of 0 or below is refused.
                if (!z.is_array() || z.size() != 2 || !z[0].is_number() || !z[1].is_number() ||
                    z[0].get<double>() <= 0 || z[1].get<double>() <= 0)
                    Fail(p + "/size", "'size' must be [x, z] in metres, both above 0");
                e.sizeX = z[0].get<double>();
                e.sizeZ = z[1].get<double>();
            }
            // maxAmount is left unset when the key is missing, so that MaxAmount() can choose by
            // kind: 1 for a direct spawner, 10 for the others. The fallback passed to Number is
            // never used, as the key is known to exist.
            if (v[i].contains("maxAmount"))
                e.maxAmount = static_cast<int>(Number(v[i], p, "maxAmount", 1, 0, 100));
            plan_.weaponSpawners.push_back(e);
        }
    }
    void QuestObjects(const Json& v) {
        if (!v.is_array()) Fail("/questObjects", "expected a list of side-quest objects");
        for (size_t i = 0; i < v.size(); ++i) {
            std::string p = "/questObjects/" + std::to_string(i);
            CheckKeys(v[i], p, {"kind", "cell", "storey"});
            QuestObjectEntry q;
            q.kind = String(v[i], p, "kind", "");
            static const std::set<std::string> kinds{"computer", "toilet", "plant", "safe", "crib"};
            // The kind is required, as a missing one reads as an empty string that is not in the
            // set.
            if (!kinds.count(q.kind))
                Fail(p + "/kind", "a side-quest object is a computer, toilet, plant, safe or crib");
            q.cell = Cell(v[i], p);
            q.at = plan_.PositionOf(p);
            plan_.questObjects.push_back(q);
        }
    }
    // ---- shaped pick-up spawners and world props ----
    void Spawners(const Json& v) {
        if (!v.is_array()) Fail("/spawners", "expected a list of pick-up spawners");
        for (size_t i = 0; i < v.size(); ++i) {
            std::string p = "/spawners/" + std::to_string(i);
            CheckKeys(v[i], p,
                      {"shape", "cell", "storey", "to", "amount", "radius", "startAngle", "maxAngle", "size",
                       "parameter"});
            SpawnerEntry e;
            e.shape = String(v[i], p, "shape", "");
            static const std::set<std::string> shapes{"line", "circleOutline", "circle", "rectangle"};
            if (!shapes.count(e.shape))
                Fail(p + "/shape", "a spawner's shape is line, circleOutline, circle or rectangle");
            e.cell = Cell(v[i], p);
            if (e.shape == "line") {
                if (!v[i].contains("to")) Fail(p, "a line spawner needs 'to', the cell it ends at");
                // Cell reads its values from "cell" and "storey", so the end point is wrapped in
                // an object of that form. It takes the spawner's own storey, which keeps both ends
                // of a line on one floor. An error in it is looked up as "/spawners/0/to/cell" and
                // lands on "/spawners/0/to".
                Json end = Json::object();
                end["cell"] = v[i]["to"];
                if (v[i].contains("storey")) end["storey"] = v[i]["storey"];
                e.to = Cell(end, p + "/to");
            }
            // A line defaults to 5 pick-ups and the other shapes to 4. The check below concerns
            // lines alone, so the other shapes may have 0.
            e.amount = static_cast<int>(Number(v[i], p, "amount", e.shape == "line" ? 5 : 4, 0, 100));
            if (e.shape == "line" && e.amount < 2)
                Fail(p + "/amount", "a line spawner needs an amount of at least 2");
            e.radius = Number(v[i], p, "radius", 3, 0.5, 30);
            e.startAngle = Number(v[i], p, "startAngle", 0, -360, 360);
            e.maxAngle = Number(v[i], p, "maxAngle", 360, -360, 720);
            if (v[i].contains("size")) {
                const Json& z = v[i]["size"];
                if (!z.is_array() || z.size() != 2 || !z[0].is_number() || !z[1].is_number())
                    Fail(p + "/size", "expected [x, z] in metres");
                e.sizeX = z[0].get<double>();
                e.sizeZ = z[1].get<double>();
            }
            e.parameter = String(v[i], p, "parameter", std::string(vocab::kDefaultCollectible));
            e.at = plan_.PositionOf(p);
            plan_.spawners.push_back(e);
        }
    }
    void LevelProps(const Json& v) {
        if (!v.is_array()) Fail("/levelProps", "expected a list of level props");
        for (size_t i = 0; i < v.size(); ++i) {
            std::string p = "/levelProps/" + std::to_string(i);
            // The set holds the settings of both monsters whatever the entry's kind. A setting on
            // the wrong kind thus passes CheckKeys and gets the more exact message from the lambda
            // below.
            std::set<std::string> known{"kind", "cell", "storey", "to", "coinAmount", "pickups"};
            for (const auto& s : vocab::kAmbusherSettings)
                known.emplace(s.name);
            for (const auto& s : vocab::kTeaserSettings)
                known.emplace(s.name);
            CheckKeys(v[i], p, known);
            LevelPropEntry e;
            e.kind = String(v[i], p, "kind", "");
            static const std::set<std::string> kinds{"puddle", "holes",    "toilet",
                                                     "scarer", "ambusher", "teaser"};
            if (!kinds.count(e.kind))
                Fail(p + "/kind", "a level prop is a puddle, holes, toilet, scarer, ambusher or teaser");
            // Runs over one settings table and keeps the values the plan gives, in the table's
            // order and within its limits. It is called for both tables on each entry, which is
            // how a teaser's setting on an ambusher, or either on a puddle, is found. A name
            // listed in both tables would be refused on either monster, so the names have to
            // differ.
            auto settings = [&](const auto& table, const char* monster) {
                for (const auto& s : table) {
                    const std::string key(s.name);
                    if (!v[i].contains(key)) continue;
                    if (e.kind != monster)
                        Fail(p + "/" + key, "'" + key + "' is a setting of the " + monster + " only");
                    e.settings.emplace_back(key, Number(v[i], p, key.c_str(), 0, s.lo, s.hi));
                }
            };
            settings(vocab::kAmbusherSettings, "ambusher");
            settings(vocab::kTeaserSettings, "teaser");
            e.cell = Cell(v[i], p);
            // These keys are known to CheckKeys for each kind, so they are refused here when the
            // entry is not a teaser.
            if (e.kind != "teaser" && (v[i].contains("coinAmount") || v[i].contains("pickups")))
                Fail(p, "only a teaser pays gold and throws pick-ups");
            if (e.kind == "teaser") {
                // A teaser without the key pays 50; entries of other kinds keep the 0 of
                // LevelPropEntry.
                e.coinAmount = static_cast<int>(Number(v[i], p, "coinAmount", 50, 0, 100000));
                if (v[i].contains("pickups")) {
                    const Json& list = v[i]["pickups"];
                    if (!list.is_array())
                        Fail(p + "/pickups", "expected a list of collectible parameter paths");
                    for (size_t k = 0; k < list.size(); ++k) {
                        if (!list[k].is_string())
                            Fail(p + "/pickups/" + std::to_string(k), "expected a content path");
                        e.pickups.push_back(list[k].get<std::string>());
                    }
                }
            }
            // The partner hole is read as the end of a line spawner is, on the storey of the first
            // hole.
            if (e.kind == "holes") {
                if (!v[i].contains("to")) Fail(p, "a pair of holes needs 'to', the partner hole's cell");
                Json end = Json::object();
                end["cell"] = v[i]["to"];
                if (v[i].contains("storey")) end["storey"] = v[i]["storey"];
                e.to = Cell(end, p + "/to");
            }
            e.at = plan_.PositionOf(p);
            plan_.levelProps.push_back(e);
        }
    }
    void MapCamera(const Json& v) {
        CheckKeys(v, "/mapCamera", {"position", "rotation"});
        CameraPose pose;
        // Both keys are required. The first letter tells them apart when the numbers are stored
        // below: 'p' fills the position, otherwise the rotation is filled.
        for (const char* key : {"position", "rotation"}) {
            std::string p = std::string("/mapCamera/") + key;
            if (!v.contains(key)) Fail("/mapCamera", std::string("missing '") + key + "'");
            const Json& a = v[key];
            if (!a.is_array() || a.size() != 3) Fail(p, "expected [x, y, z]");
            for (size_t i = 0; i < 3; ++i) {
                if (!a[i].is_number()) Fail(p, "expected [x, y, z]");
                (key[0] == 'p' ? pose.position : pose.rotation)[i] = a[i].get<double>();
            }
        }
        // Set only after both triples have been read, so the optional never holds a half-filled
        // pose.
        plan_.mapCamera = pose;
    }

    // A reference, so the plan must outlive the reader.
    Plan& plan_;
};

// Reads the storeys that follow the header. from is the offset just past the closing brace and
// headerEnd the same place as line and column, so the line numbers counted here agree with the
// file. plan.props must be complete, as each furniture letter is looked up in it.
void ReadGrids(Plan& plan, std::string_view text, size_t from, SourcePos headerEnd) {
    int firstLine = headerEnd.line;
    // Split the rest of the file into lines, keeping their file line numbers.
    std::vector<std::pair<int, std::string>> lines;
    int line = firstLine;
    std::string current;
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == '\n') {
            // Each newline closes a line, empty ones included, so the numbers stay in step with
            // the file. Carriage returns are dropped, which makes both styles of line ending read
            // alike.
            lines.emplace_back(line++, current);
            current.clear();
        } else if (text[i] != '\r') {
            current += text[i];
        }
    }
    // Keeps a last line that has no newline after it.
    if (!current.empty()) lines.emplace_back(line, current);

    // Only spaces count as blank, and an empty line does too. A tab does not, so it reaches the
    // tab message below when it stands in a grid.
    auto blank = [](const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; };
    // Points into plan.storeys, which may move its elements when it grows, so the pointer is taken
    // again after each new storey.
    StoreyGrid* grid = nullptr;
    bool restOfHeaderLine = true;
    for (auto& [number, content] : lines) {
        if (restOfHeaderLine) {
            // What follows the header's closing brace on its own line must be blank.
            restOfHeaderLine = false;
            // The content begins at headerEnd's column, so the offset of its first non-blank
            // character is added to that: if the header ends at column 2 and "x" follows after one
            // space, column 3 is reported.
            if (!blank(content))
                throw PlanError(plan.file,
                                {number, headerEnd.column + static_cast<int>(content.find_first_not_of(' '))},
                                "nothing may follow the header on its closing line");
            continue;
        }
        // Tested before the grid characters, since the word itself is made of letters that could
        // otherwise be read as cells.
        if (content.rfind("storey", 0) == 0) {
            std::istringstream in(content.substr(6));
            int index = -1;
            std::string extra;
            // The second read has to fail: "storey 1 x" yields an extra word and is refused.
            if (!(in >> index) || (in >> extra))
                throw PlanError(plan.file, {number, 1}, "a storey line reads \"storey N\"");
            // Requiring the next number in turn keeps a storey's index equal to its place in
            // plan.storeys. Repeated and skipped numbers both fail here, reported at column 8,
            // where the number stands after "storey ".
            if (index != static_cast<int>(plan.storeys.size()))
                throw PlanError(plan.file, {number, 8},
                                "storeys are numbered 0, 1, 2 … in order; expected storey " +
                                    std::to_string(plan.storeys.size()));
            // Assumes that the grid starts on the next line; the blank-line case below moves it if
            // not.
            plan.storeys.push_back(StoreyGrid{index, number + 1, {}});
            grid = &plan.storeys.back();
            continue;
        }
        if (!grid) {
            if (blank(content)) continue;
            throw PlanError(plan.file, {number, 1}, "expected \"storey 0\" before the first grid row");
        }
        if (grid->rows.empty() && blank(content)) {
            ++grid->firstLine;
            continue;
        }
        for (size_t c = 0; c < content.size(); ++c) {
            char ch = content[c];
            CellKind kind = Classify(ch);
            SourcePos pos{number, static_cast<int>(c) + 1};
            // Tested ahead of the unknown characters so that a tab gets its own advice.
            if (ch == '\t')
                throw PlanError(plan.file, pos, "tabs are not allowed in a grid; use spaces for void");
            if (kind == CellKind::Unknown)
                throw PlanError(plan.file, pos, std::string("unknown cell character '") + ch + "'");
            // Classify goes by the character alone, so a furniture letter still has to be one that
            // the defaults or the header define.
            if (kind == CellKind::Prop && !plan.props.count(ch))
                throw PlanError(
                    plan.file, pos,
                    std::string("no prop is drawn by '") + ch + "' (add it to the header's \"props\")");
        }
        grid->rows.push_back(content);
    }
    // Trailing blank rows, such as the gap before the next storey line, are not part of the grid.
    // Blank rows between others stay, and shorter rows are left as written, since StoreyGrid::At
    // reads beyond them as void.
    for (StoreyGrid& g : plan.storeys) {
        while (!g.rows.empty() && blank(g.rows.back()))
            g.rows.pop_back();
        if (g.rows.empty())
            throw PlanError(plan.file, {g.firstLine - 1, 1},
                            "storey " + std::to_string(g.index) + " has no rows");
    }
    // Reported at the last line of the file, or at the header's end if nothing follows it.
    if (plan.storeys.empty())
        throw PlanError(plan.file, {lines.empty() ? firstLine : lines.back().first, 1},
                        "a plan needs at least \"storey 0\" and its grid");
}

}  // namespace

// file is used for messages and the scene name; the text itself is not read from it here, so a
// plan can be parsed from memory.
Plan ParsePlan(std::string_view text, const std::string& file) {
    Plan plan;
    plan.file = file;
    // The name without folder and extension: "levels/Attic.txt" gives "Attic". It is set before
    // the header is read because the title defaults to it.
    plan.sceneName = std::filesystem::path(file).stem().string();
    // White space may come before the header. A text with nothing else is reported at its end.
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos || text[begin] != '{')
        throw PlanError(file,
                        PositionOfOffset(text, begin == std::string_view::npos ? text.size() : begin, 1),
                        "a plan begins with its JSON header ('{')");
    size_t end = FindObjectEnd(text, begin);
    if (end == std::string_view::npos)
        throw PlanError(file, PositionOfOffset(text, begin, 1), "the header's '{' is never closed");
    // Cut from the start of the text and not from the brace, so that offsets and lines within the
    // header are also those of the file.
    std::string_view header = text.substr(0, end);
    Json h;
    try {
        h = Json::parse(header.begin(), header.end());
    } catch (const Json::parse_error& e) {
        // The library counts the byte of a parse error from 1, and offsets here count from 0. The
        // test keeps a 0 from wrapping around to a huge size_t.
        size_t at = e.byte > 0 ? e.byte - 1 : 0;
        std::string what = e.what();
        // Drops the library's own prefix with its error id and position, as the PlanError already
        // carries the place.
        if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
        throw PlanError(file, PositionOfOffset(text, at, 1), "header: " + what);
    }
    plan.headerPositions = LocateJsonValues(header, 1);
    HeaderReader(plan).Read(h);
    ReadGrids(plan, text, end, PositionOfOffset(text, end, 1));
    return plan;
}

// Binary mode hands the bytes over unchanged, and ReadGrids deals with carriage returns itself. A
// file that cannot be opened has no line to blame, so the position is 0, the whole file.
Plan LoadPlan(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PlanError(path.string(), {0, 0}, "cannot read the file");
    std::stringstream s;
    s << in.rdbuf();
    return ParsePlan(s.str(), path.string());
}

}  // namespace levelgen
