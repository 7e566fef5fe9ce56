/*
 * Casts one look ray for the player whenever the character raises OnDoRole. Start hooks Interact
 * to that event and OnDestroy unhooks it, so no call reaches a destroyed component. A hit is tried
 * as an openable, then as a sign, then as a loose body, and the first match ends the call.
 */
#include "characters/CharacterInteractor.h"

#include "characters/Character.h"
#include "characters/IOpenable.h"
#include "characters/PerspectiveCamera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace {

// Climbs from the hit object towards the root, so a collider deep inside a door finds the door's
// component. The nearest openable wins; null gives null.
IOpenable* OpenableOf(engine::GameObject* object) {
    for (engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        engine::GameObject* g = t->gameObject();
        for (const auto& component : g->components())
            if (auto* openable = dynamic_cast<IOpenable*>(component.get())) return openable;
    }
    return nullptr;
}

}  // namespace

void CharacterInteractor::Start() {
    character = GetComponent<Character>();
    if (character) character->OnDoRole.AddListener(this, [this] { Interact(); });
}

void CharacterInteractor::OnDestroy() {
    if (character) character->OnDoRole.RemoveListeners(this);
}

void CharacterInteractor::Interact() {
    if (!character || !character->IsPlayer()) return;
    PerspectiveCamera* eye = character->perspectiveCamera.get();
    if (!eye) eye = character->GetComponentInChildren<PerspectiveCamera>(true);
    if (!eye) return;
    engine::Transform* from = eye->transform();
    engine::RaycastHit hit;
    static const engine::NamedLayerMask mask{"Door", "Collectibles"};
    if (!engine::Physics::Raycast(from->position(), from->forward(), hit, RayLength, mask)) return;
    engine::GameObject* object = hit.gameObject();
    if (!object) return;
    if (IOpenable* openable = OpenableOf(object)) {
        openable->OpenDoor(hit);
        return;
    }
    if (object->CompareTag("Tuts")) {
        // The sign may be destroyed during the delay, so the callback keeps a Ref and tests it.
        engine::Ref<engine::GameObject> sign = object;
        engine::tween::DelayedCall(
            TutsHideDelay,
            [sign] {
                if (sign) sign->SetActive(false);
            },
            true);
        return;
    }
    engine::Rigidbody* body = hit.rigidbody ? hit.rigidbody : object->GetComponent<engine::Rigidbody>();
    // The normal points out of the surface, so the minus pushes inwards: normal (0, 0, -1) gives
    // force (0, 0, 4).
    if (body) body->AddForceAtPosition(-PushForce * hit.normal, hit.point, engine::ForceMode::Force);
}
