#pragma once
// The weapons that swing at what their view cone finds: the bat, the sword and the monsters'
// weapon (the capture weapon too). Each frame, while the wielder may kill and attack, the cone
// makes its pass and a find starts the attack; at the attack frame the weapon strikes every
// character of the level that it may kill and breaks the props the cone found.
// The bat and the sword deal damage with a stun and a knock-back; the monsters' weapon kills
// at once in the player's hands and deals level-scaled damage in a bot's.
#include "weapons/FieldOfView.h"
#include "weapons/Weapon.h"

class ConeFOVData;

class ConeFOVWeapon : public Weapon {
  public:
    explicit ConeFOVWeapon(Character* wielder);

    void OnAttackFrame() override;
    void OnUpdate() override;
    bool CanAttack() override;
    bool IsInRange(const engine::Vec3& position, float size) override;
    bool HasTargetInRange() override;
    // Loads the cone's shape from the role data, then runs one update. Role data that is not
    // a ConeFOVData fails with the role and the skin in the message.
    void Renew() override;
    void CleanUp() override;
    AttackType ShouldAIAttack() override;

    // A character this swing may strike.
    virtual bool CanKill(Character* other);
    // One strike on a character.
    virtual void Execute(Character* other);
    virtual void DestroyBreakableObjects();

    ::FieldOfView& FieldOfView() { return fieldOfView; }
    ConeFOVData* Data() const { return fieldOfView.Parameter(); }

  protected:
    // Every character of the level that CanKill accepts gets an Execute, then the wielder's
    // hit sound when any was struck.
    void KillAllInRange();
    // The destroy-breakable event, a break effect and the broken clip at the prop, a slash in
    // front of the wielder's camera when asked, and the prop destroyed.
    void BreakProp(engine::GameObject* prop, bool slash);
    void SlashInFrontOfCamera();
    static void PlayEffect(engine::GameObject* effect);

    ::FieldOfView fieldOfView;
    bool isTurnedOff = true;
    engine::Vec3 lastDrawnFOVScale{1};
};

class BatWeapon : public ConeFOVWeapon {
  public:
    using ConeFOVWeapon::ConeFOVWeapon;
    void Execute(Character* other) override;
    float CalculateDamage(Character* victim);
};

class SwordWeapon : public ConeFOVWeapon {
  public:
    using ConeFOVWeapon::ConeFOVWeapon;
    void Execute(Character* other) override;
    float CalculateDamage(Character* victim);
};

class ZombieWeapon : public ConeFOVWeapon {
  public:
    using ConeFOVWeapon::ConeFOVWeapon;
    void OnUpdate() override;
    AttackType ShouldAIAttack() override;
    bool CanKill(Character* other) override;
    void Execute(Character* other) override;
    void DestroyBreakableObjects() override;
};
