#pragma once
// The explosion of a launched projectile: the component on a projectile template. A collider
// entering its trigger on the layers "BreakableObject", "Default", "Player" or "Wall" (not one
// of the launcher's own) sets it off: every breakable prop and every character within 6 units
// (the first 8 colliders found) is handled once, the hit effect plays and the projectile goes.
// A projectile explodes once: later contacts and a delayed explosion do nothing.
#include <array>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Collider;
class SphereCollider;
}  // namespace engine

class Character;

class BulletCollisionHandler : public engine::Component {
  public:
    engine::Ref<engine::GameObject> emitter;         // the launcher's object
    engine::Ref<engine::SphereCollider> m_collider;  // nothing reads it
    // The launch damage. A player victim takes it × L(0.01) × 0.33; every other victim the
    // launch damage itself, whatever the order of the colliders found.
    float Damage = 0;
    engine::Ref<engine::GameObject> hitFX;  // the explosion effect template
    std::array<engine::Collider*, 8> hitColliders{};
    std::vector<engine::Ref<Character>> handledCharacters;

    static constexpr float ExplosionRadius = 6;
    // How long a player victim stays immune after its last damage.
    static constexpr float PlayerWindow = 1;

    void OnTriggerEnter(engine::Collider& other) override;
    void Explode();
    // Breaks a prop the explosion reached, once per explosion.
    void HandleBreakableObject(engine::GameObject* breakableObject);
    // Hurts the character a collider the explosion reached belongs to, once per explosion.
    void HandleCharacterObject(engine::GameObject* characterObject);
    bool Exploded() const { return exploded; }

    void Reflect(engine::Reflector& r) override;

  private:
    void SpawnHitFX() const;

    bool exploded = false;
    std::vector<engine::Ref<engine::GameObject>> handledProps;
};
