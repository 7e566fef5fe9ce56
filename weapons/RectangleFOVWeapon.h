#pragma once
// A rectangle-area arrow weapon that no role is given: the factory never makes it.
// Kept as the least that answers the weapon operations; its area holds nothing.
#include "weapons/Weapon.h"

class RectangleFOVWeapon : public Weapon {
  public:
    using Weapon::Weapon;

    bool CanAttack() override;
    bool IsInRange(const engine::Vec3& position, float size) override;
    bool HasTargetInRange() override { return false; }
    void Renew() override {}
    void CleanUp() override {}
    AttackType ShouldAIAttack() override;
    virtual void Draw() {}
    virtual void DestroyBreakableObjects() {}
};
