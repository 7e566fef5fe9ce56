#pragma once
// The invisibility bonus: the player becomes invisible, with a reduced detection range, for
// as long as the resources last; the button slides out after use.
#include <string_view>

#include "interface/match/Bonus.h"

class InvisibleBonusUI : public Bonus {
  public:
    void OnStart() override { Show(); }
    void OnEnd() override { Hide(); }
    void Apply() override;
    std::string_view GetId() const override { return "invisible"; }
};
