/*
 * Drives a pooled box that follows a character's view: Equip spawns it, Appear attaches it, two
 * methods switch between the normal and the stealth pose, and Despawn animates it away and returns
 * it to the pool. The field isInStealthMode makes the switches ignore repeated calls, and user
 * names the wearer until Despawn clears it. Each change first kills the tweens on the transform,
 * since an older move or scale would compete with the new one.
 */
#include "world/StealthBox.h"

#include "characters/Character.h"
#include "characters/PerspectiveCamera.h"
#include "core/hub/PrefabStorage.h"
#include "core/hub/SimplePool.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {
int SitKey() {
    static const int hash = engine::Animator::StringToHash("Sit");
    return hash;
}

// Falls back to the character's own transform when it has no perspective camera, so a living
// reference always yields something to follow.
engine::Transform* CameraOf(Character* character) {
    if (!character) return nullptr;
    if (PerspectiveCamera* eye = character->perspectiveCamera.get()) return eye->transform();
    return character->transform();
}
}  // namespace

void StealthBox::Awake() {
    if (!navMeshObstacle) navMeshObstacle = GetComponent<engine::NavMeshObstacle>();
}

StealthBox* StealthBox::Equip(::Character* character) {
    if (!character) return nullptr;
    // The template is shared by all calls and is looked up again only while it is empty.
    if (!prefab)
        if (PrefabStorage* storage = PrefabStorage::Instance()) prefab = storage->StealthBox.get();
    if (!prefab) {
        engine::Log::Warning("StealthBox: the prefab storage has no stealth box");
        return nullptr;
    }
    engine::Transform* at = character->transform();
    engine::GameObject* object = SimplePool::Spawn(prefab.get(), at->position(), at->rotation(), true);
    StealthBox* box = object ? object->GetComponent<StealthBox>() : nullptr;
    if (!box) {
        engine::Log::Warning("StealthBox: the stealth box template has no StealthBox");
        return nullptr;
    }
    // A box from the pool still carries the state of its last use, so Appear has to reset flag,
    // wearer, pose and obstacle.
    box->Appear(character);
    return box;
}

engine::Vec3 StealthBox::Raised(const engine::Vec3& position, float playerRaise) const {
    Character* character = user.get();
    // Only the player's box is lifted: with a raise of 0.5, (0, 1, 0) becomes (0, 1.5, 0) for the
    // player and stays as it is for others.
    return character && character->IsPlayer() ? position + engine::Vec3(0, playerRaise, 0) : position;
}

void StealthBox::StopTweens() {
    engine::tween::Kill(transform());
}

void StealthBox::SetSit(bool sit) {
    Character* character = user.get();
    if (engine::Animator* animator = character ? character->AliveAnimator() : nullptr)
        animator->SetBool(SitKey(), sit);
}

void StealthBox::Appear(::Character* character) {
    isInStealthMode = false;
    // Set before the tweens start, because Raised reads it to learn whether the wearer is the
    // player.
    user = character;
    engine::Transform* t = transform();
    t->SetParent(CameraOf(character), false);
    t->setLocalPosition(stealthPosition);
    // Starts at zero scale in the stealth position, so the box grows while it moves to its normal
    // place.
    t->setLocalScale(engine::Vec3(0));
    t->setLocalRotation(engine::math::kIdentity);
    StopTweens();
    if (navMeshObstacle) navMeshObstacle->setEnabled(false);
    engine::tween::LocalMove(t, Raised(normalPosition, PlayerAppearRaise), 0.3f)
        .SetEase(engine::tween::Ease::InCubic);
    engine::tween::Scale(t, scaleOnNormal, 0.5f).SetEase(engine::tween::Ease::OutQuart);
}

void StealthBox::EnterStealthMode() {
    // A repeated call would otherwise kill the running tweens and start them again from a
    // half-finished pose.
    if (isInStealthMode) return;
    isInStealthMode = true;
    StopTweens();
    engine::Transform* t = transform();
    engine::tween::LocalMove(t, Raised(stealthPosition, PlayerStealthRaise), 0.3f)
        .SetEase(engine::tween::Ease::InBack);
    engine::tween::Scale(t, scaleOnStealth, 0.3f).SetEase(engine::tween::Ease::OutQuad);
    SetSit(true);
    if (navMeshObstacle) navMeshObstacle->setEnabled(true);
}

void StealthBox::DisableStealthMode() {
    if (!isInStealthMode) return;
    isInStealthMode = false;
    StopTweens();
    engine::Transform* t = transform();
    engine::tween::LocalMove(t, Raised(normalPosition, PlayerNormalRaise), 0.3f)
        .SetEase(engine::tween::Ease::OutBack);
    engine::tween::Scale(t, scaleOnNormal, 0.3f).SetEase(engine::tween::Ease::OutQuad);
    SetSit(false);
    if (navMeshObstacle) navMeshObstacle->setEnabled(false);
}

void StealthBox::Despawn() {
    isInStealthMode = false;
    if (navMeshObstacle) navMeshObstacle->setEnabled(false);
    StopTweens();
    engine::Transform* t = transform();
    engine::tween::MoveY(t, normalPosition.y + 5, 0.5f).SetEase(engine::tween::Ease::InBack);
    // The box is still a child of the wearer's view and can be destroyed with it before the tween
    // ends, so the callback checks a reference instead of using this.
    engine::Ref<engine::GameObject> self(gameObject());
    // The shrink waits for the 0.5 second rise and then takes one second, so the box goes back to
    // the pool after 1.5 seconds.
    engine::tween::Scale(t, 0.f, 1.f).SetDelay(0.5f).SetEase(engine::tween::Ease::OutBack).OnComplete([self] {
        if (engine::GameObject* object = self.get()) SimplePool::Despawn(object);
    });
    // Stops LateUpdate from copying the view's rotation while the box leaves.
    user = nullptr;
}

void StealthBox::LateUpdate() {
    // Runs after the frame's ordinary updates and sets the world rotation, so the box matches the
    // view as it stands after them.
    if (engine::Transform* eye = CameraOf(user.get())) transform()->setRotation(eye->rotation());
}

void StealthBox::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("stealthPosition", stealthPosition);
    r.Field("normalPosition", normalPosition);
    r.Field("scaleOnStealth", scaleOnStealth);
    r.Field("scaleOnNormal", scaleOnNormal);
    r.Field("navMeshObstacle", navMeshObstacle);
}
