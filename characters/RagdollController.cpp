/*
 * Hands the body over between animation and physics by flipping the bones' kinematic flag and the
 * animator's enabled state in opposite directions. SetRagdollActive stores the bones' local poses
 * on the way in and puts them back on the way out. While the ragdoll is on, the FreezeLater
 * coroutine ends the simulation after a delay.
 */
#include "characters/RagdollController.h"

#include "core/hub/Yielders.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

void RagdollController::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
    defaultLocalPosition = transform()->localPosition();
    defaultLocalRotation = transform()->localRotation();
    // The argument equals the stored flag here, so no pose is restored and the animator is left as
    // it is; the bones still get their layer and kinematic state.
    SetRagdollActive(active);
}

void RagdollController::SetRagdollActive(bool isActive) {
    // Cancels a freeze still waiting from an earlier switch. Otherwise a character revived within
    // the delay would have its bones' collisions turned off while animated.
    StopAllCoroutines();
    bool wasActive = active;
    active = isActive;
    if (isActive) {
        // Sized to the bone list so that one index serves a bone and its cached pose, even when
        // some bone references are empty.
        cachedPositions.resize(ragdollRigidbodies.size(), engine::Vec3(0.f));
        cachedRotations.resize(ragdollRigidbodies.size(), engine::math::kIdentity);
        if (isActiveAndEnabled()) StartCoroutine(FreezeLater());
    }
    for (size_t i = 0; i < ragdollRigidbodies.size(); ++i) {
        engine::Rigidbody* bone = ragdollRigidbodies[i].get();
        if (!bone) continue;
        engine::Transform* t = bone->transform();
        if (isActive) {
            cachedPositions[i] = t->localPosition();
            // Poses go back just on a change from on to off; the size check covers a bone list
            // that has grown since the poses were stored.
            cachedRotations[i] = t->localRotation();
        } else if (wasActive && i < cachedPositions.size()) {
            t->setLocalPosition(cachedPositions[i]);
            t->setLocalRotation(cachedRotations[i]);
        }
        bone->gameObject()->setLayer(RagdollLayer);
        bone->setIsKinematic(!isActive);
        // Needed on every switch, since FreezeLater may have turned collisions off.
        bone->setDetectCollisions(true);
    }
    // An enabled animator would go on writing the bones' poses against the physics.
    if (wasActive != isActive && animator) animator->setEnabled(!isActive);
}

engine::Routine RagdollController::FreezeLater() {
    co_await Yielders::Get(FreezeDelay);
    for (const auto& ref : ragdollRigidbodies) {
        engine::Rigidbody* bone = ref.get();
        if (!bone) continue;
        // Leaves active true: the body still counts as a ragdoll, and switching it off later
        // restores the poses as usual.
        bone->setIsKinematic(true);
        bone->setDetectCollisions(false);
        bone->gameObject()->setLayer(IgnoreRaycastLayer);
    }
}

void RagdollController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("active", active);
    r.Field("ragdollRigidbodies", ragdollRigidbodies);
    r.Field("animator", animator);
    r.Field("hip", hip);
    r.Field("head", head);
}
