#pragma once
// Humans against non-humans: two characters are allies when both roles are human or both are not.
#include "core/rules/RulesManager.h"

class RulesDoom : public RulesManager {
  public:
    bool IsAlly(const ICharacter* a, const ICharacter* b) const override;
};
