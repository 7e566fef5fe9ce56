#pragma once
// What the hole monsters (the ambusher and the teaser) share: taking a pooled character into the
// level's scene, giving it back, and the animator keys they drive.
#include "core/helpers/CharacterAction.h"
#include "engine/scene/Object.h"

class Character;
namespace engine {
class Animator;
class Component;
class Transform;
}  // namespace engine

namespace MonsterHole {

// A spare bot character from the game's pool, moved into the scene of `owner` (so that it goes
// with the level even before the monster has set it up) and shown. Null without a game.
Character* TakeCharacter(engine::Component* owner);
// Back to the pool: its re-transform ended first. Nothing while the application quits.
void ReturnCharacter(Character* character);
// The role drawn uniformly over every role.
int DrawRole();
// The character's weapon model: one drawn from `role`'s models (none when it has none).
void ShowWeaponOf(Character* character, int role);
int Key(CharacterAction action);
// Yaw, in degrees about the up axis, that faces from `from` toward `to` on the ground plane.
float YawToward(const engine::Transform* from, const engine::Transform* to);

}  // namespace MonsterHole
