#pragma once
// A character's weapon: a plain object made for the wielder's role by GetWeapon each time the
// role is set. Once per frame the wielder's behaviour updates it: when the wielder may attack
// and the weapon's sensor found something, it starts the wielder's attack animation
// (Character::Attack). The hit itself lands later, on the attack frame of that animation
// (SkillAnimTrigger forwards it to OnAttackFrame). No fire input is read.
#include <memory>
#include <stdexcept>
#include <string>

#include "characters/RoleData.h"
#include "core/data/Role.h"
#include "engine/base/Math.h"
#include "weapons/AttackType.h"
#include "weapons/WeaponType.h"

class Character;

// Role data of the wrong kind for the weapon that reads it.
class InvalidDataException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Weapon {
  public:
    explicit Weapon(Character* wielder) : character(wielder) {}
    virtual ~Weapon() = default;
    Weapon(const Weapon&) = delete;
    Weapon& operator=(const Weapon&) = delete;

    // Plays the attack effect of the weapon model the wielder shows; overrides call it first.
    virtual void OnAttackFrame();
    // Attacks when the wielder may and the sensor found a target.
    virtual void OnUpdate();
    // True exactly while the wielder is not in an attack.
    virtual bool CanAttack() = 0;
    // A body of radius `size` at `position` lies in the weapon's attack area (no area: never).
    virtual bool IsInRange(const engine::Vec3& /*position*/, float /*size*/) { return false; }
    // The latest sensor pass found something to hit.
    virtual bool HasTargetInRange() = 0;
    // (Re)initialises from the wielder's role data once installed.
    virtual void Renew() = 0;
    // Clears what the weapon left on the wielder (its sensor mesh, the scope pose).
    virtual void CleanUp() = 0;
    // What a bot holding this weapon should do now (by default nothing).
    virtual AttackType ShouldAIAttack() { return AttackType::SHOULD_NOT_ATTACK; }

    // The weapon of the character's role; none for unarmed roles and unknown values.
    static std::unique_ptr<Weapon> GetWeapon(Character* character);
    // The weapon for a kind of weapon model; nothing in the game asks it.
    static std::unique_ptr<Weapon> GetWeapon(WeaponType weaponType, Character* character);
    // Throws a key pick-up near a broken prop when the level allows one.
    static void SpawnKey(const engine::Vec3& center);

    // The role's name as the role data errors spell it.
    static std::string RoleName(Role role);

    Character* character = nullptr;

  protected:
    // The wielder's role data as T; an InvalidDataException naming the role when the data is
    // of another kind. A character with no role data at all (SetRole has logged it) answers
    // null: its weapon stays without data and finds nothing.
    template <class T>
    T* RequireData(const char* kind) const;
    RoleData* WielderData() const;
    [[noreturn]] void ThrowWrongData(const char* kind) const;
    // True when `other` is a living character that can die and is not the wielder's ally.
    bool IsEnemyTarget(Character* other) const;
    // The player aims along the main camera's view: its position and forward. False without a
    // main camera.
    static bool PlayerViewAim(engine::Vec3& origin, engine::Vec3& direction);
    // ATTACK_CHARACTER when the weapon can attack and some other living character of the level
    // that can die lies in IsInRange at its position with its controller radius (× its
    // ScaleRatio when `scaled`); only NextBot-role characters when `onlyNextBot`; allies of
    // the wielder skipped when `testAlly`. SHOULD_NOT_ATTACK otherwise.
    AttackType ShouldAttackAnyone(bool onlyNextBot, bool testAlly, bool scaled);
};

template <class T>
T* Weapon::RequireData(const char* kind) const {
    RoleData* any = WielderData();
    if (!any) return nullptr;
    T* data = dynamic_cast<T*>(any);
    if (!data) ThrowWrongData(kind);
    return data;
}
