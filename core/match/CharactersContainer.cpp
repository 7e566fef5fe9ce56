#include "core/match/CharactersContainer.h"

#include <stdexcept>
#include <string>

#include "characters/Character.h"
#include "characters/Health.h"
#include "characters/SkinChanger.h"
#include "core/data/RoleTable.h"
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
    const RoleRow* row = RoleTable::Find(role);
    if (!row) throw std::out_of_range("role");
    GameManager* gm = GameManager::Instance();
    const int displayLevel = gm ? gm->DataLevel.displayLevel : 1;
    // Every human role wears the one human figure; some monsters are drawn from several.
    const TemplateSpan span = row->TemplatesAt(displayLevel);
    prefabIndex = span.end - span.first > 1 ? engine::Random::Range(span.first, span.end) : span.first;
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
