#pragma once
// The Daddy role's weapon: the view cone of the melee weapons, but a hit grabs the victim and
// holds it instead of hurting it. It lets go when the hub reports a baby put into the crib or
// a revived level.
// For now the capture state and the hub listeners; the cone finds nothing, so nothing is
// grabbed. The capture feature fills in the grab.
#include <map>
#include <memory>

#include "weapons/ConeFOVWeapon.h"

class CaptureWeapon : public ConeFOVWeapon {
  public:
    explicit CaptureWeapon(Character* wielder);

    void OnUpdate() override;
    AttackType ShouldAIAttack() override;
    bool CanKill(Character* other) override;
    void Execute(Character* other) override;
    void DestroyBreakableObjects() override;

    void Capture(Character* victim);
    void Uncapture();
    bool IsCaptured() const { return isCaptured; }

  private:
    bool isCaptured = false;
    // Hits a bot Daddy landed on each victim.
    std::map<Character*, int> capTime;
    // The hub's listeners hear this weapon only while it lives.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};
