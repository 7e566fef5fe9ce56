#pragma once
// The player's upgradeable stats, one level each, kept under "Stats" as the JSON text
//   {"speed":0,"atkSpeed":0,"damage":0,"hp":0,"armor":0}
// A new record has every level at 0.
#include "engine/base/Reflect.h"

struct Stats {
    int speed = 0;
    int atkSpeed = 0;
    int damage = 0;
    int hp = 0;
    int armor = 0;

    // Writes the record through the player-data manager (nothing when there is none).
    void Save() const;

    void Reflect(engine::Reflector& r) {
        r.Field("speed", speed);
        r.Field("atkSpeed", atkSpeed);
        r.Field("damage", damage);
        r.Field("hp", hp);
        r.Field("armor", armor);
    }
};
