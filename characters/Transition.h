#pragma once
// A link from one behaviour of a character's state machine to another, taken when its
// condition holds. The bot perception adds the conditions.
class Character;
class CharacterBehaviour;

class Transition {
  public:
    Transition(Character* character, CharacterBehaviour* endBehaviour)
        : character(character), endBehaviour(endBehaviour) {}
    virtual ~Transition() = default;
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    // Tested each frame while its start state is current.
    virtual bool IsConditionFullfilled() = 0;
    CharacterBehaviour* EndBehaviour() const { return endBehaviour; }

  protected:
    Character* character;
    CharacterBehaviour* endBehaviour;
};
