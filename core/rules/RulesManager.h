#pragma once
// The level's alliance rule: who is on whose side. Each level scene carries one rule
// component (this base or a rule set derived from it). The base makes nobody an ally, not
// even a character and itself. A missing character is nobody's ally under every rule.
#include "core/hub/ICharacter.h"
#include "engine/scene/Component.h"

class RulesManager : public engine::Component {
  public:
    // Prepares the rule at the start of a match.
    virtual void Init() {}
    virtual bool IsAlly(const ICharacter* a, const ICharacter* b) const;
};
