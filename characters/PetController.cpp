/*
 * Has the agent plan and copies the result to the transform itself. Each Update keeps or redraws
 * the offset from the owner, sends the agent to that spot, sets its speed from the distance to the
 * owner, then turns and moves the pet to the agent's next position. Until Init has supplied an
 * owner, Update does nothing.
 */
#include "characters/PetController.h"

#include <algorithm>
#include <cmath>

#include "characters/Character.h"
#include "core/helpers/CharacterAnimatorHashedKey.h"
#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

void PetController::Awake() {
    if (!navMeshAgent) navMeshAgent = GetComponent<engine::NavMeshAgent>();
    if (!animator) animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
    // The script moves and turns the pet; the agent only plans.
    if (navMeshAgent) {
        navMeshAgent->setUpdatePosition(false);
        navMeshAgent->setUpdateRotation(false);
    }
}

float PetController::Speed() const {
    return owner ? std::max(owner->Speed(), speed) : speed;
}

void PetController::Init(Character* newOwner) {
    if (!newOwner) return;
    transPlayer = newOwner->transform();
    // Before the first offset is drawn this is the owner's own position.
    engine::Vec3 at = transPlayer->position() + offsetLastPosition;
    transform()->setPosition(at);
    // The agent keeps a position of its own, so it is moved too; otherwise the next Update would
    // pull the pet back to the old place.
    if (navMeshAgent) navMeshAgent->Warp(at);
    owner = newOwner;
    if (animator)
        animator->SetTrigger(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Action));
}

void PetController::Update() {
    if (!owner || !transPlayer) return;
    const engine::Vec3 ownerPosition = transPlayer->position();

    if (offsetTimeCounter > 0) {
        offsetTimeCounter -= engine::Time::deltaTime();
    } else {
        offsetTimeCounter = offsetTimeDelay;
        // The spot is drawn from the half circle behind the owner. Facing +z, back is (0, 0, -1),
        // which gives -90 and then 270 degrees; a draw of -30 makes 240, and with radius 3 the
        // offset is about (-1.5, 0, -2.6).
        const engine::Vec3 back = -transPlayer->forward();
        float angle = glm::degrees(std::atan2(back.z, back.x));
        if (angle < 0) angle += 360;
        angle += static_cast<float>(engine::Random::Range(-90, 90));
        const float radians = glm::radians(angle);
        offsetLastPosition = engine::Vec3(std::cos(radians), 0, std::sin(radians)) * radiusBehindOwner;
    }

    // The offset is kept in world directions, so the spot moves along with the owner but does not
    // swing round when the owner turns, until the next draw.
    target = ownerPosition + offsetLastPosition;
    if (!navMeshAgent) return;
    navMeshAgent->SetDestination(target);

    engine::Transform* self = transform();
    const float distance = glm::length(ownerPosition - self->position());
    // The base speed is reached at twice the radius. With speed 8 and radius 3, a distance of 3
    // gives 4, 6 gives 8, and from 15 on MaxSpeed holds it at 20.
    navMeshAgent->setSpeed(std::min(Speed() * distance / (2 * radiusBehindOwner), MaxSpeed));

    const engine::Vec3 next = navMeshAgent->nextPosition();
    const engine::Vec3 step = next - self->position();
    if (animator)
        animator->SetBool(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Run),
                          step != engine::Vec3(0));
    // Height is left out so the pet stays upright on slopes. A step under about 0.1 mm has no
    // usable direction, and the pet keeps its rotation.
    const engine::Vec3 flat(step.x, 0, step.z);
    if (glm::dot(flat, flat) > 1e-8f)
        self->setRotation(
            engine::math::RotateTowards(self->rotation(), engine::math::LookRotation(flat), MaxTurnDegrees));
    self->setPosition(next);
}

void PetController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("animator", animator);
    r.Field("navMeshAgent", navMeshAgent);
    r.Field("id", id);
    r.Field("radiusBehindOwner", radiusBehindOwner);
    r.Field("speed", speed);
    r.Field("offsetTimeDelay", offsetTimeDelay);
}
