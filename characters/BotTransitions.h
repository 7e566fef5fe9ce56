#pragma once
// The transitions of the bots' machines: into an attack when hearing and sight find an enemy
// (or, for chasers and ranged monsters, when a fight nearby is reported on the hub), and back
// to the patrol when the target is dead, lost or out of range, or a timer runs out. The
// searching transitions look only on one frame in 3 (in 10 for gunners) at a phase of their
// own, so the bots of a level spread their searches.
//
// The two listening transitions hear the hub's OnCombat exactly as long as they live: their
// listener is tied to a token the transition owns, so a dropped machine is never called.
#include <memory>

#include "characters/Transition.h"
#include "engine/scene/Object.h"

class ChaseBehaviour;
class GunAttackBehaviour;
class ICharacter;
class ZombieRangeAttackBehaviour;

class ChaseTransition : public Transition {
  public:
    ChaseTransition(CharacterBehaviour* start, ChaseBehaviour* end);
    bool IsConditionFullfilled() override;
    // The hub's fight report (attacker, victim).
    void OnCombat(ICharacter* attacker, ICharacter* victim);

    int UpdateFrame() const { return updateFrame; }
    bool IsTriggerByEvent() const { return isTriggerByEvent; }
    Character* TriggerTarget() const { return triggerTarget.get(); }

  private:
    ChaseBehaviour* chase;
    int updateFrame;
    bool isTriggerByEvent = false;
    engine::Ref<Character> triggerTarget;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

class ChaseOverTransition : public Transition {
  public:
    ChaseOverTransition(ChaseBehaviour* start, CharacterBehaviour* end);
    bool IsConditionFullfilled() override;

    float TimeObstruct() const { return timeObstruct; }
    float TimeOutOfRange() const { return timeOutOfRange; }
    float ObstructCheckOver() const { return obstructCheckOver; }
    float OutOfRangeCheckOver() const { return outOfRangeCheckOver; }

  private:
    ChaseBehaviour* chaser;
    int updateFrame;
    float timeObstruct = 0;
    float obstructCheckOver;
    float timeOutOfRange = 0;
    float outOfRangeCheckOver;
};

class GunAttackTransition : public Transition {
  public:
    GunAttackTransition(CharacterBehaviour* start, GunAttackBehaviour* end);
    bool IsConditionFullfilled() override;
    int UpdateFrame() const { return updateFrame; }

  private:
    GunAttackBehaviour* attack;
    int updateFrame;
};

class GunAttackOverTransition : public Transition {
  public:
    GunAttackOverTransition(GunAttackBehaviour* start, CharacterBehaviour* end);
    bool IsConditionFullfilled() override;
    float Time() const { return time; }

  private:
    GunAttackBehaviour* attack;
    float time;
};

class ZombieRangeAttackTransition : public Transition {
  public:
    ZombieRangeAttackTransition(CharacterBehaviour* start, ZombieRangeAttackBehaviour* end);
    bool IsConditionFullfilled() override;
    void OnCombat(ICharacter* attacker, ICharacter* victim);

    int UpdateFrame() const { return updateFrame; }
    bool IsTriggerByEvent() const { return isTriggerByEvent; }

  private:
    ZombieRangeAttackBehaviour* attack;
    bool isTriggerByEvent = false;
    engine::Ref<Character> triggerTarget;
    int updateFrame;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

class ZombieRangeAttackOverTransition : public Transition {
  public:
    ZombieRangeAttackOverTransition(ZombieRangeAttackBehaviour* start, CharacterBehaviour* end);
    bool IsConditionFullfilled() override;
    float Time() const { return time; }

  private:
    ZombieRangeAttackBehaviour* attack;
    float time;
};
