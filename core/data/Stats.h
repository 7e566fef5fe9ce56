#pragma once
// The player's upgradeable stats, one level each, kept under "Stats" as the JSON text
//   {"speed":0,"atkSpeed":0,"damage":0,"hp":0,"armor":0}
// A new record has every level at 0. GetValue turns a level into what it is worth: speed is
// added to the player's base speed, HP to the player's maximum health, attack speed + 1 is the
// player's attack animation speed, damage is added to the player's hits and armor taken off
// the hits the player receives.
#include "engine/base/Reflect.h"

struct Stats {
    enum class Type : int { Speed = 0, AtkSpeed = 1, HP = 2, Damage = 3, Armor = 4 };

    // What one level of each stat is worth.
    static constexpr float SpeedIncreasePerLevel = 0.075f;
    static constexpr float AtkSpeedIncreasePerLevel = 0.0025f;
    static constexpr float DamageIncreasePerLevel = 0.06f;
    static constexpr float HPIncreasePerLevel = 1;
    static constexpr float armorIncreasePerLevel = 0.03f;

    int speed = 0;
    int atkSpeed = 0;
    int damage = 0;
    int hp = 0;
    int armor = 0;

    // The level of a stat. A type outside the enumeration throws std::out_of_range("type"),
    // as do GetValue and Upgrade.
    int GetStat(Type type) const;
    // The level times the worth of one level.
    float GetValue(Type type) const;
    // One level more, saved at once.
    void Upgrade(Type type);

    // Writes the record through the player-data manager (nothing when there is none).
    void Save() const;

    void Reflect(engine::Reflector& r) {
        r.Field("speed", speed);
        r.Field("atkSpeed", atkSpeed);
        r.Field("damage", damage);
        r.Field("hp", hp);
        r.Field("armor", armor);
    }

  private:
    int& Level(Type type);
};
