/*
 * Checks the level curve that sets difficulty: a start value plus a fixed increase for each level
 * after the first, cut off at a maximum. The curve is tested on its own, then through getters that
 * take the level from DisplayedLevel, and last as loaded from a data asset.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/helpers/DisplayedLevel.h"
#include "core/rules/LevelDifficulty.h"
#include "engine/scene/Content.h"
#include "tests/support/WorldTest.h"

namespace {

// The fixture has the same name as the class under test. Inside the tests the plain name means the
// fixture, so the tested class is written with a leading ::.
class LevelDifficulty : public testsupport::WorldTest {};

TEST_F(LevelDifficulty, ValuesGrowLinearlyFromLevelOneUpToTheCap) {
    ::LevelDifficulty::LevelStats stats{10.f, 2.f, 15.f};
    struct Case {
        int level;
        float value;
    };
    // Level 3 gives 10 + 2 * 2 = 14. Level 4 would give 16 and is capped at 15. Levels below 1
    // count as level 1.
    for (Case c : {Case{-3, 10.f}, Case{0, 10.f}, Case{1, 10.f}, Case{2, 12.f}, Case{3, 14.f}, Case{4, 15.f},
                   Case{50, 15.f}})
        EXPECT_FLOAT_EQ(stats.GetValue(c.level), c.value) << "level " << c.level;

    // Falling curves have no floor.
    ::LevelDifficulty::LevelStats falling{5.f, -2.f, 100.f};
    // 5 - 2 * 9 = -13: the maximum bounds the curve only from above.
    EXPECT_FLOAT_EQ(falling.GetValue(10), -13.f);
    // A new asset is all 0.
    EXPECT_FLOAT_EQ(::LevelDifficulty::LevelStats{}.GetValue(7), 0.f);
}

TEST_F(LevelDifficulty, GettersReadTheDisplayedLevelEachTime) {
    ::LevelDifficulty difficulty;
    difficulty.weaponSpawnTime = {20.f, -1.f, 20.f};
    difficulty.aiSpeed = {0.f, 5.f, 30.f};
    int level = 1;
    DisplayedLevel::SetProvider([&level] { return level; });
    EXPECT_FLOAT_EQ(difficulty.WeaponSpawnTime(), 20.f);
    EXPECT_FLOAT_EQ(difficulty.AISpeed(), 0.f);
    level = 4;
    EXPECT_FLOAT_EQ(difficulty.WeaponSpawnTime(), 17.f);
    EXPECT_FLOAT_EQ(difficulty.AISpeed(), 15.f);
    // 5 * 11 = 55, capped at 30.
    level = 12;
    EXPECT_FLOAT_EQ(difficulty.AISpeed(), 30.f);
    // The provider refers to the local level, so it must be removed before the test returns.
    // Without one the displayed level is 1.
    DisplayedLevel::SetProvider(nullptr);
    EXPECT_EQ(DisplayedLevel::Get(), 1);
    EXPECT_FLOAT_EQ(difficulty.AISpeed(), 0.f);
}

TEST_F(LevelDifficulty, LoadsFromItsDataAsset) {
    engine::Content::SetRoot(std::string(BOTCHASE_TEST_DATA_DIR) + "/content");
    auto* asset = engine::Assets::Load<::LevelDifficulty>("Data/HumanDifficulty");
    ASSERT_NE(asset, nullptr);
    EXPECT_FLOAT_EQ(asset->weaponSpawnTime.value, 30.f);
    EXPECT_FLOAT_EQ(asset->weaponSpawnTime.increasingValue, -2.f);
    EXPECT_FLOAT_EQ(asset->weaponSpawnTime.maxValue, 30.f);
    EXPECT_FLOAT_EQ(asset->aiSpeed.GetValue(3), 10.f);
}

}  // namespace
