#pragma once
// A spawner that places pick-ups on its own spot only. When it wakes it moves onto the nearest
// navigation-mesh point within 1 unit.
#include "weapons/WeaponPickerSpawner.h"

class WeaponPickerDirectSpawner : public WeaponPickerSpawner {
  public:
    void Awake() override;
    // Exactly the spawner's own position.
    bool IsWithinRange(const engine::Vec3& position) const override;
    WeaponPicker* CreateWeaponPicker() override;
    engine::Vec3 GetRandomPosition() override;
};
