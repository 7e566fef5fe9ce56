/*
 * Turns the first fitting contact of a projectile into one explosion and deals out its effects.
 * The trigger filters contacts by launcher and layer, then Explode collects the colliders in reach
 * and hands each to the prop or the character handler. The exploded flag lets this run once, and
 * the two handled lists make a prop or character with several colliders count once. The projectile
 * is destroyed last, because the handlers still read its position and direction.
 */
#include "weapons/BulletCollisionHandler.h"

#include <algorithm>

#include "characters/Character.h"
#include "characters/RagdollController.h"
#include "core/hub/ILevel.h"
#include "core/hub/SimplePool.h"
#include "core/rules/RulesManager.h"
#include "core/sound/SoundManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "weapons/HitSteps.h"

namespace {

// A layer name that is not defined gives 0 and so adds nothing to a mask; shifting by a negative
// number would be undefined. Layer 3 gives 8.
int LayerBit(const char* name) {
    const int layer = engine::Layers::NameToLayer(name);
    return layer >= 0 ? 1 << layer : 0;
}

}  // namespace

void BulletCollisionHandler::Reflect(engine::Reflector& r) {
    r.Field("emitter", emitter);
    r.Field("m_collider", m_collider);
    r.Field("Damage", Damage);
    r.Field("hitFX", hitFX);
}

void BulletCollisionHandler::OnTriggerEnter(engine::Collider& other) {
    if (exploded) return;
    engine::GameObject* root = other.transform()->root()->gameObject();
    // Compares root objects, so a collider on any child of the launcher is ignored too. This
    // relies on emitter being a root itself.
    if (emitter && root == emitter.get()) return;
    const int bit = 1 << other.gameObject()->layer();
    const int explodeOn =
        LayerBit("BreakableObject") | LayerBit("Default") | LayerBit("Player") | LayerBit("Wall");
    if (bit & explodeOn) Explode();
}

void BulletCollisionHandler::Explode() {
    if (exploded) return;
    // Set before anything is handled, so a contact or call raised by the damage below returns at
    // once.
    exploded = true;
    handledCharacters.clear();
    handledProps.clear();
    const int breakableLayer = engine::Layers::NameToLayer("BreakableObject");
    const int playerLayer = engine::Layers::NameToLayer("Player");
    const int mask = LayerBit("BreakableObject") | LayerBit("Player");
    const engine::Vec3 at = transform()->position();
    hitColliders.fill(nullptr);
    const int found = engine::Physics::OverlapSphereNonAlloc(at, ExplosionRadius, hitColliders, mask);
    // Handling breaks props and kills characters: keep what was found by reference.
    std::array<engine::Ref<engine::Collider>, 8> hits;
    for (int i = 0; i < found; ++i)
        hits[static_cast<size_t>(i)] = hitColliders[static_cast<size_t>(i)];
    for (int i = 0; i < found; ++i) {
        engine::Collider* hit = hits[static_cast<size_t>(i)].get();
        // An earlier pass of this loop may have destroyed the object behind this collider.
        if (!hit) continue;
        const int layer = hit->gameObject()->layer();
        if (layer == breakableLayer) {
            HandleBreakableObject(hit->gameObject());
        } else if (layer == playerLayer) {
            HandleCharacterObject(hit->gameObject());
        }
    }
    // Comes on top of the effect that each newly broken prop spawns: two props give three effects,
    // all at the projectile's position.
    SpawnHitFX();
    engine::Object::Destroy(gameObject());
}

void BulletCollisionHandler::SpawnHitFX() const {
    if (!hitFX) return;
    engine::GameObject* fx = SimplePool::Spawn(hitFX.get(), transform()->position(), engine::math::kIdentity);
    if (auto* particles = fx ? fx->GetComponent<engine::ParticleSystem>() : nullptr) particles->Play();
}

void BulletCollisionHandler::HandleBreakableObject(engine::GameObject* breakableObject) {
    if (!breakableObject) return;
    for (const auto& done : handledProps)
        if (done.get() == breakableObject) return;
    handledProps.emplace_back(breakableObject);
    HitSteps::BreakProp(breakableObject, transform()->position());
    SpawnHitFX();
}

// Looks for the Character up the parents, so a hit on a limb counts for the whole body. The
// launcher, its allies and victims already handled drop out before any damage.
void BulletCollisionHandler::HandleCharacterObject(engine::GameObject* characterObject) {
    Character* victim = characterObject ? characterObject->GetComponentInParent<Character>() : nullptr;
    if (!victim) return;
    if (emitter && victim->gameObject() == emitter.get()) return;
    Character* attacker = emitter ? emitter->GetComponent<Character>() : nullptr;
    ILevel* level = ILevel::Instance();
    RulesManager* rules = level ? level->GetRulesManager() : nullptr;
    // If the launcher is gone or there are no rules, this check is skipped and the victim is
    // treated as a foe.
    if (attacker && rules && rules->IsAlly(attacker, victim)) return;
    for (const auto& done : handledCharacters)
        if (done.get() == victim) return;
    // Recorded before the checks below, so another collider of the same body is not tried again
    // even if this one did no damage.
    handledCharacters.emplace_back(victim);
    // Like every other weapon, the explosion leaves alone what cannot die.
    if (!victim->IsAlive() || !victim->CanDie) return;

    const float damage = victim->IsPlayer() ? HitSteps::ProjectileDamageOnPlayer(Damage) : Damage;
    // Damage may destroy the victim, so the reference is tested afterwards, before the raw pointer
    // is used again.
    engine::Ref<Character> target(victim);
    // A hit that is not accepted leaves no blood, sound or push.
    if (!HitSteps::Damage(attacker, victim, damage, PlayerWindow)) return;
    if (!target) return;

    // Also gives the push at the end: 3 along the flight and 1 up, about 3.16 in all for a level
    // flight.
    const engine::Vec3 forward = transform()->forward();
    HitSteps::Blood(transform()->position(), engine::math::LookRotation(-forward));
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayWeaponSound(victim->GetRole(), true, victim->audioSource.get());
    ::RagdollController* ragdoll = victim->RagdollController();
    // The first ragdoll body takes both the projectile and the push; without one, both are
    // skipped.
    engine::Rigidbody* body =
        ragdoll && !ragdoll->ragdollRigidbodies.empty() ? ragdoll->ragdollRigidbodies[0].get() : nullptr;
    if (body) transform()->SetParent(body->transform(), true);
    // The ragdoll and the push only for a victim that the hit left dead.
    if (HitSteps::RagdollWhenDead(victim) && body)
        body->AddForce(forward * 3.f + engine::math::kUp, engine::ForceMode::Impulse);
}
