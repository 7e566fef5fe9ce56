/*
 * Builds characters from scratch on request and destroys them on return, with no reuse between the
 * two.
 */
#include "core/CharactersContainer.h"

#include <string>

#include "characters/Character.h"
#include "characters/SkinChanger.h"
#include "engine/scene/GameObject.h"

Character* CharactersContainer::GetCharacter(Role role, bool isPlayer) {
    // A bot whose role has the value 3 is named "Bot 3"; the player's name ignores the role. The
    // new player is not stored in the player field here.
    auto* object =
        engine::GameObject::Create(isPlayer ? "Player" : "Bot " + std::to_string(static_cast<int>(role)));
    object->AddComponent<SkinChanger>();
    auto* character = object->AddComponent<Character>();
    character->isPlayer = isPlayer;
    character->role = role;
    return character;
}

void CharactersContainer::ReturnCharacter(Character* character) {
    if (character) engine::Object::Destroy(character->gameObject());
}
