#pragma once
// A character that counts hits instead of health: each lethal hit takes one of its 5 hits and
// splashes blood away from the attacker; the last one kills. A bar shows the hits left. Renew
// and Revive give all the hits back.
#include "characters/Character.h"

class CooldownSprite;

class PlayerWithHealth : public Character {
  public:
    int maxHealth = 5;
    engine::Ref<CooldownSprite> cooldownSprite;
    // A hit that did not kill.
    BrokerEvent<> OnGetHit;

    int HitsLeft() const { return hitsLeft; }

    void Revive() override;
    void Renew(bool isResetCollector) override;
    bool Die(Character* killer) override;
    void Reflect(engine::Reflector& r) override;

  private:
    void ResetHits();
    void ShowHits();

    int hitsLeft = 5;
};
