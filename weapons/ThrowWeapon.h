#pragma once
// Vornbie's weapon: a projectile thrown on an arc at a human or a breakable prop that a probe
// of parallel rays finds.
#include "weapons/ProjectileWeapon.h"

class ThrowWeapon : public ProjectileWeapon {
  public:
    using ProjectileWeapon::ProjectileWeapon;
};
