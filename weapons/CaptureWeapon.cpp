/*
 * A view-cone weapon that carries its victim off instead of killing it. OnUpdate draws the cone
 * and starts the attack, and Execute then captures at once for a player or counts hits for any
 * other wielder. Capture hangs the victim on the wielder's eye and sets the shared State, which
 * blocks further attacks until Uncapture clears it. The crib and revive events reach that same
 * State through listeners set up in the constructor.
 */
#include "weapons/CaptureWeapon.h"

#include "characters/Character.h"
#include "characters/PerspectiveCamera.h"
#include "core/data/PlayerDataManager.h"
#include "core/hub/EventBroker.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "core/sound/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/input/Vibration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

// Without a data manager, vibration counts as off.
bool VibrationOn() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    return data && data->GetVibrateSetting();
}

// Falls back from the stored camera to one among the children and then to the character's own
// transform, so callers need no null check.
engine::Transform* EyeOf(Character* character) {
    PerspectiveCamera* eye = character->perspectiveCamera.get();
    if (!eye) eye = character->GetComponentInChildren<PerspectiveCamera>(true);
    return eye ? eye->transform() : character->transform();
}

}  // namespace

CaptureWeapon::CaptureWeapon(Character* wielder) : ConeFOVWeapon(wielder) {
    capTime.reserve(32);
    state->wielder = wielder;
    if (EventBroker* broker = EventBroker::Instance()) {
        // The callbacks capture the State and not this, so they touch nothing of the weapon object
        // itself.
        State* s = state.get();
        broker->OnPutBabyToCrib.AddKeptListener(state, [s] { Uncapture(*s, false); });
        broker->OnReviveLevel.AddKeptListener(state, [s] { Uncapture(*s, true); });
    }
}

void CaptureWeapon::OnUpdate() {
    if (!character) return;
    // Here the cone is removed, while a wielder that cannot attack or is holding someone only
    // stops redrawing it.
    if (!character->CanKill) {
        fieldOfView.DeleteFieldOfView();
        return;
    }
    if (character->CanNotAttack() || state->isCaptured) return;
    fieldOfView.DrawFieldOfView();
    if (HasTargetInRange()) character->Attack();
}

AttackType CaptureWeapon::ShouldAIAttack() {
    return ConeFOVWeapon::ShouldAIAttack();
}

bool CaptureWeapon::CanKill(Character* other) {
    return !state->isCaptured && ConeFOVWeapon::CanKill(other);
}

// Points into the vector, so it must not be kept across an emplace_back, which may move the
// entries.
std::pair<Character*, int>* CaptureWeapon::CapEntry(Character* victim) {
    for (auto& entry : capTime)
        if (entry.first == victim) return &entry;
    return nullptr;
}

int CaptureWeapon::CapTime(Character* victim) const {
    for (const auto& [who, hits] : capTime)
        if (who == victim) return hits;
    return 0;
}

// The first hit only adds an entry with 1 and returns, and later ones compare after counting: with
// HitsBeforeCapture at 2, the third hit captures. Nothing here resets the count, so the next hit
// after a release captures again.
void CaptureWeapon::Execute(Character* victim) {
    if (!character || !victim) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayDeadSound(true, victim->audioSource.get());
    if (character->IsPlayer()) {
        Capture(victim);
        if (VibrationOn()) engine::Vibration::Vibrate(150);
        return;
    }
    auto* it = CapEntry(victim);
    if (!it) {
        capTime.emplace_back(victim, 1);
        if (victim->IsPlayer() && VibrationOn()) engine::Vibration::Vibrate(75);
        return;
    }
    ++it->second;
    if (it->second > HitsBeforeCapture)
        Capture(victim);
    else if (victim->IsPlayer() && VibrationOn())
        engine::Vibration::Vibrate(75);
}

void CaptureWeapon::DestroyBreakableObjects() {
    for (const auto& ref : fieldOfView.BreakableObjectsInView()) {
        if (engine::GameObject* prop = ref.get()) BreakProp(prop, true);
    }
}

// Places the victim first and parents it to the eye afterwards, so it follows the view from that
// pose. The order of the position steps matters, as the later ones adjust or replace the earlier.
void CaptureWeapon::Capture(Character* victim) {
    if (!character || !victim) return;
    engine::Transform* c = EyeOf(character);
    engine::Transform* held = victim->transform();
    victim->CanMove = false;
    // 1.66 ahead of the eye and 2.25 below it, turned to face the wielder.
    held->SetPositionAndRotation(c->position() + c->forward() * 1.66f - c->up() * 2.25f,
                                 engine::math::LookRotation(-c->forward()));
    if (engine::Animator* animator = character->CharacterAnimator()) animator->SetInteger("Skill", 2);
    if (engine::Animator* animator = victim->CharacterAnimator()) animator->SetTrigger("Catch");
    held->SetParent(c, true);
    if (character->IsPlayer()) {
        PerspectiveCamera* victimEye = victim->perspectiveCamera.get();
        if (!victimEye) victimEye = victim->GetComponentInChildren<PerspectiveCamera>(true);
        if (victimEye) victimEye->SetFPSLayer(true);
        // For a player wielder this adds up to 2.06 ahead and 2.75 below.
        held->setPosition(held->position() - c->up() * 0.5f + c->forward() * 0.4f);
    }
    state->isCaptured = true;
    state->victim = victim;
    // Catching a player loses the level. The wielder stops too, and the victim is moved to 0.5
    // ahead, replacing the offsets above.
    if (victim->IsPlayer()) {
        if (ILevel* level = ILevel::Instance()) level->EndGame(LevelResult::Lose);
        character->Victory();
        character->CanMove = false;
        held->setPosition(c->position() + c->forward() * 0.5f - c->up() * 2.75f);
    }
}

void CaptureWeapon::Uncapture() {
    Uncapture(*state, false);
}

// Both ways clear the flag and set the wielder's animation, even when nobody is held. References
// are read again here, since either character may be gone by now.
void CaptureWeapon::Uncapture(State& s, bool revive) {
    s.isCaptured = false;
    Character* wielder = s.wielder.get();
    if (wielder) {
        if (engine::Animator* animator = wielder->CharacterAnimator()) animator->SetInteger("Skill", 3);
    }
    // The crib takes a held baby over; a revive frees a held player where it is and lets the
    // wielder walk again.
    Character* victim = s.victim.get();
    if (!revive || !victim || !victim->IsPlayer()) return;
    victim->transform()->SetParent(nullptr, true);
    s.victim = nullptr;
    // A wielder that died meanwhile stays still.
    if (wielder && wielder->IsAlive()) wielder->CanMove = true;
}
