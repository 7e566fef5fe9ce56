#pragma once
// The per-role data asset: one per Role, held in GameManager::roleDatas indexed by the role's
// value. The weapon kinds (weapons/WeaponData.h) extend it with their own values.
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"

class WeaponUser;

// Animation styles of a role; the look picks one for the animator's "Skill" key.
enum class Skill : int { NotSet = 0, Sword = 1, Riffle = 2, Zombie = 3, Bat = 4, Shotgun = 5, Handgun = 6 };

class RoleData : public engine::DataAsset {
  public:
    std::vector<Skill> skill;
    // Weapon model templates of the role; element 0's camera height places the player's
    // weapon camera.
    std::vector<engine::Ref<WeaponUser>> weaponUsers;
    // Corpse template of the role (nothing spawns corpses).
    engine::Ref<engine::GameObject> diePoser;
    engine::Color color{1, 1, 1, 1};
    float speed = 0;         // metres per second, a bot of this role
    float turningSpeed = 0;  // degrees per second
    float maxHP = 0;
    float ultiSpeed = 0;
    float hearingRadius = 0;  // metres
    // Run-time shuffle bag of weapon-model indexes; not edited, not saved.
    std::vector<int> listIdWeaponRandom;

    const std::vector<Skill>& Skills() const { return skill; }
    const engine::Color& Color() const { return color; }
    float Speed() const { return speed; }
    float TurningSpeed() const { return turningSpeed; }
    float HearingRadius() const { return hearingRadius; }
    float MaxHP() const { return maxHP; }
    float UltiSpeed() const { return ultiSpeed; }
    const std::vector<engine::Ref<WeaponUser>>& WeaponUsers() const { return weaponUsers; }
    const engine::Ref<engine::GameObject>& DiePoser() const { return diePoser; }

    // Least time between two attacks (seconds).
    float coolDownInterval = 0.5f;
    virtual float CoolDownInterval() const { return coolDownInterval; }

    // A weapon-model index from the role's own shuffle bag: the bag is refilled with every
    // index and shuffled when empty. A role without weapon models answers -1 with a log line.
    int GetIdWeaponRandom();

    void Reflect(engine::Reflector& r) override;
};
