#pragma once
// Switches a character's body between its animator and physics: on at the killing hit, off
// again when the character renews or revives. Three seconds after going on the bones freeze
// where they lie and stop blocking rays.
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

class RagdollController : public engine::Component {
  public:
    // The bones' layer while the ragdoll is live.
    static constexpr int RagdollLayer = 9;
    // The engine's layer that ray casts ignore, for frozen bones.
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr float FreezeDelay = 3;

    // The state at creation.
    bool active = false;
    // The bones; the weapons push element 0 on a kill.
    std::vector<engine::Ref<engine::Rigidbody>> ragdollRigidbodies;
    // The one on the same object when not set.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Rigidbody> hip;
    engine::Ref<engine::Rigidbody> head;
    // One per bone, filled when the ragdoll goes on.
    std::vector<engine::Vec3> cachedPositions;
    std::vector<engine::Quat> cachedRotations;

    bool IsActive() const { return active; }
    engine::Vec3 DefaultLocalPosition() const { return defaultLocalPosition; }
    engine::Quat DefaultLocalRotation() const { return defaultLocalRotation; }

    void Awake() override;
    void Reflect(engine::Reflector& r) override;

    void SetRagdollActive(bool isActive);

  private:
    engine::Routine FreezeLater();

    engine::Vec3 defaultLocalPosition{0.f};
    engine::Quat defaultLocalRotation = engine::math::kIdentity;
};
