/*
 * Switches a prop between whole and broken and back. Awake saves each piece's pose, OnEnable
 * restores it through Reset, and the Break calls end in BreakHere, which frees the pieces, pushes
 * them and throws the pick-ups. The collider's enabled flag is the only record of being broken, so
 * other code must not switch it for its own ends. The saved lists run parallel to rigidbodies, so
 * that list must keep its size and order after Awake.
 */
#include "world/BreakableObject.h"

#include <cmath>
#include <exception>

#include "core/helpers/VectorUlti.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "core/hub/Yielders.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "world/Collectible.h"
#include "world/CollectibleContainer.h"
#include "world/CollectibleParameter.h"

void BreakableObject::Awake() {
    if (!collider) collider = GetComponent<engine::BoxCollider>();
    if (!navMeshObstacle) navMeshObstacle = GetComponent<engine::NavMeshObstacle>();
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    positions.clear();
    localScales.clear();
    rotations.clear();
    layers.clear();
    for (auto& ref : rigidbodies) {
        engine::Rigidbody* piece = ref.get();
        engine::Transform* t = piece ? piece->transform() : nullptr;
        // An empty slot still gets a placeholder pose, so that index i means the same piece in all
        // the lists.
        positions.push_back(t ? t->localPosition() : engine::Vec3(0));
        rotations.push_back(t ? t->localRotation() : engine::math::kIdentity);
        localScales.push_back(t ? t->localScale() : engine::Vec3(1));
        layers.push_back(piece ? piece->gameObject()->layer() : 0);
    }
    saved = true;
}

void BreakableObject::OnEnable() {
    Reset();
}

void BreakableObject::Reset() {
    // Without saved poses there is nothing to restore, and the lists below would be indexed while
    // empty.
    if (!saved) return;
    if (collider) collider->setEnabled(true);
    if (navMeshObstacle) navMeshObstacle->setEnabled(true);
    for (size_t i = 0; i < rigidbodies.size(); ++i) {
        engine::Rigidbody* piece = rigidbodies[i].get();
        if (!piece) continue;
        engine::Transform* t = piece->transform();
        // A prop enabled again soon after breaking still has its shrink tween waiting or running;
        // left alive, it would shrink the restored piece.
        engine::tween::Kill(t);
        // Only a piece still moved by physics has motion to clear, and that happens before it
        // turns kinematic below.
        if (!piece->isKinematic()) {
            piece->setVelocity(engine::Vec3(0));
            piece->setAngularVelocity(engine::Vec3(0));
        }
        piece->setIsKinematic(true);
        t->setLocalPosition(positions[i]);
        t->setLocalRotation(rotations[i]);
        t->setLocalScale(localScales[i]);
        piece->gameObject()->setLayer(layers[i]);
    }
}

bool BreakableObject::IsBroken() const {
    // A prop without a collider never counts as broken, and BreakHere does nothing for it either.
    return collider && !collider->enabled();
}

engine::Vec3 BreakableObject::BreakPoint() const {
    return breakingPosition ? breakingPosition->position() : transform()->position();
}

void BreakableObject::Break(const engine::Vec3& impactPosition) {
    // The query point keeps the impact's x and z but lies at height -10, so for a prop above that
    // height the force starts at the bottom of its bounds. With bounds of x 0 to 2 and y 0 to 3, a
    // hit at x 5, y 1 asks for (5, -10) and gets (2, 0).
    if (breakingPosition && collider)
        breakingPosition->setPosition(
            collider->ClosestPointOnBounds(engine::Vec3(impactPosition.x, -10.f, impactPosition.z)));
    BreakHere();
}

void BreakableObject::Break() {
    BreakHere();
}

void BreakableObject::BreakHere() {
    if (!collider || !collider->enabled()) return;
    // This marks the prop as broken before anything else happens, so another hit, or a delayed
    // break that comes later, ends at the check above and throws no second set of pick-ups.
    collider->setEnabled(false);
    if (navMeshObstacle) navMeshObstacle->setEnabled(false);
    for (auto& ref : rigidbodies) {
        engine::Rigidbody* piece = ref.get();
        if (!piece) continue;
        piece->gameObject()->setLayer(DebrisLayer);
        // A kinematic body ignores forces, so this has to come before AddForce.
        piece->setIsKinematic(false);
        piece->setVelocity(engine::Vec3(0));
        AddForce(piece);
        ScaleToZero(piece);
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayFxSound(breakSound, audioSource.get());
    SpawnCollectibles();
}

void BreakableObject::AddForce(engine::Rigidbody* piece) {
    piece->AddExplosionForce(force, BreakPoint(), radius);
}

void BreakableObject::ScaleToZero(engine::Rigidbody* piece) {
    // The tween ends 4.5 seconds after the break (3 of delay, 1.5 of shrinking), and the piece may
    // be destroyed by then, hence a reference instead of the raw pointer.
    engine::Ref<engine::Rigidbody> body(piece);
    engine::tween::Scale(piece->transform(), 0.f, ShrinkTime)
        .SetDelay(ShrinkDelay)
        .SetEase(engine::tween::Ease::InOutQuart)
        .OnComplete([body] {
            if (engine::Rigidbody* b = body.get()) b->setIsKinematic(true);
        });
}

void BreakableObject::DelayedBreak(const engine::Vec3& impactPosition, float seconds) {
    StartCoroutine(DelayedBreakRoutine(impactPosition, seconds));
}

// The position is taken by value because the routine outlives the call; a reference to the
// caller's vector could dangle after the wait.
engine::Routine BreakableObject::DelayedBreakRoutine(engine::Vec3 impactPosition, float seconds) {
    co_await Yielders::Get(seconds);
    Break(impactPosition);
}

void BreakableObject::SpawnCollectibles() {
    const size_t n = collectibleParameters.size();
    if (n == 0) return;
    // Starting behind the prop.
    const int step = RingStep(n);
    const float back = VectorUlti::GetAngleFromVector(-transform()->forward());
    const engine::Vec3 from = transform()->position();
    for (size_t i = 0; i < n; ++i) {
        const engine::Vec3 direction =
            VectorUlti::GetVectorFromAngle(back + static_cast<float>(step * static_cast<int>(i)));
        engine::NavMeshHit hit;
        // A direction with no mesh in range loses its pick-up, and the others keep their places,
        // since the angle comes from i and not from the number thrown.
        if (!engine::NavMesh::SamplePosition(from + direction * ThrowDistance, hit, ThrowSnapDistance))
            continue;
        SpawnCollectible(collectibleParameters[i].get(), hit.position);
    }
}

// Rounding down keeps the ring within one turn and leaves the rest in the last gap: 7 pick-ups
// take six steps of 51, up to 306 degrees, so 54 remain between the last and the first. A count of
// zero gives 0 instead of a division by zero.
int BreakableObject::RingStep(size_t count) {
    // Whole degrees: 7 pick-ups go 51 degrees apart.
    return count ? static_cast<int>(std::floor(360.0 / static_cast<double>(count))) : 0;
}

void BreakableObject::SpawnCollectible(CollectibleParameter* parameter, const engine::Vec3& position) {
    IGame* gm = IGame::Instance();
    if (!parameter || !gm || gm->IsLoadingLevel()) return;
    // A key the level's data already marks as collected is not thrown again.
    if (parameter->IsKeyCollectible() && gm->CurrentDataLevel().isKeyCollected) return;
    CollectibleContainer* pool = gm->CollectiblePool();
    if (!pool) return;
    Collectible* c = nullptr;
    try {
        // A failure here is logged and costs this one pick-up; the loop in SpawnCollectibles goes
        // on with the next.
        c = pool->GetCollectible(parameter, true);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return;
    }
    if (!c) return;
    c->transform()->setPosition(transform()->position());
    engine::tween::Jump(c->transform(), position, 10, 1, 1).SetEase(engine::tween::Ease::InQuad);
    // Shows the model and turns the collider and both flags on, in case an earlier use left them
    // off. The pick-up is therefore collectable at once, even in flight.
    c->Respawn();
    if (ILevel* level = gm->ActiveLevel()) level->AddCollectible(c);
}

void BreakableObject::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("breakSound", breakSound);
    r.Field("breakingPosition", breakingPosition);
    r.Field("rigidbodies", rigidbodies);
    r.Field("force", force);
    r.Field("radius", radius);
    r.Field("collectibleParameters", collectibleParameters);
    r.Field("collider", collider);
    r.Field("navMeshObstacle", navMeshObstacle);
    r.Field("audioSource", audioSource);
}
