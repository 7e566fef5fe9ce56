#pragma once
// Hands out a character for a role and takes it back.
// For now it makes a bare character object for each request (named after the role) and
// destroys the ones returned; the spawning feature replaces it with the template table.
#include "core/Role.h"

class Character;

class CharactersContainer {
  public:
    Character* GetCharacter(Role role, bool isPlayer);
    // The character the shop and the equip operations re-dress; none in this form.
    Character* GetCharacter(bool isPlayer) { return isPlayer ? player : nullptr; }
    Character* player = nullptr;
    void ReturnCharacter(Character* character);
};
