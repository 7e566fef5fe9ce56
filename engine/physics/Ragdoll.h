#pragma once
// Ragdoll: bodies and joints over a figure's child transforms. While off, every bone's body is
// kinematic and follows the animated pose; switching on hands the current pose to dynamic
// bodies (the figure falls), switching off puts the bones back where they were when it went
// on and gives control back to the animator (components of type "Animator" on this object are
// disabled while the ragdoll is on).
//
// Bones are built before the component's first update (or on the first SetRagdoll): each named child gets a
// Rigidbody, a collider of the bone's shape and, unless it is the first bone, a joint to its parent bone.
// Bones of one ragdoll never collide with each other or with the colliders on the ragdoll's own object.
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;
class Collider;
class Joint;

struct RagdollBone {
    std::string path;               // child transform path from the ragdoll's object ("Hips/Spine")
    int parent = -1;                // index of the bone it hangs from; -1 for the root bone
    std::string shape = "capsule";  // "capsule", "box" or "sphere"
    Vec3 center{0};
    Vec3 size{0.2f};      // box
    float radius = 0.1f;  // capsule, sphere
    float height = 0.5f;  // capsule
    int direction = 1;    // capsule axis
    float mass = 1;
    std::string joint = "coneTwist";  // "coneTwist" or "hinge" (ignored for the root bone)
    Vec3 anchor{0};                   // joint anchor, local to the bone
    Vec3 axis{0, 1, 0};               // twist axis (cone twist) or hinge axis, local to the bone
    float swing = 40;                 // cone half-angle, degrees
    float twist = 20;
    float lowerLimit = -90;  // hinge, degrees
    float upperLimit = 0;
    void Reflect(Reflector& r);
};

class Ragdoll final : public Component {
  public:
    std::vector<RagdollBone> bones;

    bool isRagdoll() const { return on_; }
    void SetRagdoll(bool on);
    int boneCount() const { return static_cast<int>(parts_.size()); }
    Rigidbody* body(int bone) const;
    Transform* boneTransform(int bone) const;
    // An instant push on one bone (at `point` when given).
    void AddImpulse(int bone, const Vec3& impulse);
    void AddImpulseAtPosition(int bone, const Vec3& impulse, const Vec3& point);

    void Reflect(Reflector& r) override;

  protected:
    void Start() override;

  private:
    struct Part {
        Ref<Transform> transform;
        Ref<Rigidbody> body;
        Ref<Joint> joint;
        Vec3 savedPosition{0};
        Quat savedRotation{1, 0, 0, 0};
    };
    void Build();
    std::vector<Part> parts_;
    bool built_ = false;
    bool on_ = false;
};

}  // namespace engine
