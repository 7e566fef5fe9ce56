#pragma once
// The player's look ray: each frame of play a 3 m ray from the player's eyes on the "Door"
// and "Collectibles" layers opens what it rests on (doors, elevators, closets), hides a
// tutorial sign 3 s later, or pushes a loose body away.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Character;

class CharacterInteractor : public engine::Component {
  public:
    static constexpr float RayLength = 3;
    // Seconds of real time before a looked-at tutorial sign hides.
    static constexpr float TutsHideDelay = 3;
    static constexpr float PushForce = 4;

    void Start() override;
    void OnDestroy() override;
    // One frame of the look ray; nothing for a bot.
    void Interact();

  private:
    engine::Ref<Character> character;
};
