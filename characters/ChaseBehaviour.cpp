/*
 * Drives a bot's chase in two stages. OnStart resets the clock, draws whether the chase is fast
 * and starts React, which sets the speed bonus and damage factor after the reaction time. Update
 * waits for the same time, then moves the bot, updates its weapon and collects. The target must be
 * set from outside; without one the bot gets no new destination.
 */
#include "characters/ChaseBehaviour.h"

#include <cmath>

#include "characters/Character.h"
#include "characters/ICollector.h"
#include "characters/RoleData.h"
#include "core/helpers/CharacterAction.h"
#include "core/helpers/CharacterAnimatorHashedKey.h"
#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "weapons/CharacterWeaponManager.h"

ChaseBehaviour::ChaseBehaviour(Character* character) : BaseBehaviour(character) {
    if (character) navMeshAgent = character->NavMeshAgent();
}

void ChaseBehaviour::SetTarget(Character* character) {
    target = character;
}

void ChaseBehaviour::OnStart() {
    currentTime = 0;
    isUtil = engine::Random::Value() < FastChance;
    if (character && character->isActiveAndEnabled()) character->StartCoroutine(React(alive, this));
}

// The routine runs on the character, which can outlive this state. It therefore holds only a weak
// token, and self must not be touched after the wait until that token is checked.
engine::Routine ChaseBehaviour::React(std::weak_ptr<int> alive, ChaseBehaviour* self) {
    co_await engine::WaitForSeconds{self->reactTime};
    if (alive.expired()) co_return;
    RoleData* data = self->character->DataRole();
    self->ultiSpeed = data ? data->ultiSpeed : 0.f;
    if (::CharacterWeaponManager* weapons = self->character->CharacterWeaponManager())
        weapons->DamageMultiple = self->isUtil ? 0.75f : 1.f;
}

void ChaseBehaviour::Update() {
    if (!character) return;
    currentTime += engine::Time::deltaTime();
    if (currentTime < reactTime) return;
    if (character->CanMove) Move();
    // Outside the CanMove test: a bot that may not move still updates its weapon.
    if (::CharacterWeaponManager* weapons = character->CharacterWeaponManager()) weapons->OnUpdate();
    if (ICollector* collector = character->Collector()) collector->Collect();
}

void ChaseBehaviour::Move() {
    engine::NavMeshAgent* agent = navMeshAgent.get();
    const bool onMesh = agent && agent->isActiveAndEnabled() && agent->isOnNavMesh();
    if (onMesh && agent->isStopped()) agent->setIsStopped(false);
    // With Speed 4 and ultiSpeed 0.5, a fast chase runs at 4 × 1.5 = 6 and an ordinary one at 4 ×
    // 1.25 = 5.
    if (agent) agent->setSpeed(character->Speed() * (ultiSpeed + (isUtil ? 1.f : 0.75f)));
    BaseBehaviour::Move();
    Character* t = target.get();
    if (!t || !t->gameObject()->activeInHierarchy()) return;
    if (engine::Animator* animator = character->CharacterAnimator())
        animator->SetBool(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Run), true);
    if (onMesh) agent->SetDestination(ChaseGoal());
    TurnTowardTarget(t->transform()->position());
}

engine::Vec3 ChaseBehaviour::ChaseGoal() const {
    Character* t = target.get();
    if (!t) return character->transform()->position();
    const engine::Vec3 targetPosition = t->transform()->position();
    float d = 0;
    if (engine::MeshFilter* filter = character->fovMeshFilter.get()) {
        // Half the diagonal of the mesh's bounds: a size of (3, 0, 4) gives 2.5.
        if (engine::Mesh* mesh = filter->sharedMesh()) d = glm::length(mesh->bounds().size()) * 0.5f;
    }
    if (d <= 0) return targetPosition;
    const engine::Vec3 away = engine::math::Normalized(character->transform()->position() - targetPosition);
    engine::NavMeshHit hit;
    // With the target at the origin, the chaser at (10, 0, 0) and d 2.5, the point sought is (2.5,
    // 0, 0), before it is fitted to the mesh.
    if (engine::NavMesh::SamplePosition(targetPosition + away * d, hit, d)) return hit.position;
    return targetPosition;
}

void ChaseBehaviour::TurnTowardTarget(const engine::Vec3& targetPosition) {
    engine::NavMeshAgent* agent = navMeshAgent.get();
    engine::Transform* self = character->transform();
    const engine::Vec3 v = targetPosition - self->position();
    const float squared = glm::dot(v, v);
    // Compares squares to avoid a root: within 5 m this code turns the bot, so the agent's own
    // turning must be off or both would write the rotation.
    if (squared > 0 && squared < TurnDistance * TurnDistance) {
        if (agent) agent->setUpdateRotation(false);
        // Upright: the chaser turns about its vertical axis only.
        const engine::Vec3 flat(v.x, 0, v.z);
        if (glm::dot(flat, flat) <= 0) return;
        // Exponential easing keeps the turn rate independent of the frame rate: 0.1 s covers about
        // 33% of the remaining angle, in one step or in two of 0.05 s.
        const float t = 1 - std::exp(-4 * engine::Time::deltaTime());
        self->setRotation(engine::math::Slerp(self->rotation(), engine::math::LookRotation(flat), t));
    } else if (agent) {
        agent->setUpdateRotation(true);
    }
}
