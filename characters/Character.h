#pragma once
// The actor for the player and every bot.
// For now the least the match flow needs: the role, the flags the game states set, the
// static death event and the operations the states call, which only keep their flags or do
// nothing. The character feature replaces it.
#include "characters/Perspective.h"
#include "core/BrokerEvent.h"
#include "core/ICharacter.h"
#include "core/Role.h"
#include "engine/scene/Component.h"

class PetController;
class PerspectiveCamera;
class SkinChanger;

class Character : public engine::Component, public ICharacter {
  public:
    Role role = Role::Human;
    bool isPlayer = false;
    bool CanMove = true;
    bool CanDie = true;
    bool CanKill = true;
    bool CanTurnToZombie = true;
    bool CanMoveWhileAttack = false;
    bool IsOutsider = false;
    // Shown while the character is protected; none in this form.
    engine::Ref<engine::GameObject> protectionBarrier;
    // The eye anchor and first/third-person switch (found in the children when not set).
    engine::Ref<PerspectiveCamera> perspectiveCamera;

    // (victim, killer); the killer is null for a death with no killer.
    static inline BrokerEvent<Character*, Character*> OnDie;
    // (character, new role), raised at the end of SetRole.
    static inline BrokerEvent<Character*, Role> OnRoleChanged;

    Role GetRole() const override { return role; }
    bool IsPlayer() const override { return isPlayer; }
    bool IsAlive() const { return isAlive; }

    void SetRole(Role newRole) {
        role = newRole;
        OnRoleChanged.Invoke(this, newRole);
    }
    // One frame of the character's own behaviour; counted only.
    void DoRoleAction() { ++roleActionCount; }
    void Attack() { ++attackCount; }
    void Victory() { hasPosed = true; }
    // Kills the character: false when it cannot die or is dead already.
    bool Die(Character* killer);
    void Revive() { isAlive = true; }
    void Renew(bool /*isRenewRole*/) { isAlive = true; }
    void BeginReTransform() {}
    void EndReTransform() {}
    // Switches the perspective camera only.
    void SetPerspective(Perspective perspective);
    void SwitchWeapon() {}
    SkinChanger* skinChanger() const;

    // What the look and the pet ask of a character.
    float roleSpeed = 0;
    float Speed() const { return roleSpeed > 0 ? roleSpeed : 0; }
    // Gives the character the pet template of that id (-1: none); the pet follows it.
    void InitPet(int id);
    engine::Ref<PetController> petController;

    // What the least form's operations did, for the tests of the match flow.
    int roleActionCount = 0;
    int attackCount = 0;
    bool hasPosed = false;

  private:
    bool isAlive = true;
};
