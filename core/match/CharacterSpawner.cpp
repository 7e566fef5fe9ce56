#include "core/match/CharacterSpawner.h"

#include <cstdio>
#include <string>

#include "characters/Character.h"
#include "characters/SkinChanger.h"
#include "core/helpers/Logger.h"
#include "core/match/CharactersContainer.h"
#include "core/match/GameManager.h"
#include "core/match/LevelManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

std::string VectorText(const engine::Vec3& v) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buffer;
}

}  // namespace

Character* CharacterSpawner::Spawn(Role spawnRole) {
    GameManager* gm = GameManager::Instance();
    CharactersContainer* container = gm ? gm->CharacterPool() : nullptr;
    if (!container) return nullptr;
    Character* character = container->GetCharacter(spawnRole, false);
    if (!character) return nullptr;
    SetUpCharacter(character, transform()->position());
    SetRoleForCharacter(character, spawnRole);
    RegisterCharacter(character);
    return character;
}

void CharacterSpawner::SetUpCharacter(Character* character, const engine::Vec3& characterPosition) {
    character->CanMove = false;
    character->CanKill = false;
    character->CanDie = false;
    engine::NavMeshHit hit;
    engine::Vec3 position = characterPosition;
    if (engine::NavMesh::SamplePosition(characterPosition, hit, MaxMeshDistance)) {
        position = hit.position;
    } else {
        // A failed sample has no position to use: the bot stands at the spawner.
        Logger::Log(VectorText(hit.position) + " " + VectorText(characterPosition) + " " + character->name());
    }
    character->transform()->SetPositionAndRotation(position, engine::math::Euler(0, 180, 0));
    character->EndReTransform();
    character->gameObject()->SetActive(true);
    character->Renew(true);
}

void CharacterSpawner::SetRoleForCharacter(Character* character, Role role) {
    if (SkinChanger* skin = character->skinChanger()) skin->ChangeWeapon(role);
    character->SetRole(role);
}

void CharacterSpawner::RegisterCharacter(Character* character) {
    if (LevelManager* level = LevelManager::Instance()) level->characters.push_back(character);
}
