#pragma once
// A character's health pool. Damage lowers it and reports the death at 0; a heal waits 2 s
// after the last damage. The character turns the death report into a kill (or a death with
// no killer when the damage had no source).
#include "core/hub/BrokerEvent.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

class Health : public engine::Component {
  public:
    // A heal within this many seconds of the last damage is dropped.
    static constexpr float HealLockTime = 2;

    float MaxHealth = 10;
    // (amount lost, damage source)
    BrokerEvent<float, engine::GameObject*> OnDamaged;
    // (amount gained)
    BrokerEvent<float> OnHealed;
    // (killer object; null for damage with no source)
    BrokerEvent<engine::GameObject*> OnDie;

    float CurrentHealth() const { return currentHealth; }
    void SetCurrentHealth(float value) { currentHealth = value; }
    bool Invincible() const { return invincible; }
    void SetInvincible(bool value) { invincible = value; }
    // Game time of the last damage.
    float TakeDamageTime() const { return takeDamageTime; }

    void Start() override;
    void Reflect(engine::Reflector& r) override;

    // Lowers the health (never below 0 nor above the maximum) and reports the death at 0,
    // on every such call. Nothing while invincible.
    void TakeDamage(float damage, engine::GameObject* damageSource);
    // Raises the health unless damage came less than 2 s ago.
    void Heal(float healAmount);
    // Back to the maximum at once, whenever the last damage came: a character that comes
    // back alive never stands at 0.
    void HealFull();

    bool IsCritical() const { return currentHealth / MaxHealth < 1; }
    float GetRatio() const { return currentHealth / MaxHealth; }
    bool CanPickup() const { return currentHealth < MaxHealth; }

  private:
    float currentHealth = 10;
    bool invincible = false;
    float takeDamageTime = 0;
};
