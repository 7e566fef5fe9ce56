#pragma once
// A level plan as read from its file: the header values and one character grid per storey.
// Positions are kept so that every later check can point at the line and column it is about.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/levels/PlanError.h"

namespace levelgen {

using Json = nlohmann::ordered_json;

struct Color {
    double r = 1, g = 1, b = 1;
    bool operator==(const Color&) const = default;
};

// A cell of one storey: column from the left, row from the top of its grid.
struct CellAt {
    int storey = 0;
    int col = 0;
    int row = 0;
    bool operator==(const CellAt&) const = default;
    auto operator<=>(const CellAt&) const = default;
};

// A room named by the header: the open area that holds its seed cell.
struct RoomEntry {
    std::string name;
    CellAt seed;
    std::optional<Color> floor, walls, ceiling, light;
    bool lights = true;
    bool roof = true;      // false: open to the sky (yards, gardens)
    std::string material;  // content path of the room's surfaces, empty for the standard one
    SourcePos at;
};

// Header override for the door whose doorway holds `cell`.
struct DoorEntry {
    CellAt cell;
    std::string kind;  // "single", "double" or "slide"
    SourcePos at;
};

// Header override for the bot spawn point at `cell`.
struct SpawnEntry {
    CellAt cell;
    std::string kind;  // "auto", "start", "room" or "trigger"
    int role = -1;     // forced role, -1 for none
    SourcePos at;
};

// Furniture drawn by a lower-case letter.
struct PropKind {
    char letter = 0;
    std::string name;
    std::string shape = "box";  // "box", "table", "cylinder", "plant", "shelf"
    double height = 1;
    double inset = 0.05;  // gap kept to the cell edges
    Color color;
    bool breakable = false;
};

// A side-quest object placed on a cell (computer, toilet, plant, safe, crib).
// A weapon pick-up spawner of a 'W' cell: "direct" (the cell itself), "circle" (a disc of
// `radius` metres around it) or "rectangle" (`sizeX` by `sizeZ` metres centred on it).
struct WeaponSpawnerEntry {
    std::string kind = "direct";
    double radius = 10;
    double sizeX = 10, sizeZ = 10;
    // Most pick-ups out at once; unset: 1 for a direct spawner (it has one spot), else 10.
    std::optional<int> maxAmount;
    int MaxAmount() const { return maxAmount ? *maxAmount : kind == "direct" ? 1 : 10; }
};

struct QuestObjectEntry {
    std::string kind;
    CellAt cell;
    SourcePos at;
};

// A pick-up spawner of a shape other than the single point of a '$' cell.
struct SpawnerEntry {
    std::string shape;  // "line", "circleOutline", "circle", "rectangle"
    CellAt cell;        // the centre (the start of a line)
    CellAt to;          // the end of a line
    int amount = 1;
    double radius = 3;
    double startAngle = 0, maxAngle = 360;
    double sizeX = 4, sizeZ = 4;
    std::string parameter;
    SourcePos at;
};

// A prop of the level's world: a puddle, a pair of teleport holes, a flushing toilet, a
// window scarer, or a monster's hole (an ambusher's or a teaser's).
struct LevelPropEntry {
    std::string kind;  // "puddle", "holes", "toilet", "scarer", "ambusher", "teaser"
    CellAt cell;
    CellAt to;                         // the partner hole
    int coinAmount = 0;                // a teaser's gold when killed
    std::vector<std::string> pickups;  // a teaser's thrown pick-ups (collectible parameter paths)
    // A monster's settings the plan gives (field name to value), in the vocabulary's order.
    std::vector<std::pair<std::string, double>> settings;
    SourcePos at;
};

struct CameraPose {
    double position[3] = {0, 0, 0};
    double rotation[3] = {0, 0, 0};
};

struct TutorialHints {
    bool startHint = false;
    bool moveHint = false;
    bool babyHint = false;
    bool howToKill = false;  // the how-to-kill hand over the screen during play
};

struct StoreyGrid {
    int index = 0;
    int firstLine = 0;              // file line of the grid's first row
    std::vector<std::string> rows;  // as written; short rows read as void to the right
    char At(int col, int row) const {
        if (row < 0 || row >= static_cast<int>(rows.size())) return ' ';
        const std::string& r = rows[static_cast<size_t>(row)];
        return col >= 0 && col < static_cast<int>(r.size()) ? r[static_cast<size_t>(col)] : ' ';
    }
};

struct Plan {
    std::string file;  // as given, for messages
    std::string sceneName;
    std::string title;
    std::string kind;  // "office", "house", "tower", "tutorial", "bonus"
    std::string manager;
    std::string rules;
    double cellSize = 1.0;
    double storeyHeight = 3.0;
    double doorHeight = 2.2;
    double mapSize = 48.62;
    Json managerValues = Json::object();  // editor values, roles already as numbers
    std::vector<RoomEntry> rooms;
    std::vector<DoorEntry> doors;
    std::vector<SpawnEntry> spawns;
    std::map<char, PropKind> props;
    std::vector<std::string>
        pickups;  // collectible parameters for the pick-up cells in reading order; the last for the rest
    double weaponRespawnTime = 20;
    Json weaponRoles = Json::array();  // [{role, amount}]
    // The kinds of the weapon spawner cells in reading order; cells beyond the list are direct.
    std::vector<WeaponSpawnerEntry> weaponSpawners;
    std::vector<QuestObjectEntry> questObjects;
    std::vector<SpawnerEntry> spawners;
    std::vector<LevelPropEntry> levelProps;
    std::optional<int> enemySpawnerCount;
    std::optional<CameraPose> mapCamera;
    TutorialHints tutorial;
    std::vector<StoreyGrid> storeys;
    // Where the header put each value, by JSON pointer ("/rooms/0/cell").
    std::map<std::string, SourcePos> headerPositions;

    // The place of a header value, or of its nearest enclosing value.
    SourcePos PositionOf(const std::string& pointer) const;
    // The place of a grid cell.
    SourcePos PositionOf(const CellAt& cell) const;
};

}  // namespace levelgen
