#pragma once
// Everybody is allied with everybody, except Daddy and Baby (in either order).
#include "core/rules/RulesManager.h"

class RulesDaddyBaby : public RulesManager {
  public:
    bool IsAlly(const ICharacter* a, const ICharacter* b) const override;
};
