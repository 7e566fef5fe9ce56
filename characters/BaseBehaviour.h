#pragma once
// Base of the movement states: reports moving and standing still (the machine re-raises
// both), spawns the smoke puffs of a moving character and remembers the position before the
// current step.
#include <limits>

#include "characters/CharacterBehaviour.h"
#include "engine/base/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

namespace engine {
class CharacterController;
}
class CharacterWeaponManager;

class BaseBehaviour : public CharacterBehaviour {
  public:
    explicit BaseBehaviour(Character* character);

    engine::Event<Character*> OnStandingStill;
    engine::Event<Character*> OnMoving;

    void Update() override {}
    // Remembers the current position as the one before the step.
    virtual void Move();

    // Moving: report it, smoke at the previous position, run while the character has speed.
    // Standing still: report it, the next move smokes at once, stop running.
    void SetMovingState(bool isMoving);
    // The vector from the character to a point.
    engine::Vec3 GetMoveDistance(const engine::Vec3& point) const;
    bool IsMoveByDistance() const { return false; }
    // A state without a target lets its bot step aside for whoever comes its way while it
    // stands (its navigation agent gives way).
    virtual bool GivesWay() const { return false; }

    // At most one smoke puff per this many seconds.
    static constexpr float SmokeInterval = 2;

  protected:
    void ProduceSmoke(const engine::Vec3& position);

    engine::Ref<engine::CharacterController> characterController;
    engine::Vec3 previousPosition{0.f};
    float lastProducedSmokeTime = std::numeric_limits<float>::lowest();
    engine::Ref<CharacterWeaponManager> weaponManager;
};
