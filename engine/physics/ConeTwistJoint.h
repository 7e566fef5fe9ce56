#pragma once
// ConeTwistJoint: a ball joint whose twist axis may swing inside a cone (shoulders, hips, neck).
#include "engine/physics/Joint.h"

namespace engine {

class ConeTwistJoint final : public Joint {
  public:
    // Degrees.
    float swingSpan1 = 45;  // about the frame's z
    float swingSpan2 = 45;  // about the frame's y
    float twistSpan = 20;   // about the twist axis
    void Reflect(Reflector& r) override;

  protected:
    std::unique_ptr<btTypedConstraint> Create(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                              const btTransform& frameB) override;
    Vec3 frameAxis() const override { return {1, 0, 0}; }
};

}  // namespace engine
