#pragma once
// Base of the movers: the moving and standing-still reports, the run animation flag and the
// smoke puffs of a moving character (at most one per 2 s; stopping re-arms the puff).
#include <limits>

#include "characters/CharacterBehaviour.h"
#include "characters/IMovable.h"
#include "engine/base/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

namespace engine {
class CharacterController;
}

class MoveBehaviour : public CharacterBehaviour, public IMovable {
  public:
    explicit MoveBehaviour(Character* character);

    engine::Event<Character*> OnStandingStill;
    engine::Event<Character*> OnMoving;

    void Update() override {}
    virtual engine::ListenerId SubscribeOnStandingStill(Report fn) override;
    virtual void UnsubscribeOnStandingStill(engine::ListenerId id) override;
    virtual engine::ListenerId SubscribeOnMoving(Report fn) override;
    virtual void UnsubscribeOnMoving(engine::ListenerId id) override;
    // Where the character should go this frame (for the player: a velocity).
    virtual engine::Vec3 GetNextPosition() = 0;
    // Stores the current position as the start of this move.
    void Move() override;

    // The next position minus the current one.
    engine::Vec3 GetMoveDistance(const engine::Vec3& nextPosition) const;
    // Called every frame: moving raises OnMoving, puffs smoke and sets the run flag while the
    // character has speed; standing raises OnStandingStill, re-arms the puff and clears it.
    void SetMovingState(bool isMoving);
    void SpawnSmoke(const engine::Vec3& position);

    bool IsMoveByDistance() const { return isMoveByDistance; }
    const engine::Vec3& PreviousPosition() const { return previousPosition; }

    static constexpr float SmokeInterval = 2;

  protected:
    engine::Ref<engine::CharacterController> characterController;
    float lastProducedSmokeTime = std::numeric_limits<float>::lowest();
    engine::Vec3 previousPosition{0};
    bool isMoveByDistance = false;
};
