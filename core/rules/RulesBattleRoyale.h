#pragma once
// Every bot is allied with every bot; the player stands alone.
#include "core/rules/RulesManager.h"

class RulesBattleRoyale : public RulesManager {
  public:
    bool IsAlly(const ICharacter* a, const ICharacter* b) const override;
};
