#pragma once
// The weapon kinds' extensions of the role data. Field initialisers are the defaults a new
// asset gets. Every kind's cooldown is the role data's `coolDownInterval` (0.5 s by default).
#include "characters/RoleData.h"

class GunData : public RoleData {
  public:
    float range = 50;
    int magazine = 10;
    float loadBulletSpeed = 0.5f;  // nothing reads it
    float damage = 10;
    float accuracy = 1;
    bool fireWithScope = false;  // nothing reads it

    float Range() const { return range; }
    int Magazine() const { return magazine; }
    float LoadBulletSpeed() const { return loadBulletSpeed; }
    float Damage() const { return damage; }
    float Accuracy() const { return accuracy; }
    bool FireWithScope() const { return fireWithScope; }
    void Reflect(engine::Reflector& r) override;
};

class ConeFOVData : public RoleData {
  public:
    ConeFOVData() = default;
    ConeFOVData(float fov_, float viewDistance_, int rayCount_)
        : fov(fov_), viewDistance(viewDistance_), rayCount(rayCount_) {}

    float fov = 75;  // degrees
    float viewDistance = 7;
    int rayCount = 50;
    float attackRangeScale = 1;
    float damage = 27;

    float Fov() const { return fov; }
    float ViewDistance() const { return viewDistance; }
    int RayCount() const { return rayCount; }
    float AttackRangeScale() const { return attackRangeScale; }
    float Damage() const { return damage; }
    void Reflect(engine::Reflector& r) override;
};

class ZombieRangeData : public RoleData {
  public:
    float range = 50;
    float loadBulletSpeed = 0.5f;  // nothing reads it
    float damage = 10;

    float Range() const { return range; }
    float LoadBulletSpeed() const { return loadBulletSpeed; }
    float Damage() const { return damage; }
    void Reflect(engine::Reflector& r) override;
};

// Roles whose data carries no weapon values; keeps the role data's cooldown.
class EmptyData : public RoleData {};
