/*
 * Computes capped, linearly growing difficulty values from the displayed level.
 */
#include "core/rules/LevelDifficulty.h"

#include <algorithm>

#include "core/helpers/DisplayedLevel.h"

float LevelDifficulty::LevelStats::GetValue(int level) const {
    int l = std::max(level, 1);
    // With value 10, increasingValue 2 and maxValue 15, level 3 gives 14 and level 4 gives 15
    // instead of 16.
    return std::min(value + increasingValue * static_cast<float>(l - 1), maxValue);
}

float LevelDifficulty::LevelStats::GetValue() const {
    return GetValue(DisplayedLevel::Get());
}

void LevelDifficulty::Reflect(engine::Reflector& r) {
    DataAsset::Reflect(r);
    r.Field("weaponSpawnTime", weaponSpawnTime);
    r.Field("aiSpeed", aiSpeed);
}
