#include "core/match/CharactersContainer.h"

#include <stdexcept>
#include <string>

#include "characters/Character.h"
#include "characters/Health.h"
#include "characters/SkinChanger.h"
#include "core/helpers/EnumUti.h"
#include "core/hub/SimplePool.h"
#include "core/match/GameManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "weapons/CharacterWeaponManager.h"

namespace {

engine::GameObject* TemplateAt(int index) {
    GameManager* gm = GameManager::Instance();
    if (!gm || index < 0 || index >= static_cast<int>(gm->characterPrefabs.size())) return nullptr;
    return gm->characterPrefabs[static_cast<size_t>(index)].get();
}

// A character with the parts every template has, for a table that lacks the template.
Character* MakeBareCharacter(const std::string& name) {
    auto* object = engine::GameObject::Create(name);
    object->AddComponent<SkinChanger>();
    object->AddComponent<CharacterWeaponManager>();
    object->AddComponent<Health>();
    return object->AddComponent<Character>();
}

std::string BareName(Role role, bool isPlayer) {
    return isPlayer ? "Player" : "Bot " + std::to_string(static_cast<int>(role));
}

}  // namespace

CharactersContainer::CharactersContainer(engine::GameObject* playerPrefab) {
    if (!playerPrefab) return;
    engine::GameObject* copy = engine::Instantiate(playerPrefab);
    Character* character = copy ? copy->GetComponent<Character>() : nullptr;
    if (!character) {
        engine::Log::Error(
            "CharactersContainer: character template 0 has no Character; no preview character");
        if (copy) engine::Object::Destroy(copy);
        return;
    }
    character->isPlayer = true;
    copy->SetActive(false);
    player = character;
}

engine::GameObject* CharactersContainer::GetPrefab(Role role, int& prefabIndex) const {
    GameManager* gm = GameManager::Instance();
    int displayLevel = gm ? gm->DataLevel.displayLevel : 1;
    // Every human role wears the one human figure.
    if (EnumUti::IsHuman(role)) {
        prefabIndex = 0;
        return TemplateAt(prefabIndex);
    }
    switch (role) {
        case Role::NextBot:
            prefabIndex = 1;
            break;
        case Role::Evil:
            prefabIndex = 2;
            break;
        case Role::Blue:
            prefabIndex = 3;
            break;
        case Role::Green:
            prefabIndex = 4;
            break;
        case Role::Alphabet:
            if (displayLevel == 1)
                prefabIndex = engine::Random::Range(5, 8);
            else if (displayLevel == 2)
                prefabIndex = engine::Random::Range(8, 11);
            else
                prefabIndex = engine::Random::Range(5, 11);
            break;
        case Role::Fiddle:
            prefabIndex = 11;
            break;
        case Role::Fliin:
            prefabIndex = 12;
            break;
        case Role::Jumbo:
            prefabIndex = 13;
            break;
        case Role::Opila:
            prefabIndex = 14;
            break;
        case Role::Bambam:
            prefabIndex = engine::Random::Range(15, 17);
            break;
        case Role::Vorn:
            prefabIndex = engine::Random::Range(17, 19);
            break;
        case Role::Vornbie:
            prefabIndex = 19;
            break;
        case Role::Baby:
            prefabIndex = 20;
            break;
        case Role::Daddy:
            prefabIndex = 21;
            break;
        default:
            throw std::out_of_range("role");
    }
    return TemplateAt(prefabIndex);
}

Character* CharactersContainer::GetCharacter(Role role, bool isPlayer) {
    int prefabIndex = 0;
    engine::GameObject* prefab = GetPrefab(role, prefabIndex);
    Character* character = nullptr;
    if (prefab) {
        engine::GameObject* object = SimplePool::Spawn(prefab, true);
        character = object ? object->GetComponent<Character>() : nullptr;
        if (!character) {
            engine::Log::Error("CharactersContainer: character template " + std::to_string(prefabIndex) +
                               " has no Character; a bare character stands in");
            if (object) engine::Object::Destroy(object);
        }
    } else {
        engine::Log::Warning("CharactersContainer: no character template " + std::to_string(prefabIndex) +
                             "; a bare character stands in");
    }
    if (!character) {
        // It stands in for the role's template, which carries the role.
        character = MakeBareCharacter(BareName(role, isPlayer));
        character->role = role;
    }
    character->isPlayer = isPlayer;
    character->transform()->SetParent(nullptr, true);
    character->prefabIndex = prefabIndex;
    return character;
}

Character* CharactersContainer::GetCharacter(bool isPlayer) {
    if (isPlayer) return player.get();
    while (!availableCharacters.empty()) {
        Character* spare = availableCharacters.back().get();
        availableCharacters.pop_back();
        if (spare) return spare;
    }
    return SpawnCharacter();
}

void CharactersContainer::ReturnCharacter(Character* character) {
    if (character) engine::Object::Destroy(character->gameObject());
}

Character* CharactersContainer::SpawnCharacter() {
    engine::GameObject* prefab = TemplateAt(0);
    engine::GameObject* copy = prefab ? engine::Instantiate(prefab) : nullptr;
    Character* character = copy ? copy->GetComponent<Character>() : nullptr;
    if (character) return character;
    if (copy) engine::Object::Destroy(copy);
    return MakeBareCharacter("Character");
}
