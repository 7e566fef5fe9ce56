#pragma once
// What the game knows about each role, one row per role: which side it plays, which weapon it
// holds, how a bot of that role behaves, which kind of role data its weapon reads and which
// character templates it is made from. Everything that used to switch on the role reads it here.
#include <array>

#include "core/data/Role.h"

// The weapon a character of the role is given when the role is set.
enum class RoleWeapon {
    None,         // unarmed
    Sword,        // cone sensor, sword swing
    Bat,          // cone sensor, bat swing
    Raycast,      // a gun: the aim ray
    ZombieRange,  // a ranged monster's projectile
    Throw,        // a thrown projectile
    Capture,      // catches the target instead of hurting it
    Zombie,       // a melee monster's cone
};

// The attack state a bot of the role adds after its patrol.
enum class RoleAttack { Chase, Gun, Ranged };

// The kind of role data asset the role's weapon reads.
enum class RoleDataKind { Empty, ConeFOV, Gun, ZombieRange };

// Template indexes [first, end) in the game manager's character template table.
struct TemplateSpan {
    int first = 0;
    int end = 0;
};

struct RoleRow {
    Role role;
    bool human;   // on the humans' side; every other role is a killer
    bool gunner;  // shows the gun controls and the magazine
    RoleWeapon weapon;
    // The bot behaviour set: its attack state and its patrol's rest.
    RoleAttack attack;
    float restTime;   // seconds a patrolling bot stands at a point
    bool randomRest;  // the rest is drawn up to restTime instead of fixed
    RoleDataKind data;
    // The role's characters are made from templateCount templates starting at templateFirst;
    // one is drawn when there are several.
    int templateFirst;
    int templateCount;
    // On displayed level 1 only the first half of the templates is drawn, on level 2 only the
    // second half, later all of them.
    bool templateHalvesByLevel;

    TemplateSpan TemplatesAt(int displayLevel) const;
};

class RoleTable {
  public:
    static constexpr int RoleCount = 25;

    // Every row, in the order of the role values.
    static const std::array<RoleRow, RoleCount>& Rows();
    // The role's row; null for a value outside the enumeration.
    static const RoleRow* Find(Role role);
    // The role's row, or for a value outside the enumeration the row of an unknown role: not
    // human, no gun, no weapon, a chasing bot with a short fixed rest, no templates.
    static const RoleRow& Of(Role role);
};
