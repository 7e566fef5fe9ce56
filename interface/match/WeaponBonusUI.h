#pragma once
// The weapon bonus: the player takes a melee or rifle role (Bat, Sword or M16, drawn at
// random) with its weapon model. A NextBot player is never offered it: the button slides out
// instead of in, and the rule is asked again at each revive.
#include <string_view>
#include <vector>

#include "core/data/Role.h"
#include "interface/match/Bonus.h"

class WeaponBonusUI : public Bonus {
  public:
    std::vector<Role> randomRoles;  // filled on first use

    void OnStart() override;
    void OnEnd() override { Hide(); }
    void Apply() override;
    std::string_view GetId() const override { return "weapon"; }
};
