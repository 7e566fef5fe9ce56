#pragma once
// The named actions a character's animation controller knows. Each drives the controller
// parameter of exactly the value's name (see CharacterAnimatorHashedKey).
#include <string>

enum class CharacterAction {
    Attack = 0,
    Tremble = 1,
    Victory = 2,
    Run = 3,
    Idle = 4,
    Die = 5,
    Action = 6,
    Skill = 7,
    Taunt = 8,
    TauntOption = 9,
    Jumping = 10,
    Jump = 11,
    IsTauntAfterAttack = 12,
    RandomValue = 13,
    Cry = 14,
};

// The value's name ("IsTauntAfterAttack"); a value outside the list gives its number as text.
std::string ToString(CharacterAction action);
