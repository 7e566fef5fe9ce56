/*
 * Maps a stat type to its level field in one switch, shared by reading and upgrading, and
 * multiplies that level by the stat's worth. An upgrade writes the whole record, not just the
 * changed stat.
 */
#include "core/data/Stats.h"

#include <stdexcept>

#include "core/data/PlayerDataManager.h"
#include "engine/base/Log.h"

int& Stats::Level(Type type) {
    switch (type) {
        case Type::Speed:
            return speed;
        case Type::AtkSpeed:
            return atkSpeed;
        case Type::HP:
            return hp;
        case Type::Damage:
            return damage;
        case Type::Armor:
            return armor;
    }
    throw std::out_of_range("type");
}

int Stats::GetStat(Type type) const {
    // The cast only lets a const read share Level's switch; nothing is written through the
    // reference.
    return const_cast<Stats*>(this)->Level(type);
}

float Stats::GetValue(Type type) const {
    int level = GetStat(type);
    switch (type) {
        case Type::Speed:
            // Speed level 4 gives 4 * 0.075 = 0.3.
            return level * SpeedIncreasePerLevel;
        case Type::AtkSpeed:
            return level * AtkSpeedIncreasePerLevel;
        case Type::HP:
            return level * HPIncreasePerLevel;
        case Type::Damage:
            return level * DamageIncreasePerLevel;
        case Type::Armor:
            return level * armorIncreasePerLevel;
    }
    throw std::out_of_range("type");
}

void Stats::Upgrade(Type type) {
    // The level rises in memory even when Save finds no manager to write to.
    Level(type) += 1;
    Save();
}

void Stats::Save() const {
    PlayerDataManager* manager = PlayerDataManager::Instance();
    if (!manager) {
        engine::Log::Warning("Stats: no player-data manager; the stats were not saved");
        return;
    }
    manager->SetStats(*this);
}
