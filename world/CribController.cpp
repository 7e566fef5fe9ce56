/*
 * Seats babies beside the crib as they enter its trigger and reports each one through the event
 * hub, which is how the crib quest counts them. The list of captured babies both rejects repeats
 * and numbers the seats, so a baby has to be added before its seat is worked out.
 */
#include "world/CribController.h"

#include <algorithm>

#include "characters/Character.h"
#include "characters/PerspectiveCamera.h"
#include "core/data/PlayerDataManager.h"
#include "core/hub/EventBroker.h"
#include "engine/anim/Animator.h"
#include "engine/input/Vibration.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

engine::Vec3 CribController::SeatOffset(int n) {
    // Baby 3 gets -(3 - 1) = -2 and baby 4 gets +4, so the row grows to both sides in turn.
    const float side = n % 2 == 0 ? static_cast<float>(n) : -static_cast<float>(n - 1);
    return {side, 1, 0};
}

void CribController::Start() {
    captureBabies.clear();
}

// The collider may belong to a child object of the character, hence the search through the
// parents; PutBaby handles a null result.
void CribController::OnTriggerEnter(engine::Collider& other) {
    PutBaby(other.gameObject()->GetComponentInParent<Character>());
}

bool CribController::PutBaby(Character* baby) {
    if (!baby || baby->GetRole() != Role::Baby) return false;
    // A baby can enter the trigger more than once, and a second entry must neither take a seat nor
    // raise the event.
    if (std::any_of(captureBabies.begin(), captureBabies.end(),
                    [baby](const engine::Ref<Character>& c) { return c.get() == baby; }))
        return false;
    captureBabies.emplace_back(baby);
    const int n = static_cast<int>(captureBabies.size());
    baby->transform()->SetParent(transform(), true);
    const engine::Vec3 offset = SeatOffset(n);
    const engine::Vec3 seat =
        transform()->position() + engine::Vec3(0, offset.y, 0) + transform()->right() * offset.x;
    engine::NavMeshHit hit;
    // With no mesh point within reach of the seat, the baby is neither moved nor made to sit, but
    // it stays in the list and still counts for the quest.
    if (engine::NavMesh::SamplePosition(seat, hit, 2)) {
        baby->SetPosition(hit.position);
        baby->CanMove = false;
        baby->CanDie = false;
        if (engine::Animator* animator = baby->CharacterAnimator())
            animator->SetBool(engine::Animator::StringToHash("Sit"), true);
        if (baby->perspectiveCamera) baby->perspectiveCamera->SetFPSLayer(false);
    }
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (data && data->GetVibrateSetting()) engine::Vibration::Vibrate(150);
    if (auto* hub = EventBroker::Instance()) hub->EmitPutBabyToCrib();
    return true;
}

void CribController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
}
