/*
 * Stateless helpers that borrow a character from the game's pool for a monster and hand it back,
 * and that pick its role, weapon, animator key and facing. A character obtained from TakeCharacter
 * stays out of the pool until it is passed to ReturnCharacter.
 */
#include "world/MonsterHole.h"

#include <cmath>

#include "characters/Character.h"
#include "characters/SkinChanger.h"
#include "core/data/Role.h"
#include "core/helpers/CharacterAnimatorHashedKey.h"
#include "core/hub/IGame.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace MonsterHole {

namespace {
// Relies on Daddy being the last role and on the values running from zero without gaps; a role
// added after it would not be drawn.
constexpr int RoleCount = static_cast<int>(Role::Daddy) + 1;
}

Character* TakeCharacter(engine::Component* owner) {
    IGame* gm = IGame::Instance();
    Character* character = gm ? gm->TakePooledCharacter() : nullptr;
    if (!character) return nullptr;
    engine::GameObject* object = character->gameObject();
    object->transform()->SetParent(nullptr, true);
    if (owner && owner->gameObject()->scene())
        engine::SceneManager::MoveGameObjectToScene(object, owner->gameObject()->scene());
    object->SetActive(true);
    return character;
}

void ReturnCharacter(Character* character) {
    if (!character) return;
    character->EndReTransform();
    if (IGame* gm = IGame::Instance()) gm->ReturnPooledCharacter(character);
}

int DrawRole() {
    return engine::Random::Range(0, RoleCount);
}

void ShowWeaponOf(Character* character, int role) {
    if (::SkinChanger* skin = character ? character->SkinChanger() : nullptr)
        skin->ChangeWeapon(static_cast<Role>(role));
}

int Key(CharacterAction action) {
    return CharacterAnimatorHashedKey::ToAnimatorHashedKey(action);
}

float YawToward(const engine::Transform* from, const engine::Transform* to) {
    const engine::Vec3 d = to->position() - from->position();
    // A target straight above or below gives no direction on the ground, so the present yaw is
    // kept.
    if (std::abs(d.x) < 1e-6f && std::abs(d.z) < 1e-6f) return from->eulerAngles().y;
    // With x as the first argument, zero yaw faces along +z: an offset of (1, 0, 0) gives 90
    // degrees.
    return glm::degrees(std::atan2(d.x, d.z));
}

}  // namespace MonsterHole
