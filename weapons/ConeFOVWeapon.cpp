/*
 * Turns what a view cone finds into attacks and strikes. Renew loads the cone's shape and must
 * come before the first useful update, since a cone without a shape finds nothing. Each update
 * then casts the cone's rays, and a find makes the wielder attack. The attack frame works
 * differently for its two kinds of target: characters are tested afresh against the whole level
 * through CanKill and Execute, while props come from the lists of the last ray pass. The
 * subclasses mainly replace Execute, which decides what a strike does to its victim.
 */
#include "weapons/ConeFOVWeapon.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "characters/Character.h"
#include "characters/IBreakable.h"
#include "characters/PerspectiveCamera.h"
#include "characters/RagdollController.h"
#include "characters/SkinChanger.h"
#include "core/helpers/EnumUti.h"
#include "core/hub/EventBroker.h"
#include "core/hub/ILevel.h"
#include "core/hub/PrefabStorage.h"
#include "core/hub/SimplePool.h"
#include "core/sound/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "weapons/HitSteps.h"
#include "weapons/WeaponData.h"

namespace {

std::string SkinName(Character* character) {
    SkinChanger* skin = character ? character->skinChanger() : nullptr;
    if (!skin) return "(no skin)";
    switch (skin->GetSkin()) {
        case Skin::Default:
            return "Default";
        case Skin::Leenk1:
            return "Leenk1";
        case Skin::Leenk2:
            return "Leenk2";
        case Skin::Leenk3:
            return "Leenk3";
        case Skin::Leenk4:
            return "Leenk4";
    }
    // A skin value outside the cases above is shown as its number, so the error text in Renew
    // still identifies it.
    return std::to_string(static_cast<int>(skin->GetSkin()));
}

}  // namespace

ConeFOVWeapon::ConeFOVWeapon(Character* wielder)
    : Weapon(wielder), fieldOfView(wielder, wielder ? wielder->fovMeshFilter.get() : nullptr) {}

// Characters are struck before props are broken. The props are those of the latest pass, so one
// that came into the cone after it is not broken by this swing.
void ConeFOVWeapon::OnAttackFrame() {
    Weapon::OnAttackFrame();
    KillAllInRange();
    DestroyBreakableObjects();
}

void ConeFOVWeapon::OnUpdate() {
    if (!character) return;
    if (!character->CanKill) {
        fieldOfView.DeleteFieldOfView();
        return;
    }
    // No pass runs while the wielder cannot attack, so the cone's lists keep their last content
    // and DestroyBreakableObjects can still read it at the attack frame.
    if (character->CanNotAttack()) return;
    fieldOfView.DrawFieldOfView();
    if (HasTargetInRange()) character->Attack();
}

bool ConeFOVWeapon::CanAttack() {
    return character && !character->IsAttacking();
}

bool ConeFOVWeapon::IsInRange(const engine::Vec3& position, float size) {
    return fieldOfView.IsInRange(position, size);
}

// Reads the lists of the latest pass and casts no rays, so the answer is only as fresh as the last
// DrawFieldOfView.
bool ConeFOVWeapon::HasTargetInRange() {
    return !fieldOfView.Characters().empty() || !fieldOfView.BreakableObjectsInView().empty();
}

void ConeFOVWeapon::Renew() {
    // If the role data is of the wrong kind, RequireData throws before SetParameter runs, so the
    // cone keeps the shape it had. The error is thrown again with the role and skin added, which
    // tells which data asset to look at.
    try {
        fieldOfView.SetParameter(RequireData<ConeFOVData>("ConeFOVData"));
    } catch (const std::exception& e) {
        const std::string role = character ? RoleName(character->GetRole()) : std::string("(no wielder)");
        throw InvalidDataException(std::string(e.what()) + " Role: " + role +
                                   ". Skin: " + SkinName(character));
    }
    // The first pass runs at once instead of waiting for the next frame, so a target already in
    // the cone can start an attack during Renew.
    OnUpdate();
}

void ConeFOVWeapon::CleanUp() {
    fieldOfView.DeleteFieldOfView();
}

AttackType ConeFOVWeapon::ShouldAIAttack() {
    return ShouldAttackAnyone(false, true, true);
}

bool ConeFOVWeapon::CanKill(Character* other) {
    // The victim's size serves as its radius, so a large body is struck when only its edge reaches
    // into the cone.
    return IsEnemyTarget(other) && IsInRange(other->transform()->position(), other->Size());
}

void ConeFOVWeapon::Execute(Character* other) {
    if (character) character->Kill(other);
}

void ConeFOVWeapon::DestroyBreakableObjects() {
    for (const auto& ref : fieldOfView.BreakableObjectsInView()) {
        engine::GameObject* prop = ref.get();
        // Breaking one prop may destroy others in the list; a destroyed one reads as null and is
        // skipped.
        if (!prop) continue;
        BreakProp(prop, false);
    }
}

void ConeFOVWeapon::BreakProp(engine::GameObject* prop, bool slash) {
    if (slash) SlashInFrontOfCamera();
    // HitSteps gets the wielder's position, or the prop's own when there is no wielder.
    HitSteps::BreakProp(prop, character ? character->transform()->position() : prop->transform()->position());
}

void ConeFOVWeapon::SlashInFrontOfCamera() {
    engine::GameObject* slash = PrefabStorage::Template(&PrefabStorage::KillerSlash, "KillerSlash");
    ::PerspectiveCamera* eye = character ? character->perspectiveCamera.get() : nullptr;
    if (!slash || !eye) return;
    engine::Transform* camera = eye->transform();
    const engine::Vec3 at = camera->position() + camera->forward();
    // The slash stands one unit ahead of the camera and is turned back towards it.
    PlayEffect(SimplePool::Spawn(slash, at, engine::math::LookRotation(-camera->forward())));
}

void ConeFOVWeapon::PlayEffect(engine::GameObject* effect) {
    if (!effect) return;
    if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Play();
}

void ConeFOVWeapon::KillAllInRange() {
    ILevel* level = ILevel::Instance();
    if (!level) return;
    // A strike may end in deaths that change the level's list: walk it by index and read its
    // length again after every strike.
    bool struck = false;
    for (size_t i = 0; i < level->Characters().size(); ++i) {
        Character* other = level->Characters()[i].get();
        if (!other || !CanKill(other)) continue;
        Execute(other);
        struck = true;
    }
    // The sound plays once per swing however many were struck, and not at all on a miss. Non-human
    // roles use the weapon sound of their role; human ones use their first attack clip, if they
    // have one.
    if (!struck || !character) return;
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    if (!EnumUti::IsHuman(character->GetRole())) {
        sound->PlayWeaponSound(character->GetRole(), true, character->audioSource.get());
    } else if (!character->attackSound.empty() && character->attackSound[0]) {
        sound->PlayFxSound(character->attackSound[0].get(), character->audioSource.get());
    }
}

// ---- bat and sword ----

namespace {

float ConeDamage(ConeFOVWeapon& weapon) {
    ConeFOVData* data = weapon.Data();
    return data ? data->damage : 0.f;
}

// The shared strike of the bat and the sword; the blood faces down for the bat and against
// the wielder's forward for the sword.
void MeleeStrike(Character* wielder, Character* victim, float damage, bool bloodFacesWielder) {
    // A refused hit ends the strike here: no ragdoll, stun, push or blood follows.
    if (!HitSteps::Damage(wielder, victim, damage, HitSteps::MeleeWindow(victim))) return;
    HitSteps::RagdollWhenDead(victim);
    // Only bots are stunned and pushed. The push moves the victim 1.5 units along the wielder's
    // forward within 0.3 s: one at z = 2, hit by a wielder facing +z, ends at z = 3.5.
    if (!victim->IsPlayer()) {
        victim->GetStunt();
        engine::Transform* t = victim->transform();
        engine::tween::Move(t, t->position() + wielder->transform()->forward() * 1.5f, 0.3f);
    }
    // Looking straight down is parallel to the usual up axis, which would leave the rotation
    // undefined, so the bat's case passes z as the up direction.
    const engine::Quat rotation =
        bloodFacesWielder ? engine::math::LookRotation(-wielder->transform()->forward())
                          : engine::math::LookRotation(engine::Vec3(0, -1, 0), engine::Vec3(0, 0, 1));
    HitSteps::Blood(HitSteps::FirstRagdollBodyPosition(victim), rotation);
}

}  // namespace

float BatWeapon::CalculateDamage(Character* victim) {
    // The result is dropped; what counts is that the call throws on role data of the wrong kind.
    // The amount itself is read from the cone's stored data by ConeDamage, which gives 0 when
    // there is none.
    RequireData<ConeFOVData>("ConeFOVData");
    return HitSteps::MeleeDamage(character, victim, ConeDamage(*this));
}

void BatWeapon::Execute(Character* victim) {
    if (!character || !victim) return;
    MeleeStrike(character, victim, CalculateDamage(victim), false);
}

float SwordWeapon::CalculateDamage(Character* victim) {
    RequireData<ConeFOVData>("ConeFOVData");
    return HitSteps::MeleeDamage(character, victim, ConeDamage(*this));
}

void SwordWeapon::Execute(Character* victim) {
    if (!character || !victim) return;
    // Differs from the bat only in the last argument, which turns the blood back towards the
    // wielder.
    MeleeStrike(character, victim, CalculateDamage(victim), true);
}

// ---- the monsters' weapon ----

void ZombieWeapon::OnUpdate() {
    ConeFOVWeapon::OnUpdate();
}

AttackType ZombieWeapon::ShouldAIAttack() {
    return ConeFOVWeapon::ShouldAIAttack();
}

bool ZombieWeapon::CanKill(Character* other) {
    return ConeFOVWeapon::CanKill(other);
}

// Sound, blood and slash come first and are shared by both paths. Then a player wielder kills
// outright and returns, while a bot goes through HitSteps::Damage, which may refuse the hit after
// the effects have already played.
void ZombieWeapon::Execute(Character* victim) {
    if (!character || !victim) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayDeadSound(true, victim->audioSource.get());
    ::RagdollController* ragdoll = victim->RagdollController();
    engine::Rigidbody* head = ragdoll ? ragdoll->head.get() : nullptr;
    const engine::Vec3 h = head ? head->transform()->position() : victim->transform()->position();
    const engine::Vec3 v = h - character->transform()->position();
    // The effects point from the wielder to the victim's head: a wielder at (0, 0, 0) and a head
    // at (0, 1.6, 2) give (0, 1.6, 2). If both points coincide there is no direction to look
    // along, so the identity rotation is used.
    const engine::Quat along = glm::dot(v, v) > 0 ? engine::math::LookRotation(v) : engine::math::kIdentity;
    HitSteps::Blood(h, along, 0.5f);
    if (engine::GameObject* slash = PrefabStorage::Template(&PrefabStorage::KillerSlash, "KillerSlash"))
        PlayEffect(SimplePool::Spawn(slash, h, along));
    if (character->IsPlayer()) {
        character->Kill(victim);
        if (ragdoll) ragdoll->SetRagdollActive(true);
        victim->CanMove = false;
        // The ragdoll is switched on before this push on its first body. Forward plus up sends the
        // body away at 45 degrees when the wielder's forward is level.
        if (ragdoll && !ragdoll->ragdollRigidbodies.empty() && ragdoll->ragdollRigidbodies[0])
            ragdoll->ragdollRigidbodies[0]->AddForce(
                character->transform()->forward() + engine::Vec3(0, 1, 0), engine::ForceMode::Impulse);
        return;
    }
    // A player hit less than 1 s ago takes nothing more, whatever its role.
    if (!HitSteps::Damage(character, victim, HitSteps::MonsterBotDamage(victim), 1.f)) return;
    HitSteps::RagdollWhenDead(victim);
}

void ZombieWeapon::DestroyBreakableObjects() {
    for (const auto& ref : fieldOfView.BreakableObjectsInView()) {
        engine::GameObject* prop = ref.get();
        if (!prop) continue;
        // Unlike the base version, each broken prop also asks for a slash in front of the
        // wielder's camera.
        BreakProp(prop, true);
    }
}
