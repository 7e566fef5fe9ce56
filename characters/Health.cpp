/*
 * Keeps health between 0 and MaxHealth and reports changes by the amount that really took effect.
 * TakeDamage stamps a time that Heal checks, while HealFull ignores it.
 */
#include "characters/Health.h"

#include <algorithm>

#include "engine/time/Time.h"

void Health::Start() {
    currentHealth = MaxHealth;
}

void Health::TakeDamage(float damage, engine::GameObject* damageSource) {
    if (invincible) return;
    float before = currentHealth;
    currentHealth = std::clamp(currentHealth - damage, 0.f, MaxHealth);
    // At 3 health a hit of 5 reports 3, then the death.
    float lost = before - currentHealth;
    if (lost > 0) OnDamaged.Invoke(lost, damageSource);
    takeDamageTime = engine::Time::time();
    if (currentHealth <= 0) OnDie.Invoke(damageSource);
}

void Health::Heal(float healAmount) {
    if (engine::Time::time() - takeDamageTime < HealLockTime) return;
    float before = currentHealth;
    currentHealth = std::clamp(currentHealth + healAmount, 0.f, MaxHealth);
    // At 9 of 10 a heal of 4 reports 1; at full health nothing is raised.
    float gained = currentHealth - before;
    if (gained > 0) OnHealed.Invoke(gained);
}

void Health::HealFull() {
    float before = currentHealth;
    currentHealth = MaxHealth;
    float gained = currentHealth - before;
    if (gained > 0) OnHealed.Invoke(gained);
}

void Health::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("MaxHealth", MaxHealth);
    r.Field("Invincible", invincible);
}
