#pragma once
// A bot's wandering state: it walks to a random point of the navigation mesh 10 to 19 m
// away at three quarters of its speed, rests there, then draws the next point. The rest is
// fixed or drawn anew at every stop between 0 and the rest time.
#include "characters/BaseBehaviour.h"

namespace engine {
class NavMeshAgent;
}

class PatrolBehaviour : public BaseBehaviour {
  public:
    PatrolBehaviour(Character* character, float restTime, bool isRandomRestTime);

    void OnStart() override;
    void Update() override;
    void Move() override;
    bool GivesWay() const override { return true; }

    // True while a rest is running, false while walking.
    bool IsResting() const { return reachDestinationTimeStamp >= 0; }
    float ReachDestinationTimeStamp() const { return reachDestinationTimeStamp; }
    float NextRestTime() const { return nextRestTime; }

    bool IsRandomRestTime = false;
    float RestTime = 0.5f;

    // A point near the bot, d in 10..19 m away on the ground plane, taken to the nearest mesh
    // point within d. False when the mesh has no point there.
    static bool RandomPatrolPoint(const engine::Vec3& around, engine::Vec3& point);

  private:
    void NextPosition();

    // Game time when the last point was reached; -1 while walking.
    float reachDestinationTimeStamp = 0;
    float nextRestTime = 0;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
};
