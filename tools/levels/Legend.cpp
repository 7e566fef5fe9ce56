/*
 * Gives meaning to the single characters of a level plan and supplies the furniture that plans
 * start from. Classify turns a grid character into a cell kind; for the four stairs arrows that
 * kind drops the direction, which StairsDir recovers from the same character. DirCol and DirRow
 * turn a direction into a step on the grid. DefaultProps builds a fresh map on each call, so a
 * caller may change its copy freely.
 */
#include "tools/levels/Legend.h"

namespace levelgen {

CellKind Classify(char c) {
    switch (c) {
        case ' ':
            return CellKind::Void;
        case '#':
            return CellKind::Wall;
        case '.':
            return CellKind::Floor;
        case 'D':
            return CellKind::Door;
        case '^':
        case 'v':
        case '<':
        case '>':
            return CellKind::Stairs;
        case 'E':
            return CellKind::ElevatorEntry;
        case 'X':
            return CellKind::ElevatorExit;
        case 'H':
            return CellKind::Closet;
        case 'B':
            return CellKind::ToyBox;
        case 'S':
            return CellKind::BotSpawn;
        case 'P':
            return CellKind::HumanStart;
        case 'M':
            return CellKind::MonsterStart;
        case '$':
            return CellKind::Pickup;
        case 'W':
            return CellKind::WeaponSpawner;
        case 'o':
            return CellKind::ObjectPoint;
        case 'j':
            return CellKind::JumpZone;
        default:
            break;
    }
    // Reached only once the switch has taken o, j and v. Prop means just that the letter may name
    // furniture: 'e' yields Prop although DefaultProps has no entry for it, so the reader of the
    // grid must still look the letter up.
    if (c >= 'a' && c <= 'z') return CellKind::Prop;
    return CellKind::Unknown;
}

Dir StairsDir(char c) {
    switch (c) {
        case '^':
            return Dir::North;
        case '>':
            return Dir::East;
        case 'v':
            return Dir::South;
        // Covers '<' and also every character that is no arrow, so call this only after Classify
        // has returned Stairs.
        default:
            return Dir::West;
    }
}

int DirCol(Dir d) {
    return d == Dir::East ? 1 : d == Dir::West ? -1 : 0;
}
int DirRow(Dir d) {
    // Rows count downward, so North is -1. For each direction exactly one of DirCol and DirRow is
    // non-zero.
    return d == Dir::South ? 1 : d == Dir::North ? -1 : 0;
}

bool IsReservedLetter(char c) {
    // These are the lower-case letters to which Classify gives a kind of their own. A new one
    // there belongs here too.
    return c == 'o' || c == 'j' || c == 'v';
}

std::map<char, PropKind> DefaultProps() {
    auto kind = [](char letter, const char* name, const char* shape, double height, Color color,
                   double inset = 0.05, bool breakable = false) {
        PropKind k;
        k.letter = letter;
        k.name = name;
        k.shape = shape;
        k.height = height;
        k.color = color;
        k.inset = inset;
        k.breakable = breakable;
        return k;
    };
    std::map<char, PropKind> m;
    // Entries are keyed by their own letter, so a letter listed twice would keep the later entry.
    for (const PropKind& k : {
             kind('a', "Vase", "cylinder", 0.7, {0.75, 0.45, 0.3}, 0.25, true),
             kind('b', "Bed", "box", 0.55, {0.85, 0.85, 0.95}),
             kind('c', "Crate", "box", 1.1, {0.62, 0.45, 0.25}, 0.08),
             kind('d', "Desk", "table", 0.76, {0.55, 0.4, 0.28}),
             kind('f', "Sofa", "box", 0.8, {0.35, 0.42, 0.6}),
             kind('g', "Bin", "cylinder", 0.6, {0.3, 0.32, 0.35}, 0.3, true),
             kind('k', "Counter", "box", 0.95, {0.8, 0.78, 0.72}, 0.02),
             kind('l', "Shelf", "shelf", 2.0, {0.5, 0.36, 0.24}, 0.08),
             kind('m', "Machine", "box", 1.6, {0.7, 0.72, 0.75}, 0.1),
             kind('n', "Partition", "box", 1.3, {0.45, 0.5, 0.55}, 0.3),
             kind('p', "Plant", "plant", 1.3, {0.25, 0.55, 0.3}, 0.2),
             kind('r', "Armchair", "box", 0.9, {0.6, 0.3, 0.3}, 0.1),
             kind('t', "Table", "table", 0.75, {0.6, 0.45, 0.3}),
             kind('u', "Hurdle", "box", 0.35, {0.9, 0.75, 0.2}, 0.0),
             kind('x', "Barrier", "box", 1.2, {0.55, 0.55, 0.5}, 0.05),
             kind('z', "Server", "box", 2.1, {0.2, 0.22, 0.26}, 0.05),
         })
        m[k.letter] = k;
    return m;
}

}  // namespace levelgen
