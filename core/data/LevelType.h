#pragma once
// The three tracks of level scenes a level record can be on.
enum class LevelType {
    Bonus = 0,
    Tutorial = 1,
    NormalLevel = 2,
};
