#pragma once
// A character's behaviour state machine: the behaviours of its role linked by transitions.
// Each frame of a living character the current state's transitions are tested, then the
// (possibly new) current state does its work. The machine re-raises every state's moving
// and standing-still reports as its own.
#include <memory>
#include <vector>

#include "characters/BaseBehaviour.h"
#include "engine/scene/Event.h"

class Character;

class CharacterFSM {
  public:
    // Builds the behaviours for the character and makes the first one current (without its
    // start).
    explicit CharacterFSM(Character* character);
    CharacterFSM(const CharacterFSM&) = delete;
    CharacterFSM& operator=(const CharacterFSM&) = delete;

    engine::Event<Character*> OnStandingStill;
    engine::Event<Character*> OnMoving;

    void Update();

    BaseBehaviour* ActiveMoveBehaviour() const { return activeMoveBehaviour; }
    const std::vector<std::unique_ptr<BaseBehaviour>>& MoveBehaviours() const { return moveBehaviours; }
    Character* Owner() const { return character; }

  private:
    void BuildBehaviours();

    Character* character;
    std::vector<std::unique_ptr<BaseBehaviour>> moveBehaviours;
    BaseBehaviour* activeMoveBehaviour = nullptr;
};
