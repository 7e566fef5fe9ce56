#pragma once
// What the two projectile weapons share: the ranged monsters' bullet (ZombieRangeWeapon) and
// Vornbie's thrown projectile (ThrowWeapon) both read a ZombieRangeData and find targets with
// a probe of parallel rays.
// For now the role data; the probe finds nothing, so nothing is launched. The projectile
// feature fills in the probe and the launch.
#include "weapons/Weapon.h"

class ZombieRangeData;

class ProjectileWeapon : public Weapon {
  public:
    // Reads the role data at once: role data that is not a ZombieRangeData throws.
    explicit ProjectileWeapon(Character* wielder);

    bool CanAttack() override;
    bool IsInRange(const engine::Vec3& position, float size) override;
    bool HasTargetInRange() override;
    void Renew() override;
    void CleanUp() override;
    AttackType ShouldAIAttack() override;
    // The probe pass (nothing is found yet).
    virtual void Draw();

    // CleanUp, then the role data: a ZombieRangeData, or an InvalidDataException naming the
    // role.
    void Init();

    ZombieRangeData* data = nullptr;
};
