#pragma once
// A link from one behaviour of a character's state machine to another, taken when its
// condition holds. A condition that holds may also hand its find (a target) to the end state.
class Character;
class CharacterBehaviour;

class Transition {
  public:
    Transition(Character* character, CharacterBehaviour* endBehaviour)
        : character(character), endBehaviour(endBehaviour) {}
    // The owner of the start state is the character whose machine this is.
    Transition(CharacterBehaviour* startBehaviour, CharacterBehaviour* endBehaviour);
    virtual ~Transition() = default;
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    // Tested each frame while its start state is current.
    virtual bool IsConditionFullfilled() = 0;
    CharacterBehaviour* StartBehaviour() const { return startBehaviour; }
    CharacterBehaviour* EndBehaviour() const { return endBehaviour; }

  protected:
    Character* character;
    CharacterBehaviour* startBehaviour = nullptr;
    CharacterBehaviour* endBehaviour;
};
