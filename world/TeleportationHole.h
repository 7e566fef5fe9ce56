#pragma once
// One of a pair of holes: a living character that walks into this hole's area drops in and
// jumps out at the partner's landing point. Bots shrink away on the way in and grow back on
// the way out; the player keeps its size. A teleporting character is frozen and immune, cannot
// be teleported again meanwhile, and comes out as mortal as it went in.
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Character;
namespace engine {
class AudioSource;
class Collider;
class Transform;
}  // namespace engine

class TeleportationHole : public engine::Component {
  public:
    engine::Ref<TeleportationHole> connectedHole;
    // Where a character lands.
    engine::Ref<engine::Transform> positionAfterTeleportation;
    // Its bounds are the hole's area.
    engine::Ref<engine::Collider> portalCollider;
    engine::Ref<engine::Transform> holeCenter;
    engine::Ref<engine::AudioSource> audioSource;

    static constexpr float JumpHeight = 5;
    static constexpr float JumpTime = 0.5f;
    static constexpr float DropDepth = 2.5f;
    static constexpr float ShrinkTime = 0.4f;
    static constexpr float GrowTime = 0.5f;

    TeleportationHole* ConnectedHole() const { return connectedHole.get(); }
    // Takes the character in at `from` (the hole it entered) and out at this hole.
    void Teleport(Character* character, const engine::Vec3& from);
    bool IsWithinRange(const engine::Vec3& position) const;
    static bool IsTeleporting(const Character* character);

    void Update() override;
    void Reflect(engine::Reflector& r) override;

  private:
    engine::Vec3 Centre() const;
    static void Forget(const Character* character);
    // The characters being teleported (by every hole).
    static inline std::vector<engine::Ref<Character>> TeleportingObjects;
};
