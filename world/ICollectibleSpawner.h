#pragma once
// What every pick-up spawner of a level answers, and the parts they share: the parameter of
// their pick-ups, the pick-ups they hold, taking pick-ups from the game's pool and snapping
// points to the navigation mesh.
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Collectible;
class CollectibleParameter;

namespace CollectibleSpawner {

class ICollectibleSpawner {
  public:
    virtual ~ICollectibleSpawner() = default;
    // Returns the pick-ups of an earlier spawn to the pool and places new ones.
    virtual void Spawn() = 0;
    // The held pick-ups, spawning them on the first request; empty slots are points that did
    // not snap.
    virtual const std::vector<engine::Ref<Collectible>>& GetCollectible() = 0;
};

// The shared state of the five spawner shapes.
class SpawnerBase : public engine::Component, public ICollectibleSpawner {
  public:
    engine::Ref<CollectibleParameter> collectibleParameter;

    const std::vector<engine::Ref<Collectible>>& GetCollectible() override;
    const std::vector<engine::Ref<Collectible>>& Collectibles() const { return collectibles; }

    void Reflect(engine::Reflector& r) override;

    static constexpr float NoLimit = std::numeric_limits<float>::infinity();

  protected:
    // Every pick-up of the last spawn back to the pool, and the list emptied.
    void ReturnCollectibles();
    // An active pick-up of the parameter from the pool, placed at the point and named; null
    // (logged) when there is no pool or no template for the parameter.
    Collectible* Take(const engine::Vec3& point, const std::string& objectName);
    // The mesh point nearest `point` within `limit`, if any.
    static bool Snap(const engine::Vec3& point, float limit, engine::Vec3& snapped);
    // The parameter's text form (its asset's name).
    std::string ParameterName() const;

    std::vector<engine::Ref<Collectible>> collectibles;
    bool spawned = false;
};

}  // namespace CollectibleSpawner
