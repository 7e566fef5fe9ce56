// The weapon bonus in a real match: a melee or rifle role for a human, never offered to a
// NextBot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/interface/match/BonusMatchSupport.h"

namespace {

using engine::device::AdUnit;

class WeaponBonusUIMatchTest : public bonusmatch::BonusMatchTest {};

TEST_F(WeaponBonusUIMatchTest, TheWeaponBonusGivesAMeleeOrRifleRoleAndIsNeverOfferedToANextBot) {
    struct Case {
        Role role;
        bool offered;
    };
    for (const Case& c : {Case{Role::Pistol, true}, Case{Role::NextBot, false}}) {
        SCOPED_TRACE(static_cast<int>(c.role));
        TearDown();
        SetUp();
        Start(c.role);
        if (HasFatalFailure()) return;
        EXPECT_FLOAT_EQ(X(weapon), c.offered ? weapon->showX : weapon->hideX);
        if (!c.offered) continue;
        Tap(weapon);
        const Role now = player->GetRole();
        EXPECT_TRUE(now == Role::Bat || now == Role::Sword || now == Role::M16) << static_cast<int>(now);
        StepSeconds(0.35);
        EXPECT_FLOAT_EQ(X(weapon), weapon->hideX);
    }
}

}  // namespace
