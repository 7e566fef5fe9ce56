#pragma once
// The ranged monsters' weapon (Evil, Fiddle, Fliin): a bullet shot straight along the aim at
// what a probe of parallel rays finds.
#include "weapons/ProjectileWeapon.h"

class ZombieRangeWeapon : public ProjectileWeapon {
  public:
    using ProjectileWeapon::ProjectileWeapon;
};
