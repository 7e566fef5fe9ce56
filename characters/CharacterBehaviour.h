#pragma once
// A state of a character's behaviour machine: its per-frame work and the transitions that
// leave it, tested in order.
#include <memory>
#include <vector>

#include "characters/Transition.h"

class Character;

class CharacterBehaviour {
  public:
    explicit CharacterBehaviour(Character* character) : character(character) {}
    virtual ~CharacterBehaviour() = default;
    CharacterBehaviour(const CharacterBehaviour&) = delete;
    CharacterBehaviour& operator=(const CharacterBehaviour&) = delete;

    // The state's per-frame work.
    virtual void Update() = 0;
    // The state becomes current.
    virtual void OnStart() {}
    // The state stops being current.
    virtual void OnExit() {}

    // The first outgoing transition whose condition holds leads on: this state's exit, then
    // the end state's start, and the end state is answered; otherwise this state. The
    // transitions after the first that holds are not tested.
    CharacterBehaviour* GetNextBehaviour();

    const std::vector<std::unique_ptr<Transition>>& Transitions() const { return transitions; }
    void AddTransition(std::unique_ptr<Transition> transition) {
        transitions.push_back(std::move(transition));
    }
    Character* Owner() const { return character; }

  protected:
    Character* character;
    std::vector<std::unique_ptr<Transition>> transitions;
};
