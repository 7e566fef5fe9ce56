/*
 * Follows the master scene's single bonus text through one match, checking that it is enabled in
 * play but not in the lobby, the role display or after the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "interface/match/BonusText.h"
#include "tests/interface/match/HudTestSupport.h"

namespace {

class BonusTextTest : public hudtest::HudTest {};

TEST_F(BonusTextTest, TheBonusTextShowsOnlyDuringPlay) {
    StartAt(3);
    std::vector<BonusText*> found = engine::FindObjectsOfType<BonusText>(true);
    ASSERT_EQ(found.size(), 1u) << "the master scene holds one";
    engine::ui::Text* text = found[0]->textUGUI.get();
    ASSERT_NE(text, nullptr);
    Step();
    EXPECT_FALSE(text->enabled()) << "lobby";
    gm->StartCurrentLevel();
    StepSeconds(1);
    EXPECT_FALSE(text->enabled()) << "role display";
    // 4.2 s after the start in all, past the role display; the state is asserted before the text
    // is judged.
    StepSeconds(3.2);
    ASSERT_EQ(State(), GameState::IN_GAME);
    EXPECT_TRUE(text->enabled());
    Level()->EndGame(LevelResult::Lose);
    Step();
    EXPECT_FALSE(text->enabled()) << "end of the match";
}

}  // namespace
