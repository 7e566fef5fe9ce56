#pragma once
// A prop that breaks into loose pieces: the whole object's collider and obstacle go off, the
// pieces fly apart from the break point and shrink away a few seconds later, the break sound
// plays and the prop throws out its pick-ups in a ring. Enabling it again puts it back whole.
// The weapons break it where they hit it.
#include <vector>

#include "characters/IBreakable.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

class CollectibleParameter;
namespace engine {
class AudioSource;
class BoxCollider;
class NavMeshObstacle;
class Rigidbody;
class Transform;
}  // namespace engine

class BreakableObject : public engine::Component, public IBreakable {
  public:
    SoundManager::BreakableObjectSound breakSound = SoundManager::BreakableObjectSound::pots;
    // Where the explosion force comes from; moved to the hit side when broken from an impact.
    engine::Ref<engine::Transform> breakingPosition;
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;
    float force = 300;
    float radius = 20;
    std::vector<engine::Ref<CollectibleParameter>> collectibleParameters;
    engine::Ref<engine::BoxCollider> collider;
    engine::Ref<engine::NavMeshObstacle> navMeshObstacle;
    engine::Ref<engine::AudioSource> audioSource;

    // The layer of broken pieces.
    static constexpr int DebrisLayer = 10;
    static constexpr float ShrinkDelay = 3;
    static constexpr float ShrinkTime = 1.5f;
    // The thrown pick-ups land on the mesh near points this far from the prop.
    static constexpr float ThrowDistance = 5;
    static constexpr float ThrowSnapDistance = 15;

    // Breaks with the force coming from the side of the impact.
    void Break(const engine::Vec3& impactPosition) override;
    // Breaks (only while whole).
    void Break();
    void DelayedBreak(const engine::Vec3& impactPosition, float seconds);
    virtual void ScaleToZero(engine::Rigidbody* piece);
    void SpawnCollectibles();
    // Degrees between the thrown pick-ups of a ring of `count`, rounded down to whole degrees.
    static int RingStep(size_t count);
    void SpawnCollectible(CollectibleParameter* parameter, const engine::Vec3& position);
    void AddForce(engine::Rigidbody* piece);
    // Whole again: collider and obstacle on, every piece still and back in its saved pose.
    void Reset();
    bool IsBroken() const override;

    void Awake() override;
    void OnEnable() override;
    void Reflect(engine::Reflector& r) override;

  protected:
    // Breaking at the breaking position as it stands.
    void BreakHere();

  private:
    engine::Routine DelayedBreakRoutine(engine::Vec3 impactPosition, float seconds);
    engine::Vec3 BreakPoint() const;

    // Each piece's local pose when the prop was created.
    std::vector<engine::Vec3> positions;
    std::vector<engine::Vec3> localScales;
    std::vector<engine::Quat> rotations;
    std::vector<int> layers;
    bool saved = false;
};
