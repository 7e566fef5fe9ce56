#pragma once
// A spawner that places pick-ups at random points of a disc of `radius` around itself (on its
// own ground plane).
#include "weapons/WeaponPickerSpawner.h"

class WeaponPickerCircleSpawner : public WeaponPickerSpawner {
  public:
    float radius = 10;

    // Closer than `radius` to the spawner.
    bool IsWithinRange(const engine::Vec3& position) const override;
    WeaponPicker* CreateWeaponPicker() override;
    // A uniform point of the disc, then the nearest navigation-mesh point within `radius`.
    engine::Vec3 GetRandomPosition() override;

    void Reflect(engine::Reflector& r) override;
};
