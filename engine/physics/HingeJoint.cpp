/*
 * Creates the Bullet hinge between the two bodies' joint frames and reflects its limit settings
 * after the base joint's fields.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

std::unique_ptr<btTypedConstraint> HingeJoint::Create(btRigidBody& a, btRigidBody& b,
                                                      const btTransform& frameA, const btTransform& frameB) {
    auto c = std::make_unique<btHingeConstraint>(a, b, frameA, frameB);
    // Without this call the Bullet hinge turns freely; with it, the default -90 to 0 becomes about
    // -1.571 to 0 radians.
    if (useLimits) c->setLimit(lowerLimit * math::kDeg2Rad, upperLimit * math::kDeg2Rad);
    return c;
}

void HingeJoint::Reflect(Reflector& r) {
    Joint::Reflect(r);
    r.Field("useLimits", useLimits);
    r.Field("lowerLimit", lowerLimit);
    r.Field("upperLimit", upperLimit);
}

}  // namespace engine
