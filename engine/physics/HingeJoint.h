#pragma once
// HingeJoint: turns about one axis between two limits (knees, elbows).
#include "engine/physics/Joint.h"

namespace engine {

class HingeJoint final : public Joint {
  public:
    bool useLimits = true;
    float lowerLimit = -90;  // degrees
    float upperLimit = 0;
    void Reflect(Reflector& r) override;

  protected:
    std::unique_ptr<btTypedConstraint> Create(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                              const btTransform& frameB) override;
    Vec3 frameAxis() const override { return {0, 0, 1}; }
};

}  // namespace engine
