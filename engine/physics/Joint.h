#pragma once
// Joint: ties this object's Rigidbody to `connectedBody` (or to the world when it is null) at
// `anchor` (local to this object). The joint's frame is taken from the pose the two bodies
// have when it is built: when both bodies are in the world, and again on Rebuild().
#include <memory>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace engine {

class Rigidbody;
class PhysicsWorld;

class Joint : public Component {
  public:
    ~Joint() override;

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(Rigidbody* body);
    const Vec3& anchor() const { return anchor_; }
    void setAnchor(const Vec3& a);
    // Local axis of the joint (the twist axis of a cone-twist joint, the hinge axis of a hinge).
    const Vec3& axis() const { return axis_; }
    void setAxis(const Vec3& a);
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool enable);

    // Takes the current pose as the joint's rest pose.
    void Rebuild();
    bool built() const { return constraint_ != nullptr; }

    void Reflect(Reflector& r) override;

  protected:
    Joint();
    void OnEnable() override;
    void OnDisable() override;
    // Makes the constraint from each body's frame of the joint.
    virtual std::unique_ptr<btTypedConstraint> Create(btRigidBody& a, btRigidBody& b,
                                                      const btTransform& frameA,
                                                      const btTransform& frameB) = 0;
    // Axis of the constraint frame that `axis` maps onto (x for cone twist, z for hinge).
    virtual Vec3 frameAxis() const = 0;

  private:
    friend class PhysicsWorld;
    void Build();
    void Release();
    bool Uses(const Rigidbody& rb) const { return constraint_ && (builtA_ == &rb || builtB_ == &rb); }

    Ref<Rigidbody> connectedBody_;
    Vec3 anchor_{0};
    Vec3 axis_{1, 0, 0};
    bool enableCollision_ = false;
    std::unique_ptr<btTypedConstraint> constraint_;
    Rigidbody* builtA_ = nullptr;  // bodies the constraint holds (valid while constraint_ is)
    Rigidbody* builtB_ = nullptr;
};

}  // namespace engine
