#pragma once
// Makes the characters of a level from the game manager's table of 22 character templates:
// one template for every human role, one or more for each monster role (some drawn by the
// displayed level). It also holds the shop's preview character, made from template 0 and
// kept inactive. A template missing from the table (or without a Character) is logged and a
// bare character made in code stands in for it.
#include <vector>

#include "core/data/Role.h"
#include "engine/scene/Object.h"

class Character;
namespace engine {
class GameObject;
}

class CharactersContainer {
  public:
    static constexpr int TemplateCount = 22;

    // The preview character is a copy of this template (none without one).
    explicit CharactersContainer(engine::GameObject* playerPrefab = nullptr);

    // The role's template and its index in the table; a role outside the enumeration throws
    // std::out_of_range("role"). The template is null when the table lacks it.
    engine::GameObject* GetPrefab(Role role, int& prefabIndex) const;
    // A pooled character of the role, active, with no parent.
    Character* GetCharacter(Role role, bool isPlayer);
    // The preview character for true; otherwise a spare one, or a new one from template 0.
    Character* GetCharacter(bool isPlayer);
    // Destroys the character's object if it is still there.
    void ReturnCharacter(Character* character);
    // A new character from template 0.
    Character* SpawnCharacter();

    Character* Player() const { return player.get(); }

  private:
    engine::Ref<Character> player;
    // Spare characters; nothing puts one back.
    std::vector<engine::Ref<Character>> availableCharacters;
};
