#pragma once
// A chest: it breaks from where it stands, whatever the impact, and its pieces keep their size.
#include "world/BreakableObject.h"

class Chest : public BreakableObject {
  public:
    void Break(const engine::Vec3& impactPosition) override;
    void ScaleToZero(engine::Rigidbody* piece) override;
};
