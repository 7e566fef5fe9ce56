#pragma once
// A ranged monster's attack: it aims at its target at its role's turning speed while it
// keeps walking to its last patrol point, and lets its ranged weapon fire by itself.
#include "characters/BaseBehaviour.h"

namespace engine {
class NavMeshAgent;
class Transform;
}  // namespace engine

class ZombieRangeAttackBehaviour : public BaseBehaviour {
  public:
    explicit ZombieRangeAttackBehaviour(Character* character);

    void OnStart() override;
    void Update() override;
    void OnExit() override;

    // Set by the transition into the attack.
    engine::Transform* Target() const { return target.get(); }
    void SetTarget(engine::Transform* transform) { target = transform; }

  private:
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    engine::Ref<engine::Transform> target;
};
