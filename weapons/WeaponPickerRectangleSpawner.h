#pragma once
// A spawner that places pick-ups at random points of a rectangle of `size` (x by z) centred on
// itself, in its own frame.
#include "weapons/WeaponPickerSpawner.h"

class WeaponPickerRectangleSpawner : public WeaponPickerSpawner {
  public:
    engine::Vec3 size{10, 0, 10};

    // Strictly inside the rectangle, in the spawner's frame.
    bool IsWithinRange(const engine::Vec3& position) const override;
    WeaponPicker* CreateWeaponPicker() override;
    // A uniform point of the rectangle, then the nearest navigation-mesh point within the
    // length of `size`.
    engine::Vec3 GetRandomPosition() override;

    void Reflect(engine::Reflector& r) override;
};
