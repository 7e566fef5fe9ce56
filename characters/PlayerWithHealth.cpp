/*
 * Turns each call to Die into the loss of one hit, and hands over to Character::Die once the
 * counter runs out. Renew and Revive refill the counter before the base class does its own reset.
 * Each change of the counter is followed by ShowHits, so the bar and hitsLeft stay in step.
 */
#include "characters/PlayerWithHealth.h"

#include "characters/BloodController.h"
#include "characters/CooldownSprite.h"
#include "core/hub/PrefabStorage.h"
#include "core/hub/SimplePool.h"
#include "engine/scene/Transform.h"

void PlayerWithHealth::ResetHits() {
    hitsLeft = maxHealth;
    ShowHits();
}

void PlayerWithHealth::ShowHits() {
    // Without the zero check the division below would have no valid result. The casts keep the
    // fraction: 3 hits of 5 give 0.6, where integer division would give 0.
    if (cooldownSprite && maxHealth > 0)
        cooldownSprite->SetValue(static_cast<float>(hitsLeft) / static_cast<float>(maxHealth));
}

void PlayerWithHealth::Revive() {
    ResetHits();
    Character::Revive();
}

void PlayerWithHealth::Renew(bool isResetCollector) {
    ResetHits();
    Character::Renew(isResetCollector);
}

bool PlayerWithHealth::Die(Character* killer) {
    // Tested before the decrement, so a character that cannot die loses no hit.
    if (!CanDie) return false;
    // From 5 hits, four calls leave 4, 3, 2 and 1 and return false; the fifth reaches 0 and falls
    // through to the real death.
    if (--hitsLeft > 0) {
        ShowHits();
        engine::GameObject* prefab =
            PrefabStorage::Template(&PrefabStorage::BloodController, "BloodController");
        engine::Vec3 at = transform()->position();
        engine::Vec3 away = killer ? at - killer->transform()->position() : transform()->forward();
        // Flattened so the splash turns about the vertical only, whatever the height difference to
        // the killer.
        away.y = 0;
        engine::Quat rotation =
            glm::dot(away, away) > 0 ? engine::math::LookRotation(away) : engine::math::kIdentity;
        engine::GameObject* effect = prefab ? SimplePool::Spawn(prefab, at, rotation) : nullptr;
        if (BloodController* blood = effect ? effect->GetComponent<BloodController>() : nullptr)
            blood->SplashBlood();
        OnGetHit.Invoke();
        return false;
    }
    // A further call at zero would have counted down to -1; this keeps the bar's value from going
    // negative.
    hitsLeft = 0;
    ShowHits();
    return Character::Die(killer);
}

void PlayerWithHealth::Reflect(engine::Reflector& r) {
    Character::Reflect(r);
    r.Field("maxHealth", maxHealth);
    r.Field("cooldownSprite", cooldownSprite);
}
