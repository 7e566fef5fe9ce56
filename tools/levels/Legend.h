#pragma once
// The characters of a storey grid and what each cell holds (content/levels/README.md lists them
// for authors).
#include <map>

#include "tools/levels/Plan.h"

namespace levelgen {

enum class CellKind {
    Void,           // ' '  nothing: outside, or open to the storey below
    Wall,           // '#'
    Floor,          // '.'
    Door,           // 'D'  one or two in a row make a doorway with its door
    Stairs,         // '^' 'v' '<' '>' a flight rising toward the arrow
    ElevatorEntry,  // 'E'
    ElevatorExit,   // 'X'
    Closet,         // 'H'  hiding closet
    ToyBox,         // 'B'  hiding toy box
    BotSpawn,       // 'S'
    HumanStart,     // 'P'  player start for a human role
    MonsterStart,   // 'M'  player start for a monster role
    Pickup,         // '$'  pick-up spawner
    WeaponSpawner,  // 'W'  weapon pick-up spawner
    ObjectPoint,    // 'o'  where side quests may place their objects
    JumpZone,       // 'j'  floor with the jump hint's trigger (tutorials)
    Prop,           // other lower-case letters: furniture of the prop legend
    Unknown,
};

enum class Dir { North, East, South, West };

CellKind Classify(char c);
// The rise of a stairs character; only meaningful for CellKind::Stairs.
Dir StairsDir(char c);
// Column and row steps of a direction (north is up in the grid).
int DirCol(Dir d);
int DirRow(Dir d);

// The furniture every plan knows; a plan's "props" adds letters or changes these.
std::map<char, PropKind> DefaultProps();
// Lower-case letters that are not props.
bool IsReservedLetter(char c);

}  // namespace levelgen
