#pragma once
// The stealth bonus: the player gets one stealth resource; the button slides out after use.
#include <string_view>

#include "interface/match/Bonus.h"

class StealthUI : public Bonus {
  public:
    void OnStart() override { Show(); }
    void OnEnd() override { Hide(); }
    void Apply() override;
    std::string_view GetId() const override { return "stealth"; }
};
