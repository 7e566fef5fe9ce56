/*
 * Checks how raw stat points turn into gameplay values, that an upgrade adds one point (armor goes
 * from 2 to 3), and that three accessors refuse a type outside the enumeration with the same
 * exception text.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/data/Stats.h"

namespace {

TEST(StatsTest, StatValuesUpgradesAndBadTypes) {
    Stats stats;
    stats.speed = 10;
    stats.hp = 7;
    stats.atkSpeed = 4;
    stats.damage = 5;
    stats.armor = 2;
    EXPECT_FLOAT_EQ(stats.GetValue(Stats::Type::Speed), 0.75f);
    EXPECT_FLOAT_EQ(stats.GetValue(Stats::Type::HP), 7);
    EXPECT_FLOAT_EQ(stats.GetValue(Stats::Type::AtkSpeed), 0.01f);
    EXPECT_FLOAT_EQ(stats.GetValue(Stats::Type::Damage), 0.3f);
    EXPECT_FLOAT_EQ(stats.GetValue(Stats::Type::Armor), 0.06f);
    stats.Upgrade(Stats::Type::Armor);
    EXPECT_EQ(stats.GetStat(Stats::Type::Armor), 3);
    auto bad = static_cast<Stats::Type>(5);
    // The unary plus turns each captureless lambda into a plain function pointer. Without it the
    // three closures would have different types and the braced list could not be deduced.
    for (auto call :
         {+[](Stats&s, Stats::Type t) { s.GetStat(t); }, +[](Stats&s, Stats::Type t) { s.GetValue(t); },
          +[](Stats&s, Stats::Type t) { s.Upgrade(t); }}) {
        try {
            call(stats, bad);
            ADD_FAILURE() << "no error for a bad type";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "type");
        }
    }
}

}  // namespace
