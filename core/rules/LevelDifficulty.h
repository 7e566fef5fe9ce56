#pragma once
// How hard a match is: the delay before the level's weapon pick-ups appear and the extra
// speed of enemy bots, each growing linearly with the displayed level up to a cap. The values
// are editor data; a new asset has them all at 0.
#include "engine/scene/Content.h"

class LevelDifficulty : public engine::DataAsset {
  public:
    struct LevelStats {
        float value = 0;            // at displayed level 1
        float increasingValue = 0;  // added per displayed level
        float maxValue = 0;         // the cap

        // min(value + increasingValue * (L - 1), maxValue) with L = max(level, 1). A negative
        // increasingValue falls without a floor.
        float GetValue(int level) const;
        // The same at the current displayed level.
        float GetValue() const;

        void Reflect(engine::Reflector& r) {
            r.Field("value", value);
            r.Field("increasingValue", increasingValue);
            r.Field("maxValue", maxValue);
        }
    };

    LevelStats weaponSpawnTime;
    LevelStats aiSpeed;

    // Seconds from the start of a match until the weapon pick-ups are spawned.
    float WeaponSpawnTime() const { return weaponSpawnTime.GetValue(); }
    // Percentage added to the base speed of every bot not allied with the player.
    float AISpeed() const { return aiSpeed.GetValue(); }

    void Reflect(engine::Reflector& r) override;
};
