// The see-through bonus in a real match: 10 s of game time counted down on the button, the
// end of the match cancels it at once, and a vision the player paid for outlives it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/interface/match/BonusMatchSupport.h"

namespace {

using engine::device::AdUnit;

class EyeBonusMatchTest : public bonusmatch::BonusMatchTest {};

TEST_F(EyeBonusMatchTest, TheSeeThroughBonusLastsTenSecondsAndTheMatchEndCancelsIt) {
    Start(Role::Pistol);
    if (HasFatalFailure()) return;
    ASSERT_NE(eye->eyeAsset.get(), nullptr);
    ASSERT_NE(eye->defaultAsset.get(), nullptr);
    Tap(eye);
    EXPECT_EQ(engine::GraphicsSettings::renderPipeline(), eye->eyeAsset.get());
    EXPECT_EQ(eye->txtTime->text(), "10") << "the countdown shows 10 first";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("bonus_Eye"), 1);
    EXPECT_FALSE(eye->button->interactable()) << "it stays in view, not pressable";
    StepSeconds(9.8);
    EXPECT_TRUE(eye->isActive);
    StepSeconds(0.4);
    EXPECT_FALSE(eye->isActive) << "10 s of game time";
    EXPECT_EQ(engine::GraphicsSettings::renderPipeline(), eye->defaultAsset.get());
    EXPECT_TRUE(eye->button->interactable()) << "usable again";
    EXPECT_TRUE(BadgeShown(eye)) << "now with a video";

    network->SetReady(AdUnit::Rewarded, true);
    Tap(eye);
    ASSERT_EQ(network->shows.size(), 1u);
    network->FinishShow(true);
    Step();
    EXPECT_TRUE(eye->isActive);
    StepSeconds(4);
    Level()->EndGame(LevelResult::Lose);
    Step();
    EXPECT_FALSE(eye->isActive) << "the end of the match cancels it at once";
    EXPECT_EQ(engine::GraphicsSettings::renderPipeline(), eye->defaultAsset.get());
    StepSeconds(0.35);
    EXPECT_FLOAT_EQ(X(eye), eye->hideX);
}

// The vision booster holds the see-through view until the match ends; the eye bonus's own
// 10 s inside it end without switching off what the player paid for.
TEST_F(EyeBonusMatchTest, AnEyeBonusEndingInsideAPaidVisionLeavesTheVisionOn) {
    Start(Role::Pistol);
    if (HasFatalFailure()) return;
    Character* enemy = SpawnBot(Role::NextBot, {-2, 0, 0});
    ASSERT_NE(enemy, nullptr);
    auto* icon = enemy->gameObject()->GetComponentInChildren<MinimapIconManager>(true);
    ASSERT_NE(icon, nullptr);
    TouchButton* touch = PlayerController::Instance->VisionButton.get();
    ASSERT_NE(touch, nullptr);
    auto* vision = touch->GetComponent<VisionButton>();
    ASSERT_NE(vision, nullptr);
    network->SetReady(AdUnit::Rewarded, true);
    Tap(vision);
    network->FinishShow(true);
    Step();
    ASSERT_TRUE(vision->IsVisionActive);
    EXPECT_EQ(icon->sprite->color, engine::Color::Red()) << "the enemies show on the radar";

    Tap(eye);
    EXPECT_TRUE(eye->isActive);
    StepSeconds(10.5);
    EXPECT_FALSE(eye->isActive);
    EXPECT_EQ(engine::GraphicsSettings::renderPipeline(), vision->eyeAsset.get()) << "the paid vision stays";

    Level()->EndGame(LevelResult::Lose);
    Step();
    EXPECT_EQ(engine::GraphicsSettings::renderPipeline(), vision->defaultAsset.get()) << "the match's end";
    EXPECT_EQ(icon->sprite->color.a, 0) << "the red dots turn transparent";
}

}  // namespace
