/*
 * Runs a timed ranged attack. OnStart restarts a clock and launches the React coroutine; both wait
 * for the same reactTime, after which React halts the agent and Update begins to call AimAndFire
 * each frame. OnExit gives rotation back to the agent and empties the gun's target list.
 */
#include "characters/GunAttackBehaviour.h"

#include <algorithm>

#include "characters/Character.h"
#include "characters/ICollector.h"
#include "characters/RoleData.h"
#include "core/helpers/DisplayedLevel.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "weapons/CharacterWeaponManager.h"
#include "weapons/RaycastWeapon.h"

void RotateCharacterToward(Character* character, const engine::Vec3& point, float maxDegrees) {
    engine::Transform* self = character->transform();
    engine::Vec3 v = point - self->position();
    // Dropping the height keeps the body upright; a point straight above or below then leaves no
    // direction, and the method returns without turning.
    v.y = 0;
    if (glm::dot(v, v) <= 0) return;
    self->setRotation(
        engine::math::RotateTowards(self->rotation(), engine::math::LookRotation(v), maxDegrees));
}

void AimAndFire(Character* character, engine::Transform* target) {
    RoleData* data = character->DataRole();
    // Only the turn depends on the target: weapon and collector run without one. Missing role data
    // gives a turn of 0 degrees.
    if (target)
        RotateCharacterToward(character, target->position(),
                              (data ? data->turningSpeed : 0.f) * engine::Time::deltaTime());
    if (::CharacterWeaponManager* weapons = character->CharacterWeaponManager()) weapons->OnUpdate();
    if (ICollector* collector = character->Collector()) collector->Collect();
}

float GunAttackBehaviour::MaxReactTime(int displayedLevel) {
    // Level 4 gives 1.3 s, level 0 gives 1.5 s.
    return std::clamp(1.5f - 0.05f * static_cast<float>(displayedLevel), 1.f, 1.5f);
}

GunAttackBehaviour::GunAttackBehaviour(Character* character) : BaseBehaviour(character) {
    if (character) navMeshAgent = character->NavMeshAgent();
    // Drawn once per behaviour, so every attack it starts reuses the same delay.
    reactTime = engine::Random::Range(1.f, MaxReactTime(DisplayedLevel::Get()));
}

void GunAttackBehaviour::OnStart() {
    currentTime = 0;
    if (character && character->isActiveAndEnabled()) character->StartCoroutine(React(alive, this));
}

engine::Routine GunAttackBehaviour::React(std::weak_ptr<int> alive, GunAttackBehaviour* self) {
    co_await engine::WaitForSeconds{self->reactTime};
    // The behaviour may be destroyed during the wait. The weak pointer sits in the coroutine's own
    // copy, so it can be tested before self is touched.
    if (alive.expired()) co_return;
    engine::NavMeshAgent* agent = self->navMeshAgent.get();
    if (!agent) co_return;
    if (agent->isActiveAndEnabled() && agent->isOnNavMesh()) agent->setIsStopped(true);
    // The agent would otherwise keep steering the rotation that AimAndFire sets.
    agent->setUpdateRotation(false);
}

void GunAttackBehaviour::Update() {
    if (!character) return;
    currentTime += engine::Time::deltaTime();
    if (currentTime < reactTime) return;
    AimAndFire(character, target.get());
}

void GunAttackBehaviour::OnExit() {
    if (engine::NavMeshAgent* agent = navMeshAgent.get()) agent->setUpdateRotation(true);
    ::CharacterWeaponManager* weapons = character ? character->CharacterWeaponManager() : nullptr;
    // The cast gives null for other weapon kinds or no weapon, and the clearing is skipped.
    if (auto* gun = dynamic_cast<RaycastWeapon*>(weapons ? weapons->Weapon() : nullptr))
        gun->TargetedCharacters().clear();
}
