#pragma once
// The ranged monsters' weapon (Evil, Fiddle, Fliin): on the attack frame a bullet flies
// straight along the aim, the full range out, at a fixed speed, and explodes 0.2 s of real
// time after it gets there unless a contact made it explode before.
#include "weapons/ProjectileWeapon.h"

class ZombieRangeWeapon : public ProjectileWeapon {
  public:
    using ProjectileWeapon::ProjectileWeapon;

    // The base effect, then the shot.
    void OnAttackFrame() override;
    // A bullet from the eye towards the aim's origin + forward × range, whatever the probe
    // found.
    void Shoot();
    // A prop tagged "Breakable", for the player's probe or on the layer "Default".
    bool CheckBreakableObject(engine::GameObject* obstruct) const override;
    float ProbeHeight() const override { return ShooterProbeHeight; }

    static constexpr float ShooterProbeHeight = 2;
    static constexpr float BulletSpeed = 70;  // units per second
    // Real seconds between the bullet's arrival at its aim point and its explosion.
    static constexpr float ExplodeDelay = 0.2f;

  protected:
    // Allies of the wielder are not targets.
    bool RefusesTarget(Character* other) const override;
};
