/*
 * Takes a character, player or bot, through its life: SetRole fits it out, DoRoleAction drives its
 * behaviour machine, Kill and Die end it, and Renew or Revive brings it back. Health reports a
 * death through OnDie, which is routed to the killer's Kill and from there to the victim's Die.
 * CanMove, CanKill and isPlayer are flags whose assignment runs a setter, so a plain assignment
 * may also switch the agent, the view cone or the perspective. Most other parts are optional and
 * tested before use.
 */
#include "characters/Character.h"

#include <algorithm>
#include <exception>
#include <string>

#include "characters/CameraController.h"
#include "characters/CharacterFSM.h"
#include "characters/Health.h"
#include "characters/ICollector.h"
#include "characters/PerspectiveCamera.h"
#include "characters/PetController.h"
#include "characters/RagdollController.h"
#include "characters/RoleData.h"
#include "characters/SkinChanger.h"
#include "core/data/PlayerDataManager.h"
#include "core/helpers/CharacterAction.h"
#include "core/helpers/CharacterAnimatorHashedKey.h"
#include "core/helpers/EnumUti.h"
#include "core/hub/CharacterEvents.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "core/hub/IScreens.h"
#include "core/hub/PrefabStorage.h"
#include "core/rules/LevelDifficulty.h"
#include "core/rules/RulesManager.h"
#include "core/sound/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/Vibration.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Content.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "weapons/CharacterWeaponManager.h"
#include "weapons/WeaponPickerManager.h"
#include "weapons/WeaponUser.h"

namespace {

int Key(CharacterAction action) {
    return CharacterAnimatorHashedKey::ToAnimatorHashedKey(action);
}

// The layer whose rigid bodies a walking character pushes.
constexpr int PushableLayer = 13;
constexpr float PushVelocity = 30;
// How far from the character an enabled agent looks for the mesh.
constexpr float AgentPlacementDistance = 100;
// Length of one stun. Overlapping stuns each run their own timer of this length.
constexpr float StunTime = 0.4f;
// How far from a dying bot its weapon model may land.
constexpr float WeaponDropRadius = 3;

// Null without a game manager, so callers need a fallback for play outside a level.
ILevel* CurrentLevel() {
    IGame* gm = IGame::Instance();
    return gm ? gm->ActiveLevel() : nullptr;
}

// The disc's second axis becomes world z, so the height of the centre is kept. The point may lie
// off the mesh; Die samples the mesh around it before using it.
engine::Vec3 RandomGroundPoint(const engine::Vec3& around, float radius) {
    engine::Vec2 d = engine::Random::InsideUnitCircle() * radius;
    return around + engine::Vec3(d.x, 0, d.y);
}

}  // namespace

// Assigning a flag calls the owner's setter instead of storing the value. The setters therefore
// write value_ themselves: assigning the flag inside its own setter would recurse without end.
CharacterFlag& CharacterFlag::operator=(bool value) {
    (owner_->*setter_)(value);
    return *this;
}

Character::Character() = default;
Character::~Character() {
    // The resource effects end while the rest of the character is still whole: they let go of
    // its behaviour machine, look and events.
    collector.reset();
}

int Character::AtkSpeedAnimatorHashed() {
    static const int hash = engine::Animator::StringToHash("AtkSpeed");
    return hash;
}

int Character::VictoryValue() {
    static const int hash = engine::Animator::StringToHash("VictoryValue");
    return hash;
}

// ---- engine hooks ----

void Character::Awake() {
    collector = ICollector::Make(this);
    // Spawning sets the role before the character starts, so the parts SetRole uses are
    // linked here.
    if (!skinChangerRef) skinChangerRef = GetComponent<::SkinChanger>();
    // A reference that is already set is kept; just the empty ones are looked up on this object.
    if (!characterController) characterController = GetComponent<engine::CharacterController>();
    if (!weaponManager) weaponManager = GetComponent<::CharacterWeaponManager>();
    if (!navMeshAgent) navMeshAgent = GetComponent<engine::NavMeshAgent>();
}

void Character::Start() {
    // The listener is registered under this, and OnDestroy removes it by the same key. Left
    // behind, it would call into a destroyed character.
    if (IGame* gm = IGame::Instance())
        gm->LevelEnded().AddListener(this, [this](LevelResult result) { OnLevelEnd(result); });
    weaponManager = GetComponent<::CharacterWeaponManager>();
}

void Character::OnDestroy() {
    if (IGame* gm = IGame::Instance()) gm->LevelEnded().RemoveListeners(this);
}

// Brings an agent that is off the mesh back to it. The warp comes before the enabling, so the
// agent starts from a point on the mesh; if there is no mesh within reach, it is left as it was.
void Character::OnEnable() {
    engine::NavMeshAgent* agent = navMeshAgent.get();
    if (!agent || agent->isOnNavMesh()) return;
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(transform()->position(), hit, AgentPlacementDistance)) {
        agent->Warp(hit.position);
        agent->setEnabled(true);
    }
}

// The pet is a separate copy made by InitPet, so it is destroyed here explicitly. OnEnable makes
// no new one: a character that is switched on again needs another InitPet call to have a pet.
void Character::OnDisable() {
    if (petController) engine::Object::Destroy(petController->gameObject());
    if (navMeshAgent) navMeshAgent->setEnabled(false);
}

void Character::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    if (!hit.collider || !hit.gameObject || hit.gameObject->layer() != PushableLayer) return;
    engine::Rigidbody* body =
        hit.rigidbody ? hit.rigidbody : hit.gameObject->GetComponent<engine::Rigidbody>();
    // VelocityChange ignores mass, so a heavy body gets the same push as a light one. The
    // direction is where the character faces, not the contact normal.
    if (body) body->AddForce(transform()->forward() * PushVelocity, engine::ForceMode::VelocityChange);
}

// ---- properties ----

engine::CharacterController* Character::CharacterController() const {
    return characterController.get();
}

engine::Animator* Character::CharacterAnimator() const {
    return aliveAnimator.get();
}

// Swaps the data alone. Role speed and maximum health keep their values until CalculateRoleSpeed
// or SetRole runs, and SetRole replaces this data with the game manager's entry for the role.
void Character::SetDataRole(::RoleData* data) {
    dataRole = data;
}

// World radius of the body: a controller radius of 0.5 at ScaleRatio 2 gives 1.
float Character::Size() const {
    return characterController ? characterController->radius() * ScaleRatio : 0.f;
}

// Without role data the radius is a flat 1, which ScaleRatio does not change.
float Character::HearingRadius() const {
    return dataRole ? dataRole->hearingRadius * ScaleRatio : 1.f;
}

// More than a getter: it also switches the over-speed effect, which shows from a speed resource of
// 8 upwards while the Invisible resource is exactly 0.
float Character::Speed() {
    float speedResource = collector ? collector->GetResource(CollectibleType::Speed) : 0.f;
    if (overSpeedFX) {
        float invisible = collector ? collector->GetResource(CollectibleType::Invisible) : 0.f;
        overSpeedFX->SetActive(speedResource >= 8 && invisible == 0);
    }
    // A slowing resource can stop the character but not reverse it: -10 with a role speed of 5.5
    // gives 0, not -4.5.
    return std::max(speedResource + roleSpeed, 0.f);
}

// Adds an agent on the first call if there is none. Code that must not create one tests the
// navMeshAgent field instead, as the other methods here do.
engine::NavMeshAgent* Character::NavMeshAgent() {
    if (!navMeshAgent) {
        auto* agent = gameObject()->AddComponent<engine::NavMeshAgent>();
        agent->setAcceleration(180);
        agent->setAngularSpeed(250);
        agent->setRadius(characterController ? characterController->radius() : 0.5f);
        agent->setHeight(characterController ? characterController->height() : 0.5f);
        // People steer round the player and one another, so that they neither shove the player
        // nor stand in a doorway; monsters go straight for whom they chase.
        agent->setObstacleAvoidance(EnumUti::IsHuman(role));
        navMeshAgent = agent;
    }
    return navMeshAgent.get();
}

::Health* Character::Health() {
    if (!health) health = GetComponent<::Health>();
    if (health && !healthHooked) HookHealth();
    return health.get();
}

// Runs once per character, guarded by healthHooked; a second run would register the listeners
// again.
void Character::HookHealth() {
    healthHooked = true;
    health->OnDie.AddListener(this, [this](engine::GameObject* killer) { OnHealthDie(killer); });
    // Coming back always means full health, also within the heal lock of a recent hit.
    OnRenew.AddListener(this, [this] {
        if (health) health->HealFull();
    });
    OnRevive.AddListener(this, [this] {
        if (health) health->HealFull();
    });
}

void Character::OnHealthDie(engine::GameObject* killerObject) {
    if (!killerObject) {
        Die(nullptr);
        return;
    }
    // Kill raises the kill events and then calls Die on this character, so Die is not called here
    // as well.
    if (Character* killer = killerObject->GetComponent<Character>()) killer->Kill(this);
}

// ---- setters ----

void Character::SetCanMove(bool value) {
    CanMove.value_ = value;
    engine::Animator* animator = aliveAnimator.get();
    // Withdrawing movement ends the run animation at once. Granting it does not start one.
    if (!value && animator) animator->SetBool(Key(CharacterAction::Run), false);
    engine::NavMeshAgent* agent = navMeshAgent.get();
    // The agent is on just while movement is allowed. The test that follows reads its state back,
    // so the block below serves the allowed case, and a character with its agent off, or without
    // one, goes on to silence the footsteps.
    if (agent) agent->setEnabled(value);
    if (agent && agent->enabled()) {
        if (agent->isOnNavMesh()) agent->setIsStopped(!value);
        agent->setUpdatePosition(value);
        // The transform may have been moved while the agent was off. The warp makes the agent
        // carry on from where the body stands now.
        if (value) agent->Warp(transform()->position());
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->StopFootStep();
}

// Shows the view cone when killing is allowed and hides it when not. The cone's punch replays on
// every assignment, even one that leaves the value as it was.
void Character::SetCanKill(bool value) {
    ShakeFOV();
    if (fovMeshFilter) fovMeshFilter->gameObject()->SetActive(value);
    CanKill.value_ = value;
}

void Character::SetIsPlayer(bool value) {
    // Stored first, because SetPerspective reads isPlayer to decide about the hat and the weapon
    // camera.
    isPlayer.value_ = value;
    SetPerspective(value ? Perspective::FirstPerson : Perspective::ThirdPerson);
    if (engine::Animator* animator = aliveAnimator.get()) {
        engine::AnimatorController* controller =
            value ? firstPersonAnimatorController.get() : thirdPersonAnimatorController.get();
        if (controller) animator->setRuntimeAnimatorController(controller);
    }
}

// Outside a level nothing holds the bots back, so the answer is true.
bool Character::CanAIAttack() const {
    ILevel* level = CurrentLevel();
    return level ? level->CanAIAttack() : true;
}

// ---- operations ----

void Character::SetRole(Role newRole) {
    Role oldRole = role;
    role = newRole;
    IGame* gm = IGame::Instance();
    size_t index = static_cast<size_t>(newRole);
    // The role number is the index into the role data. A negative role turns into a huge size_t
    // and fails the same bounds test as one past the end; both leave dataRole empty.
    dataRole = gm && index < gm->RoleDatas().size() ? gm->RoleDatas()[index] : engine::Ref<::RoleData>();
    if (!dataRole)
        engine::Log::Warning("Character: no role data for role " + std::to_string(static_cast<int>(newRole)) +
                             " on " + name());
    bool human = EnumUti::IsHuman(newRole);
    if (navMeshAgent) navMeshAgent->setObstacleAvoidance(human);
    if (::SkinChanger* skin = skinChanger()) skin->SetZombie(!human);
    // The look just gave the body its ally or enemy layer; a player seeing through its own eyes
    // keeps its weapon arm on the weapon camera's layer (the eye remembers the new layer for
    // when it leaves first person).
    if (isPlayer && perspective == Perspective::FirstPerson)
        if (::PerspectiveCamera* eye = perspectiveCamera.get()) eye->SetFPSLayer(true);
    CanKill = isPlayer ? true : CanAIAttack();
    if (weaponManager) weaponManager->SetWeapon();
    // Has to follow the choice of dataRole, since a bot's base speed is read from it.
    CalculateRoleSpeed();
    if (::Health* h = Health()) {
        float maxHP = dataRole ? dataRole->maxHP : h->MaxHealth;
        float statsHP = IGame::Stats.GetValue(Stats::Type::HP);
        // With role data of 100 and an HP stat of 20, a human player gets 120, a bot gets 100, and
        // a non-human player gets 20 + 30 = 50 whatever the role data says.
        if (human)
            h->MaxHealth = isPlayer ? maxHP + statsHP : maxHP;
        else
            h->MaxHealth = isPlayer ? statsHP + 30 : maxHP;
    }
    ShakeFOV();
    // Setting the same role again keeps the existing machine and its current state; a changed role
    // starts with a fresh one.
    if (newRole != oldRole || !characterFSM) characterFSM = std::make_unique<::CharacterFSM>(this);
    // Comes last, so listeners find the speed, maximum health and behaviour machine of the new
    // role in place.
    OnRoleChanged.Invoke(this, newRole);
}

// Works the speed out from scratch, which also wipes the halving done by GetStunt. The difficulty
// bonus is a percentage for bots not allied to the player: a base of 4 with 25 gives 5. If the
// rules or the player are missing, the bot counts as no ally and gets the bonus.
void Character::CalculateRoleSpeed() {
    if (isPlayer) {
        roleSpeed = 5.5f + IGame::Stats.GetValue(Stats::Type::Speed);
        return;
    }
    float percent = 0;
    if (ILevel* level = CurrentLevel()) {
        RulesManager* rules = level->GetRulesManager();
        Character* player = level->Player();
        bool ally = rules && player && rules->IsAlly(this, player);
        if (!ally && level->Difficulty()) percent = level->Difficulty()->AISpeed();
    }
    float baseSpeed = dataRole ? dataRole->speed : 0.f;
    roleSpeed = baseSpeed * (1 + percent / 100);
}

void Character::DoRoleAction() {
    if (!isAlive) return;
    if (characterFSM) characterFSM->Update();
    if (isPlayer) {
        // Asks for a tenth of the maximum per second, scaled by frame time: with a maximum of 120
        // that is 12 a second, or 0.24 in a frame of 0.02 s.
        if (::Health* h = Health()) h->Heal(h->MaxHealth * 0.1f * engine::Time::deltaTime());
    }
    OnDoRole.Invoke();
}

void Character::Attack() {
    isAttacking = true;
    timeAttack = engine::Time::time();
    if (engine::Animator* animator = aliveAnimator.get()) {
        // A swing under way plays on to its hit: a gun that fires faster than the swing
        // reaches its hit would otherwise restart it at every shot and never land one.
        const engine::AnimatorStateInfo swing = animator->GetCurrentAnimatorStateInfo();
        // A normalizedTime of 1 is the end of the clip. A shot at 0.6 leaves the swing alone,
        // while one at 1 or later triggers a new swing.
        if (!(swingLanding && swing.IsTag("Attack") && swing.normalizedTime < 1)) {
            animator->SetTrigger(Key(CharacterAction::Attack));
            swingLanding = true;
        }
        if (isPlayer)
            animator->SetFloat(AtkSpeedAnimatorHashed(), 1 + IGame::Stats.GetValue(Stats::Type::AtkSpeed));
    }
    if (role == Role::Alphabet || role == Role::NextBot) {
        IGame* gm = IGame::Instance();
        if (IScreens* ui = gm ? gm->Screens() : nullptr) ui->AttackLenFX();
    }
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    // Humans sound by role. Other roles use the second entry of attackSound, so a list with fewer
    // than two entries stays silent.
    if (EnumUti::IsHuman(role))
        sound->PlayWeaponSound(role, false, audioSource.get());
    else if (attackSound.size() > 1 && attackSound[1])
        sound->PlayFxSound(attackSound[1].get(), audioSource.get());
}

// True means the attack is blocked. It also ends the cooldown: isAttacking is cleared here on the
// first query after the interval, not by a timer. With a cooldown of 0.8 and an attack at time 10,
// a query at 10.5 is refused and one at 10.9 clears the flag and goes on to the other conditions.
bool Character::CanNotAttack() {
    if (isAttacking) {
        float cooldown = dataRole ? dataRole->CoolDownInterval() : 0.f;
        if (engine::Time::time() - timeAttack < cooldown) return true;
        isAttacking = false;
    }
    // The level's permission binds bots only; the player passes this test regardless.
    bool levelAllows = isPlayer || CanAIAttack();
    ::Weapon* weapon = weaponManager ? weaponManager->Weapon() : nullptr;
    ::SkinChanger* skin = skinChanger();
    bool showsModel = skin && skin->Weapon();
    return !(levelAllows && CanKill && weapon && weapon->CanAttack() && showsModel);
}

bool Character::Kill(Character* victim) {
    // A victim with CanDie off is immune, for example during a re-transform, and a character
    // cannot kill itself this way.
    if (!victim || !victim->IsAlive() || !victim->CanDie || victim == this) return false;
    if (isPlayer) {
        PlayerDataManager* data = PlayerDataManager::Instance();
        if (data && data->GetVibrateSetting())
            engine::tween::DelayedCall(
                0.1f, [] { engine::Vibration::Vibrate(125); }, true);
    }
    // Both events go out before Die, so their listeners still find the victim alive and its weapon
    // not yet cleaned up.
    OnKill.Invoke(this, victim);
    CharacterEvents::OnKill.Invoke(this, victim);
    return victim->Die(this);
}

bool Character::Die(Character* killer) {
    if (!CanDie) return false;
    // Cleared before anything else, so a second hit, or a listener that calls Die again from
    // OnDie, returns false at the top. Renew and EndReTransform set it back.
    CanDie = false;
    CanKill = false;
    CanMove = false;
    isAlive = false;
    isAttacking = false;
    if (characterController) characterController->setEnabled(false);
    ::SkinChanger* skin = skinChanger();
    WeaponUser* model = skin ? skin->Weapon() : nullptr;
    if (model) model->SetDefaultLayer(isPlayer);
    ::Weapon* weapon = weaponManager ? weaponManager->Weapon() : nullptr;
    if (!isPlayer && !weapon && model) {
        // The bot's weapon model drops as a pick-up on the mesh near the body.
        engine::Vec3 point = RandomGroundPoint(transform()->position(), WeaponDropRadius);
        engine::NavMeshHit hit;
        ILevel* level = CurrentLevel();
        if (level && engine::NavMesh::SamplePosition(point, hit, WeaponDropRadius)) {
            // A pick-up that fails to spawn must not cut the death short: the sound, OnDie and the
            // clean-up below still have to run.
            try {
                if (::WeaponPickerManager* pickers = level->WeaponPickerManager())
                    pickers->SpawnWeaponPicker(weaponModelRole.value_or(role), model, hit.position);
            } catch (const std::exception& e) {
                engine::Log::Warning(std::string("Character: the dropped weapon failed: ") + e.what());
            }
        }
    }
    SoundManager* sound = SoundManager::Instance();
    if (sound) {
        if (dieSound)
            sound->PlayFxSound(dieSound.get(), audioSource.get());
        else if (!EnumUti::IsHuman(role))
            sound->PlayDeadSound(false, audioSource.get());
    }
    // Raised before the weapon is cleaned up and the routines are stopped, so listeners can still
    // reach the weapon. A routine that a listener starts on this character is stopped just below.
    OnDie.Invoke(this, killer);
    if (weaponManager && weaponManager->Weapon()) weaponManager->Weapon()->CleanUp();
    StopAllCoroutines();
    if (isPlayer && sound) sound->StopFootStep();
    if (navMeshAgent && navMeshAgent->isActiveAndEnabled() && navMeshAgent->isOnNavMesh())
        navMeshAgent->setIsStopped(true);
    return true;
}

// Undoes what Die switched off and returns to the third-person view, for the player too. The
// collector is optional to reset, so a caller can let collected resources outlast the renewal.
void Character::Renew(bool isResetCollector) {
    if (isResetCollector && collector) collector->Reset();
    // Drops a running scale tween without completing it, so it does not go on resizing the body
    // after ScaleRatio is back at 1.
    if (scaleObject) engine::tween::Kill(scaleObject->transform(), false);
    ScaleRatio = 1;
    if (characterController) characterController->setEnabled(true);
    if (aliveCharacter) aliveCharacter->SetActive(true);
    SetPerspective(Perspective::ThirdPerson);
    CanDie = true;
    CanMove = true;
    CanKill = isPlayer || CanAIAttack();
    isAlive = true;
    CanMoveWhileAttack = false;
    isAttacking = false;
    if (ragdollController) ragdollController->SetRagdollActive(false);
    CanTurnToZombie = true;
    SetSkin();
    // Called for its side effect: it hooks the healing listener. Without it, the first renewal of
    // a character whose Health was never asked for would raise OnRenew with nobody there to heal
    // it.
    Health();
    OnRenew.Invoke();
}

void Character::Revive() {
    // Must come before the new routine starts. It drops a revive still waiting from an earlier
    // call, so the second half does not run twice.
    StopAllCoroutines();
    if (characterController) characterController->setEnabled(true);
    if (ragdollController) ragdollController->SetRagdollActive(false);
    // Alive at once, so a death elsewhere in this frame does not end the revived match again;
    // the revive state decides when the player may be killed again.
    isAlive = true;
    // An inactive object skips the routine and gets just the immediate half. OnRevive below fires
    // in this frame, before the routine has restored the role, weapon and perspective.
    if (isActiveAndEnabled()) StartCoroutine(ReviveNextFrame());
    Health();
    // As in Renew, Health() has just made sure the healing listener is hooked.
    OnRevive.Invoke();
}

// Also finds an owner that is switched off, because the search includes inactive objects.
Character* Character::Owning(engine::GameObject* part) {
    return part ? part->GetComponentInParent<Character>(true) : nullptr;
}

// Gives a hit on any body part one object to stand for it: the owning character, or the root of
// the hierarchy for things that belong to none.
engine::GameObject* Character::OwnerObject(engine::GameObject* part) {
    if (!part) return nullptr;
    if (Character* owner = Owning(part)) return owner->gameObject();
    return part->transform()->root()->gameObject();
}

// The half of Revive that waits a frame. It takes the level's player role, so it is meant for the
// player.
engine::Routine Character::ReviveNextFrame() {
    co_await engine::NextFrame;
    if (aliveCharacter) aliveCharacter->SetActive(true);
    if (engine::Animator* animator = aliveAnimator.get())
        animator->SetFloat(AtkSpeedAnimatorHashed(), 1 + IGame::Stats.GetValue(Stats::Type::AtkSpeed));
    // Goes before the weapon change, which reads role. Without a level the old role stays.
    if (ILevel* level = CurrentLevel()) SetRole(level->PlayerRole());
    if (::SkinChanger* skin = skinChanger()) {
        skin->ChangeWeapon(role);
        skin->InitSkill();
    }
    SetPerspective(Perspective::FirstPerson);
    CanMove = true;
    isAlive = true;
    CanTurnToZombie = true;
    isAttacking = false;
    if (engine::Animator* animator = aliveAnimator.get()) animator->SetBool(Key(CharacterAction::Run), false);
}

void Character::Victory() {
    lastVictoryPose = engine::Random::Range(0, TotalVictoryValue);
    if (engine::Animator* animator = aliveAnimator.get()) {
        // The pose number is set before the trigger, so it is already there when the transition is
        // taken.
        animator->SetInteger(VictoryValue(), lastVictoryPose);
        animator->SetTrigger(Key(CharacterAction::Victory));
    }
    if (weaponManager && weaponManager->Weapon()) weaponManager->Weapon()->CleanUp();
    SetPerspective(Perspective::ThirdPerson);
}

void Character::GetStunt() {
    // Moves the start of a running attack cooldown to now, so the victim waits out the full
    // interval again before it can strike.
    timeAttack = engine::Time::time();
    engine::Animator* animator = aliveAnimator.get();
    if (animator) {
        animator->SetTrigger("Feint");
        animator->setSpeed(0.1f);
    }
    // Overlapping stuns halve the speed once; the last one to end gives the role speed back.
    if (stunCount == 0) roleSpeed /= 2;
    // Example: role speed 6 drops to 3 at the first stun, and a second stun 0.2 s later leaves it
    // at 3 with a count of 2. The first timer lowers the count to 1, and the second, at 0.6 s,
    // brings it to 0 and restores 6.
    ++stunCount;
    engine::tween::DelayedCall(
        StunTime, [this] { EndStun(); }, true, this);
    if (::SkinChanger* skin = skinChanger()) skin->GetDamageFX();
}

void Character::EndStun() {
    if (stunCount > 0) --stunCount;
    if (stunCount > 0) return;
    if (engine::Animator* animator = aliveAnimator.get()) animator->setSpeed(1);
    // Recalculated rather than doubled: a SetRole during the stun has already put the full speed
    // back, and doubling would then overshoot it.
    CalculateRoleSpeed();
}

// Freezes the character for the change: it cannot move, kill or be killed until EndReTransform
// lifts all three.
void Character::BeginReTransform() {
    CanMove = false;
    CanKill = false;
    CanDie = false;
}

void Character::EndReTransform() {
    CanDie = true;
    CanMove = true;
    // Depends on holding a weapon, not on the level's permission, which CanNotAttack still checks
    // for bots.
    CanKill = weaponManager && weaponManager->Weapon();
}

// The agent is moved along with the body; otherwise it would keep its old position and could pull
// the character back. The transform then gets the exact point, whatever the warp made of it.
void Character::SetPosition(const engine::Vec3& position) {
    if (navMeshAgent) navMeshAgent->Warp(position);
    transform()->setPosition(position);
}

void Character::SetPerspective(Perspective newPerspective) {
    perspective = newPerspective;
    ::PerspectiveCamera* eye = perspectiveCamera.get();
    // Looks through inactive children too. The result serves this call and is not stored in
    // perspectiveCamera.
    if (!eye) eye = GetComponentInChildren<::PerspectiveCamera>(true);
    if (eye) eye->SetPerspective(newPerspective);
    // The body is the eye's third-person list; the hat is attached at run time, so the look
    // hides it for the player's own eyes.
    if (isPlayer)
        if (::SkinChanger* skin = skinChanger()) skin->ShowHat(newPerspective != Perspective::FirstPerson);
    if (newPerspective == Perspective::ThirdPerson && EnumUti::IsHuman(role)) {
        if (::SkinChanger* skin = skinChanger()) skin->Init(isPlayer);
    }
    if (!isPlayer) return;
    ::SkinChanger* skin = skinChanger();
    if (WeaponUser* model = skin ? skin->Weapon() : nullptr) model->SetFPSLayer(true);
    // The weapon camera hangs at the height of the role's first weapon model, whichever model
    // the look shows.
    if (!dataRole || dataRole->weaponUsers.empty()) return;
    IGame* gm = IGame::Instance();
    CameraController* rig = gm ? gm->MainCamera() : nullptr;
    if (rig && rig->WeaponCamera) rig->WeaponCamera->transform()->setLocalPosition(WeaponCameraOffset());
}

// A CameraHeight of 1.2 gives (0, -1.2, 0): the camera hangs below its parent by that height.
// Without a first weapon model the offset is zero.
engine::Vec3 Character::WeaponCameraOffset() const {
    if (!dataRole || dataRole->weaponUsers.empty() || !dataRole->weaponUsers[0]) return engine::Vec3(0);
    return engine::Vec3(0, -1, 0) * dataRole->weaponUsers[0]->CameraHeight;
}

void Character::SetSkin() {
    if (::SkinChanger* skin = skinChanger()) skin->Init(isPlayer);
}

// An id of -1 means no pet. The pet already present is kept when the id matches; otherwise it
// goes, even if the new id has no template and nothing replaces it.
void Character::InitPet(int id) {
    if (petController && petController->id == id) return;
    if (petController) {
        engine::Object::Destroy(petController->gameObject());
        // Cleared at once, so that when no new pet is made the block at the end does not
        // initialise the one just destroyed.
        petController = nullptr;
    }
    if (id != -1) {
        PrefabStorage* storage = PrefabStorage::Instance();
        engine::GameObject* prefab = storage && id >= 0 && id < static_cast<int>(storage->Pets.size())
                                         ? storage->Pets[static_cast<size_t>(id)].get()
                                         : nullptr;
        if (prefab) {
            engine::GameObject* copy = engine::Instantiate(prefab);
            if (auto* pet = copy ? copy->GetComponent<::PetController>() : nullptr) {
                pet->id = id;
                petController = pet;
            } else if (copy) {
                engine::Log::Warning("Character: the pet template " + std::to_string(id) +
                                     " has no PetController");
                // The copy is already in the scene, so it has to be removed or it would stay there
                // without an owner.
                engine::Object::Destroy(copy);
            }
        }
    }
    if (petController) {
        petController->Init(this);
        // A pet made for a character that is switched off starts switched off as well.
        petController->gameObject()->SetActive(gameObject()->activeInHierarchy());
    }
}

void Character::InitPetForAI() {
    PrefabStorage* storage = PrefabStorage::Instance();
    if (!storage || storage->Pets.empty()) return;
    // About four bots in ten get a random pet; the others keep what they have.
    if (engine::Random::Value() < 0.4f)
        InitPet(engine::Random::Range(0, static_cast<int>(storage->Pets.size())));
}

void Character::ShakeFOV() {
    if (!fovMeshFilter) return;
    engine::Transform* cone = fovMeshFilter->transform();
    // Completes the punch still running, which puts the cone back to its rest scale. Starting the
    // next punch from a half-way scale would let the cone's size drift with repeated calls.
    engine::tween::Kill(cone, true);
    engine::tween::PunchScale(cone, engine::Vec3(1, 0, 0.3f), 0.5f, 5, 1);
}

// Halts the living player and takes away the right to kill. Bots and a dead player are left as
// they are.
void Character::OnLevelEnd(LevelResult /*levelResult*/) {
    if (!isPlayer || !isAlive) return;
    if (engine::Animator* animator = aliveAnimator.get()) animator->SetBool(Key(CharacterAction::Run), false);
    if (navMeshAgent && navMeshAgent->isActiveAndEnabled() && navMeshAgent->isOnNavMesh())
        navMeshAgent->setIsStopped(true);
    CanKill = false;
}

void Character::SwitchWeapon() {
    if (weaponManager) weaponManager->SwitchWeapon();
}

// The quoted names are the keys under which the fields are known, and some differ from the member,
// such as skinChanger for skinChangerRef. Renaming a member must leave its key unchanged.
void Character::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("aliveAnimator", aliveAnimator);
    r.Field("aliveCharacter", aliveCharacter);
    r.Field("characterController", characterController);
    r.Field("navMeshAgent", navMeshAgent);
    r.Field("ragdollController", ragdollController);
    r.Field("scaleObject", scaleObject);
    r.Field("protectionBarrier", protectionBarrier);
    r.Field("audioSource", audioSource);
    r.Field("skinChanger", skinChangerRef);
    r.Field("perspectiveCamera", perspectiveCamera);
    r.Field("fovMeshFilter", fovMeshFilter);
    r.Field("firstPersonAnimatorController", firstPersonAnimatorController);
    r.Field("thirdPersonAnimatorController", thirdPersonAnimatorController);
    r.Field("overSpeedFX", overSpeedFX);
    r.Field("smokeMovementFX", smokeMovementFX);
    r.Field("role", role);
    r.Field("fovBlockLayer", fovBlockLayer);
    r.Field("petController", petController);
    r.Field("dataRole", dataRole);
    // Binds the stored value rather than the flag, so reading it in does not run the setter, which
    // would act on the agent and animator in the middle of loading.
    r.Field("canMove", CanMove.value_);
    r.Field("canKill", CanKill.value_);
    r.Field("isPlayer", isPlayer.value_);
    r.Field("attackSound", attackSound);
    r.Field("dieSound", dieSound);
    r.Field("stepSound", stepSound);
    r.Field("CharacterWeaponManager", weaponManager);
    r.Field("ScaleRatio", ScaleRatio);
    r.Field("CanDie", CanDie.Stored());
}
