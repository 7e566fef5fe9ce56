#pragma once
// The saved level record: where the player stands in the three tracks of level scenes. It is
// kept under "DataLevel" as the JSON text of these fields, in this order:
//   {"level":1,"levelType":1,"levelCountToBonus":-1,"bonusStepInterstitialIndex":-1,
//    "bonusLevelIndex":0,"displayLevel":1,"isKeyCollected":false}
// A new record is the first start's: level 1 of the tutorial track, displayed level 1.
#include "core/data/LevelType.h"
#include "engine/base/Reflect.h"

struct DataLevel {
    // Level number within its track, from 1.
    int level = 1;
    LevelType levelType = LevelType::Tutorial;
    // A negative value marks a record that has not been set up yet.
    int levelCountToBonus = -1;
    int bonusStepInterstitialIndex = -1;
    // The bonus level last chosen.
    int bonusLevelIndex = 0;
    // The level number shown to the player; features unlock by it.
    int displayLevel = 1;
    // The level's key has been collected (cleared on every advance).
    bool isKeyCollected = false;

    void Reflect(engine::Reflector& r) {
        r.Field("level", level);
        r.Field("levelType", levelType);
        r.Field("levelCountToBonus", levelCountToBonus);
        r.Field("bonusStepInterstitialIndex", bonusStepInterstitialIndex);
        r.Field("bonusLevelIndex", bonusLevelIndex);
        r.Field("displayLevel", displayLevel);
        r.Field("isKeyCollected", isKeyCollected);
    }
};
