#pragma once
// The actor for the player and every bot, human or monster: one Character with a Role and
// that role's data. It holds the character's flags (alive, may move, may kill, may die), its
// links to the parts that do the work (health, weapon manager, resource store, look, pet,
// ragdoll, animator, navigation agent, controller), its role speed and the behaviour state
// machine stepped once per frame. It owns the kill and death flow and raises the three static
// character events (role change, kill, death).
//
// Death chain: a weapon calls Health::TakeDamage with the attacker's object; at 0 health the
// health's death report makes the attacker's Kill run on this character (OnKill), which ends
// in this character's Die (death sound, OnDie, the weapon's clean-up). Damage with no source
// ends in Die with no killer and no OnKill.
#include <memory>
#include <optional>
#include <vector>

#include "characters/Perspective.h"
#include "core/data/LevelResult.h"
#include "core/data/Role.h"
#include "core/hub/BrokerEvent.h"
#include "core/hub/ICharacter.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Animator;
class AnimatorController;
class AudioClip;
class AudioSource;
class CharacterController;
class MeshFilter;
class NavMeshAgent;
}  // namespace engine

class Character;
class CharacterFSM;
class CharacterWeaponManager;
class ICollector;
class Health;
class PerspectiveCamera;
class PetController;
class RagdollController;
class RoleData;
class SkinChanger;

// A flag of the character whose assignment runs the character's own setter, so that
// `character->CanMove = false` does everything that setting the flag means. Reading it gives
// the value stored.
class CharacterFlag {
  public:
    using Setter = void (Character::*)(bool);
    CharacterFlag(Character* owner, Setter setter, bool initial)
        : owner_(owner), setter_(setter), value_(initial) {}
    CharacterFlag(const CharacterFlag&) = delete;
    CharacterFlag& operator=(const CharacterFlag&) = delete;
    CharacterFlag& operator=(bool value);
    operator bool() const { return value_; }

  private:
    friend class Character;
    Character* owner_;
    Setter setter_;
    bool value_;
};

// Whether the character may die now. Assigning sets the value that the match, the revive
// countdown, death and the freezes write, as before; timed effects (invisibility, the shield,
// the stealth box) instead hold immunity claims. Reading answers true only while that value is
// true and no claim holds, so one effect ending never makes mortal a character that something
// else still keeps immune.
class MortalFlag {
  public:
    MortalFlag& operator=(bool value) {
        value_ = value;
        ++writes_;
        return *this;
    }
    MortalFlag(const MortalFlag&) = delete;
    MortalFlag& operator=(const MortalFlag&) = delete;
    MortalFlag() = default;
    operator bool() const { return value_ && claims_ == 0; }
    // The value last assigned, whatever the claims.
    bool Assigned() const { return value_; }
    int Claims() const { return claims_; }
    // How often it was assigned: a freeze can tell whether anything else wrote it meanwhile.
    unsigned Writes() const { return writes_; }
    void AddClaim() { ++claims_; }
    void RemoveClaim() {
        if (claims_ > 0) --claims_;
    }
    bool& Stored() { return value_; }

  private:
    bool value_ = true;
    int claims_ = 0;
    unsigned writes_ = 0;
};

class Character : public engine::Component, public ICharacter {
  public:
    Character();
    ~Character() override;

    // ---- template fields ----
    engine::Ref<engine::Animator> aliveAnimator;
    engine::Ref<engine::GameObject> aliveCharacter;
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    engine::Ref<::RagdollController> ragdollController;
    engine::Ref<engine::GameObject> scaleObject;
    // Shown by the game states while the character may not be hurt.
    engine::Ref<engine::GameObject> protectionBarrier;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<::SkinChanger> skinChangerRef;
    // The eye anchor and first/third-person switch (found in the children when not set).
    engine::Ref<::PerspectiveCamera> perspectiveCamera;
    // The attack cone's mesh: shown while the character may kill.
    engine::Ref<engine::MeshFilter> fovMeshFilter;
    engine::Ref<engine::AnimatorController> firstPersonAnimatorController;
    engine::Ref<engine::AnimatorController> thirdPersonAnimatorController;
    // Shown while the character is fast and visible.
    engine::Ref<engine::GameObject> overSpeedFX;
    // Smoke puff template spawned while moving.
    engine::Ref<engine::GameObject> smokeMovementFX;
    Role role = Role::Human;
    // Layers that block the attack-cone rays.
    int fovBlockLayer = 0;
    engine::Ref<::PetController> petController;
    engine::Ref<::RoleData> dataRole;
    // Time of the last attack or stun (game time).
    float timeAttack = 0;
    // An attack is in its cooldown.
    bool isAttacking = false;
    // The attack swing under way has not reached its hit yet.
    bool swingLanding = false;
    // A monster's attack clips; element 1 is the one played.
    std::vector<engine::Ref<engine::AudioClip>> attackSound;
    engine::Ref<engine::AudioClip> dieSound;
    engine::Ref<engine::AudioClip> stepSound;
    // Index of the template the character container took it from.
    int prefabIndex = 0;
    // Metres per second, set by CalculateRoleSpeed.
    float roleSpeed = 0;
    // The role whose weapon model the look shows when it is not the character's own (a level
    // monster keeps its template's role and shows another role's model): the weapon it drops
    // on dying gives this role. Unset: its own role.
    std::optional<Role> weaponModelRole;

    // ---- flags ----
    CharacterFlag CanMove{this, &Character::SetCanMove, false};
    CharacterFlag CanKill{this, &Character::SetCanKill, true};
    CharacterFlag isPlayer{this, &Character::SetIsPlayer, false};
    MortalFlag CanDie;
    // Set by the level manager for its player; nothing reads it.
    bool CanMoveWhileAttack = false;
    // Set by Revive and at the end of a match, cleared by the zombie-disabling zones.
    bool CanTurnToZombie = true;
    // Size factor of the character: hearing, size and weapon reach.
    float ScaleRatio = 1;
    // No character of this game is an outsider.
    static constexpr bool IsOutsider = false;

    // Raised at the end of DoRoleAction, Renew and Revive.
    BrokerEvent<> OnDoRole;
    BrokerEvent<> OnRenew;
    BrokerEvent<> OnRevive;

    // (character, new role), at the end of SetRole.
    static inline BrokerEvent<Character*, Role> OnRoleChanged;
    // (killer, victim), before the victim dies.
    static inline BrokerEvent<Character*, Character*> OnKill;
    // (victim, killer); the killer is null for a death with no killer.
    static inline BrokerEvent<Character*, Character*> OnDie;

    // The character a hit object belongs to: the Character on the object or on its nearest
    // ancestor that has one (a monster sitting in its hole is itself, not the hole's root).
    static Character* Owning(engine::GameObject* part);
    // The object whose layer and tag stand for what was hit: the owning character's object, or
    // the hit object's root when no character owns it.
    static engine::GameObject* OwnerObject(engine::GameObject* part);

    static int AtkSpeedAnimatorHashed();
    static int VictoryValue();
    static constexpr int TotalAttackStyle = 3;
    // The number of victory poses.
    static constexpr int TotalVictoryValue = 6;

    // ---- engine hooks ----
    // Creation: the resource store, and the parts of the same object the template left unset.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;
    void Reflect(engine::Reflector& r) override;

    // ---- properties ----
    Role GetRole() const override { return role; }
    bool IsPlayer() const override { return isPlayer; }
    bool IsAlive() const { return isAlive; }
    void SetIsAlive(bool alive) { isAlive = alive; }
    bool IsAttacking() const { return isAttacking; }
    ::RoleData* DataRole() const { return dataRole.get(); }
    void SetDataRole(::RoleData* data);
    ICollector* Collector() const { return collector.get(); }
    ::SkinChanger* skinChanger() const { return skinChangerRef.get(); }
    ::SkinChanger* SkinChanger() const { return skinChangerRef.get(); }
    engine::CharacterController* CharacterController() const;
    engine::Animator* CharacterAnimator() const;
    engine::Animator* AliveAnimator() const { return CharacterAnimator(); }
    engine::GameObject* AliveMovingPart() const { return aliveCharacter.get(); }
    engine::GameObject* ScaleObject() const { return scaleObject.get(); }
    ::PetController* PetController() const { return petController.get(); }
    ::RagdollController* RagdollController() const { return ragdollController.get(); }
    engine::GameObject* SmokeMovementFX() const { return smokeMovementFX.get(); }
    int FOVBlockLayer() const { return fovBlockLayer; }
    ::CharacterWeaponManager* CharacterWeaponManager() const { return weaponManager.get(); }
    ::CharacterFSM* CharacterFSM() const { return characterFSM.get(); }
    // Controller radius × ScaleRatio: the character's radius as a target.
    float Size() const;
    // The role's hearing radius × ScaleRatio; 1 without role data.
    float HearingRadius() const;
    // Degrees per second.
    float RotationSpeed() const { return isPlayer ? 720.f : 360.f; }
    // The Speed resource plus the role speed, never below 0. Also shows the over-speed effect
    // exactly while the Speed resource is at least 8 and the character is not invisible.
    float Speed();
    // The navigation agent; added on first use when the character has none.
    engine::NavMeshAgent* NavMeshAgent();
    // The health of the same object, hooked to this character on the first request.
    ::Health* Health();
    // The victory pose drawn last; -1 before any victory.
    int LastVictoryPose() const { return lastVictoryPose; }

    // ---- setters with effects ----
    void SetCanMove(bool value);
    void SetCanKill(bool value);
    void SetIsPlayer(bool value);

    // ---- operations ----
    void SetRole(Role newRole);
    void CalculateRoleSpeed();
    virtual void Revive();
    virtual void Renew(bool isResetCollector);
    virtual void DoRoleAction();
    virtual void Attack();
    // True while the character may not attack now (cooldown, level rule, no weapon, ...).
    virtual bool CanNotAttack();
    // Kills the victim: false, doing nothing, for a victim that is dead, cannot die or is this
    // character.
    bool Kill(Character* victim);
    // Dies: false, doing nothing, unless the character may die now.
    virtual bool Die(Character* killer);
    void Victory();
    // A melee stun of 0.4 s at half speed.
    void GetStunt();
    // Freeze while being placed or held, and its end.
    void BeginReTransform();
    void EndReTransform();
    void SetPosition(const engine::Vec3& position);
    void SetPerspective(Perspective perspective);
    void SetSkin();
    void InitPet(int id);
    void InitPetForAI();
    void ShakeFOV();
    void OnLevelEnd(LevelResult levelResult);
    // The player's switch-weapon button.
    void SwitchWeapon();

    // ---- for the weapon models and the perspective switch ----
    // Where the first-person weapon camera hangs for this role (down × camera height).
    engine::Vec3 WeaponCameraOffset() const;
    Perspective CurrentPerspective() const { return perspective; }

  private:
    void HookHealth();
    void OnHealthDie(engine::GameObject* killerObject);
    void EndStun();
    engine::Routine ReviveNextFrame();
    bool CanAIAttack() const;

    std::unique_ptr<ICollector> collector;
    engine::Ref<::CharacterWeaponManager> weaponManager;
    engine::Ref<::Health> health;
    bool healthHooked = false;
    std::unique_ptr<::CharacterFSM> characterFSM;
    bool isAlive = true;
    int stunCount = 0;
    int lastVictoryPose = -1;
    Perspective perspective = Perspective::ThirdPerson;
};
