/*
 * Moves characters that step into one hole out of the hole connected to it. Update runs on the
 * entry hole and looks for living characters over its area, then calls Teleport on the connected
 * hole, so inside Teleport the object is the exit and the entry is known only by the position
 * passed in. One tween sequence plays the jump in, the hidden move and the jump out. The list
 * TeleportingObjects is shared by all holes and keeps a character from being taken twice while it
 * travels.
 */
#include "world/TeleportationHole.h"

#include <algorithm>

#include "characters/Character.h"
#include "core/helpers/CharacterAction.h"
#include "core/helpers/CharacterAnimatorHashedKey.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "core/sound/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

engine::Vec3 TeleportationHole::Centre() const {
    return holeCenter ? holeCenter->position() : transform()->position();
}

// Height is ignored: the tested point takes the y of the area's centre, so a character high above
// the hole counts as inside when its x and z do.
bool TeleportationHole::IsWithinRange(const engine::Vec3& position) const {
    engine::Collider* area = portalCollider.get();
    if (!area) return false;
    engine::Bounds bounds = area->bounds();
    return bounds.Contains(engine::Vec3(position.x, bounds.center.y, position.z));
}

bool TeleportationHole::IsTeleporting(const Character* character) {
    for (auto& ref : TeleportingObjects)
        if (ref.get() == character) return true;
    return false;
}

void TeleportationHole::Forget(const Character* character) {
    // Gone characters leave the set on the way.
    std::erase_if(TeleportingObjects,
                  [character](const engine::Ref<Character>& ref) { return !ref || ref.get() == character; });
}

void TeleportationHole::Update() {
    IGame* gm = IGame::Instance();
    if ((gm && gm->IsLoadingLevel()) || !connectedHole) return;
    ILevel* level = ILevel::Instance();
    if (!level) return;
    for (size_t i = 0; i < level->Characters().size(); ++i) {
        Character* c = level->Characters()[i].get();
        if (c && c->IsAlive() && IsWithinRange(c->transform()->position()))
            connectedHole->Teleport(c, Centre());
    }
}

void TeleportationHole::Teleport(Character* character, const engine::Vec3& from) {
    // Update asks again on every frame the character stays in the area, and the exit hole may ask
    // too; the list entry turns these calls away until the trip ends.
    if (!character || IsTeleporting(character)) return;
    // With null this only sweeps out the entries whose characters are gone.
    Forget(nullptr);
    TeleportingObjects.emplace_back(character);
    // Without a landing point the character comes out at the hole's centre. When the holes are
    // connected both ways, a landing point outside this hole's area keeps the character from being
    // sent straight back.
    const engine::Vec3 landing =
        positionAfterTeleportation ? positionAfterTeleportation->position() : Centre();
    // The character comes out as mortal as it went in, unless something else decided meanwhile.
    const bool couldDie = character->CanDie.Assigned();
    character->BeginReTransform();
    // Counted after BeginReTransform, so that only writes made during the trip show up as a
    // difference at the end.
    const unsigned writes = character->CanDie.Writes();
    // The controller stays off while the tweens set the position directly; OnComplete turns it on
    // again.
    if (engine::CharacterController* controller = character->CharacterController())
        controller->setEnabled(false);
    engine::Animator* animator = character->AliveAnimator();
    if (animator) {
        animator->SetTrigger(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Jump));
        animator->SetBool(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Jumping), true);
    }
    engine::Transform* body = character->transform();
    const bool player = character->IsPlayer();
    engine::Ref<Character> who(character);
    engine::Ref<TeleportationHole> self(this);
    const engine::Vec3 out = Centre();

    engine::tween::Sequence sequence = engine::tween::Sequence::Create();
    sequence.Append(engine::tween::Jump(body, from - engine::Vec3(0, DropDepth, 0), JumpHeight, 1, JumpTime));
    // Joined to the jump, so both play together. The player keeps its size throughout.
    if (!player)
        sequence.Join(engine::tween::Scale(body, 0.f, ShrinkTime).SetEase(engine::tween::Ease::InCubic));
    sequence.AppendCallback([who, self, out, landing] {
        Character* c = who.get();
        if (!c) return;
        if (TeleportationHole* hole = self.get(); hole && hole->audioSource)
            if (SoundManager* sound = SoundManager::Instance()) {
                sound->PlayFxSound(SoundManager::Other::TeleportIn, hole->audioSource.get());
                sound->PlayFxSound(SoundManager::Other::TeleportOut, hole->audioSource.get());
            }
        // The move under the exit: x and z come from its centre, y from the landing point, and the
        // second jump then leads to the landing point itself.
        c->transform()->setPosition(engine::Vec3(out.x, landing.y, out.z));
        if (engine::Animator* a = c->AliveAnimator())
            a->SetBool(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Jumping), false);
    });
    sequence.Append(engine::tween::Jump(body, landing, JumpHeight, 1, JumpTime));
    if (!player)
        sequence.Join(engine::tween::Scale(body, 1.f, GrowTime).SetEase(engine::tween::Ease::OutCubic));
    sequence.SetTarget(body);
    sequence.OnComplete([who, couldDie, writes] {
        Character* c = who.get();
        // Comes before the null check, so that a character destroyed on the way is also cleared
        // from the list.
        Forget(c);
        if (!c) return;
        if (engine::CharacterController* controller = c->CharacterController()) controller->setEnabled(true);
        // Both values are read before EndReTransform, whose own writes must not count. If the
        // character went in mortal and something set CanDie to false meanwhile, it stays false;
        // with no such write it returns to true.
        const bool written = c->CanDie.Writes() != writes;
        const bool latest = c->CanDie.Assigned();
        c->EndReTransform();
        c->CanDie = written ? latest : couldDie;
    });
    // A sequence killed before its end does not complete, so the entry is dropped here too;
    // otherwise the character could not teleport again.
    sequence.OnKill([who] { Forget(who.get()); });
}

void TeleportationHole::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("connectedHole", connectedHole);
    r.Field("positionAfterTeleportation", positionAfterTeleportation);
    r.Field("portalCollider", portalCollider);
    r.Field("holeCenter", holeCenter);
    r.Field("audioSource", audioSource);
}
