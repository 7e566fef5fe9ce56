#include "weapons/CaptureWeapon.h"

#include "characters/Character.h"
#include "core/EventBroker.h"

CaptureWeapon::CaptureWeapon(Character* wielder) : ConeFOVWeapon(wielder) {
    if (EventBroker* broker = EventBroker::Instance()) {
        broker->OnPutBabyToCrib.AddObjectListener(alive, [this] { Uncapture(); });
        broker->OnReviveLevel.AddObjectListener(alive, [this] { Uncapture(); });
    }
}

void CaptureWeapon::OnUpdate() {
    if (!character) return;
    if (!character->CanKill) {
        fieldOfView.DeleteFieldOfView();
        return;
    }
    if (character->CanNotAttack() || isCaptured) return;
    fieldOfView.DrawFieldOfView();
    if (HasTargetInRange()) character->Attack();
}

AttackType CaptureWeapon::ShouldAIAttack() {
    return ConeFOVWeapon::ShouldAIAttack();
}

bool CaptureWeapon::CanKill(Character* other) {
    return !isCaptured && ConeFOVWeapon::CanKill(other);
}

void CaptureWeapon::Execute(Character* victim) {
    Capture(victim);
}

void CaptureWeapon::DestroyBreakableObjects() {}

void CaptureWeapon::Capture(Character* /*victim*/) {}

void CaptureWeapon::Uncapture() {
    isCaptured = false;
}
