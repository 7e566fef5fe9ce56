#pragma once
// A bot's chase: after a reaction time of 1 s it runs at its target, aiming at a point just
// short of it on its own side, turns to face it when close and lets its weapon strike by
// itself. Three chases in ten are fast ones: quicker, but their hits are weaker.
#include <memory>

#include "characters/BaseBehaviour.h"

namespace engine {
class NavMeshAgent;
class Routine;
}  // namespace engine

class ChaseBehaviour : public BaseBehaviour {
  public:
    explicit ChaseBehaviour(Character* character);

    void OnStart() override;
    void Update() override;
    void Move() override;

    // Set by the transition into the chase.
    Character* Target() const { return target.get(); }
    void SetTarget(Character* character);
    float StartTime = 0;

    bool IsUlti() const { return isUtil; }
    float UltiSpeed() const { return ultiSpeed; }
    float CurrentTime() const { return currentTime; }
    float ReactTime() const { return reactTime; }
    // Where the chaser heads for: a point short of the target by half the attack cone's
    // length, on the chaser's side, on the mesh; the target's own position otherwise.
    engine::Vec3 ChaseGoal() const;

    static constexpr float FastChance = 0.3f;
    static constexpr float TurnDistance = 5;

  private:
    static engine::Routine React(std::weak_ptr<int> alive, ChaseBehaviour* self);
    void TurnTowardTarget(const engine::Vec3& targetPosition);

    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    engine::Ref<Character> target;
    float ultiSpeed = 0;
    float reactTime = 1;
    float currentTime = 0;
    bool isUtil = false;
    // The reaction routine finds the state gone once the machine was dropped.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};
