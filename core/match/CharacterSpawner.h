#pragma once
// Where the bots of a level appear: turns a pooled character into a bot of the level, placed
// on the navigation mesh near the spawner, given its role and added to the level's list.
#include "core/data/Role.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class Character;

class CharacterSpawner : public engine::Component {
  public:
    // How far from the requested place a bot may be put on the mesh.
    static constexpr float MaxMeshDistance = 30;

    Character* Spawn(Role spawnRole);
    // Freezes the character and puts it on the mesh point nearest the position, at that
    // point's own height, facing yaw 180; then frees, shows and renews it. With no mesh point
    // within reach the miss is logged and the character stands at the position itself.
    void SetUpCharacter(Character* character, const engine::Vec3& characterPosition);
    // The role's weapon model, then the role.
    void SetRoleForCharacter(Character* character, Role role);
    // Appends it to the level's character list.
    void RegisterCharacter(Character* character);
};
