#pragma once
// A pick-up that runs over the navigation mesh away from the nearest living character within
// 10 m (less that character's detection reduction) and wanders to random points otherwise,
// changing its destination at least once a `changeDestinationTime`. Taken, it reports the two
// rainbow analytics events of the level.
#include <array>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "world/Collectible.h"

class Character;
namespace engine {
class NavMeshAgent;
}

class PanicCollectible : public Collectible {
  public:
    engine::Ref<::Character> character;
    float changeDestinationTime = 1;
    std::vector<engine::Ref<engine::GameObject>> moveBehaviours;  // nothing reads it

    // A threat is a living character at most this far (less its detection reduction).
    static constexpr float ThreatDistance = 10;
    // How far it runs from a threat, and the clear straight move a run direction needs.
    static constexpr float RunDistance = 3;
    static constexpr float ClearMove = 2.5f;
    static constexpr float MinWanderRadius = 10;
    static constexpr float MinWanderMapRadius = 50;

    void GetCollected(Collector* collector) override;
    void Respawn() override;
    void OnUpdate() override;

    // The nearest existing, living character of the level within its threat distance; null
    // without a level manager.
    ::Character* FindNearestThreat() const;
    // The direction to run from the threat's position; zero when every way is blocked.
    engine::Vec3 RunDirection(const engine::Vec3& threatPosition) const;
    void SetNewDestination();
    engine::NavMeshAgent* NavMeshAgent() const { return navMeshAgent.get(); }
    float LastDestinationTime() const { return lastDestinationTime; }

    void Awake() override;
    void Reflect(engine::Reflector& r) override;

  private:
    bool IsTimeToChangeDestination() const;
    bool IsBlocked(const engine::Vec3& direction) const;
    void MoveTo(const engine::Vec3& target, float within);

    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    float lastDestinationTime = 0;
    // The tried angle offsets 0, 0, 1, -1, ... 89, -89, shuffled on each run.
    mutable std::array<int, 180> offsets{};
};
