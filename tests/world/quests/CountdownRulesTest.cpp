// The countdown quests' numbers: clocks over the win counters, colours, the booster and revive
// clocks, the quick-win rule and the texts.
#include <gtest/gtest.h>

#include "world/CountdownRules.h"

namespace {

using namespace CountdownRules;

// Feeds tables of plain numbers to the CountdownRules functions and compares the results, with no
// scene or match behind them. The rows sit on and around the limits, where a changed comparison or
// clamp would show.
TEST(CountdownRules, ClocksShrinkWithWinsDownToAMinute) {
    struct Row {
        int wins;
        float pc, kill;
    };
    // Each win takes 30 s off both clocks, with a floor of 60: four wins give 210 - 120 = 90 and
    // 180 - 120 = 60, and a fifth lowers only the first.
    for (Row row : {Row{0, 210, 180}, Row{1, 180, 150}, Row{4, 90, 60}, Row{5, 60, 60}, Row{7, 60, 60}}) {
        EXPECT_FLOAT_EQ(DestroyPCMaxTime(row.wins), row.pc) << row.wins;
        EXPECT_FLOAT_EQ(KillDuration(row.wins), row.kill) << row.wins;
    }
}

TEST(CountdownRules, ClockColourIsGreenThenBlendsThenRed) {
    EXPECT_EQ(ClockColor(40), engine::Color::Green());
    EXPECT_EQ(ClockColor(33.01f), engine::Color::Green());
    // 31.5 is halfway between 33 and 30, hence equal parts of red and green.
    const engine::Color mid = ClockColor(31.5f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-4);
    EXPECT_NEAR(mid.g, 0.5f, 1e-4);
    EXPECT_EQ(ClockColor(30), engine::Color::Red());
    EXPECT_EQ(ClockColor(-1), engine::Color::Red());
}

TEST(CountdownRules, BoosterAndReviveNeverPassTheFullClock) {
    struct Row {
        float left, full, boosted, revived;
    };
    // The booster adds 60 s, capped at the full clock: 50 + 60 is cut to 90, while -0.5 becomes
    // 59.5. In these rows a revive restores the full clock when more than half is left, as with 70
    // of 120, and otherwise gives 60 s, exactly half included.
    for (Row row : {Row{50, 90, 90, 90}, Row{40, 120, 100, 60}, Row{70, 120, 120, 120}, Row{60, 120, 120, 60},
                    Row{-0.5f, 120, 59.5f, 60}}) {
        EXPECT_FLOAT_EQ(Extended(row.left, row.full), row.boosted) << row.left << " of " << row.full;
        EXPECT_FLOAT_EQ(KillReviveTime(row.left, row.full), row.revived) << row.left << " of " << row.full;
    }
}

TEST(CountdownRules, QuickWinAsksForTheKillAllOnlyWithEnemiesInTheFirst40Seconds) {
    struct Row {
        float seconds;
        bool enemies, killAll;
    };
    // The limit itself is outside: 39.9 s still asks for the kill-all, 40 s does not.
    for (Row row : {Row{10, true, true}, Row{39.9f, true, true}, Row{40, true, false}, Row{70, true, false},
                    Row{10, false, false}, Row{70, false, false}})
        EXPECT_EQ(IsKillAllMode(row.seconds, row.enemies), row.killAll) << row.seconds << " " << row.enemies;
}

// Seconds are cut, not rounded, so 89.99 shows 01:29, and a clock below zero shows 00:00.
TEST(CountdownRules, Texts) {
    EXPECT_EQ(ClockText(90), "01:30");
    EXPECT_EQ(ClockText(89.99f), "01:29");
    EXPECT_EQ(ClockText(5.5f), "00:05");
    EXPECT_EQ(ClockText(-3), "00:00");
    EXPECT_EQ(ClockText(610), "10:10");
    EXPECT_EQ(KillMissionText(5, 120), "DEFEAT 5 ENEMIES IN 120 SECONDS");
    EXPECT_EQ(KillMissionText(0, 60), "DEFEAT 0 ENEMIES IN 60 SECONDS");
}

}  // namespace
