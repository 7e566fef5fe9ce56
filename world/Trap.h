#pragma once
// A trap a character could place: it blows up under a character and its owner gets the kill.
// Nothing in the game places or sets one off yet. The outline stands in for the outline
// effect: it shows only on the player's own traps.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

class Character;
namespace engine {
class AudioSource;
}

class Trap : public engine::Component {
  public:
    engine::Ref<engine::GameObject> explosionFX;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::GameObject> model;
    float radius = 1;
    engine::Ref<engine::GameObject> outline;

    Character* Owner() const { return owner.get(); }
    void SetOwner(Character* character);
    // The radius scaled by the object's x scale.
    float Radius() const;
    void Detonate(Character* character);
    void DelayedDetonate(Character* character, float seconds);

    void Reflect(engine::Reflector& r) override;

  private:
    engine::Routine DelayedDetonateRoutine(engine::Ref<Character> character, float seconds);
    engine::Ref<Character> owner;
};
