#pragma once
// The level's weapon pick-ups.
// For now their spawn, counted only; the weapon pick-up feature replaces it.
#include "engine/scene/Component.h"

class WeaponPickerManager : public engine::Component {
  public:
    void Spawn() { ++spawnCount; }

    int spawnCount = 0;
};
