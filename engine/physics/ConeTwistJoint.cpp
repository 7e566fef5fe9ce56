/*
 * Builds a Bullet cone-twist constraint from the two bodies' joint frames, with its limits set at
 * creation, and reflects the three spans after the base joint's fields.
 */
#include "engine/physics/ConeTwistJoint.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

std::unique_ptr<btTypedConstraint> ConeTwistJoint::Create(btRigidBody& a, btRigidBody& b,
                                                          const btTransform& frameA,
                                                          const btTransform& frameB) {
    auto c = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
    // Bullet takes radians, so a span of 45 goes in as about 0.785.
    c->setLimit(swingSpan1 * math::kDeg2Rad, swingSpan2 * math::kDeg2Rad, twistSpan * math::kDeg2Rad);
    return c;
}

void ConeTwistJoint::Reflect(Reflector& r) {
    Joint::Reflect(r);
    r.Field("swingSpan1", swingSpan1);
    r.Field("swingSpan2", swingSpan2);
    r.Field("twistSpan", twistSpan);
}

}  // namespace engine
