#pragma once
// A gunner's attack: after a reaction time it stands still, turns toward its target at its
// role's turning speed and lets its gun fire by itself. The reaction time shortens with the
// displayed level, down to 1 s from level 10 on.
#include <memory>

#include "characters/BaseBehaviour.h"

namespace engine {
class NavMeshAgent;
class Routine;
class Transform;
}  // namespace engine

class GunAttackBehaviour : public BaseBehaviour {
  public:
    explicit GunAttackBehaviour(Character* character);

    void OnStart() override;
    void Update() override;
    void OnExit() override;

    // Set by the transition into the attack.
    engine::Transform* Target() const { return target.get(); }
    void SetTarget(engine::Transform* transform) { target = transform; }
    float ReactTime() const { return reactTime; }
    float CurrentTime() const { return currentTime; }

    // The longest reaction drawn on a displayed level: clamp(1.5 - 0.05 × level, 1, 1.5).
    static float MaxReactTime(int displayedLevel);

  private:
    static engine::Routine React(std::weak_ptr<int> alive, GunAttackBehaviour* self);

    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    engine::Ref<engine::Transform> target;
    float reactTime = 1;
    float currentTime = 0;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

// Turns a character toward a point about its vertical axis by at most maxDegrees.
void RotateCharacterToward(Character* character, const engine::Vec3& point, float maxDegrees);
// One frame of a ranged attack: turn toward the target at the role's turning speed, let the
// weapon fire by itself, collect what lies around.
void AimAndFire(Character* character, engine::Transform* target);
