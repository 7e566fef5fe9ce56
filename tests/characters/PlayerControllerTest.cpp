// The control canvas: hidden or shown in parts by level and role, and the crosshair's pulse.
#include <gtest/gtest.h>

#include "tests/characters/ControlsWorld.h"

namespace {

using controlstest::kHeight;
using controlstest::kWidth;
using controlstest::Near;
using engine::Input;
using engine::Vec2;

// Switches the control canvas on and off and checks which of its parts show, first by the
// displayed level and then by the player's role. Showing the canvas is what sets the parts, so
// each case hides it again at its end. The crosshair test follows one pulse of its scale through
// time and then stops a second one early.
class PlayerControllerTest : public controlstest::ControlsWorld {};

TEST_F(PlayerControllerTest, TheCanvasHidesItselfAndShowsItsPartsByLevelAndRole) {
    EXPECT_EQ(PlayerController::Instance.get(), controls);
    EXPECT_FALSE(controls->gameObject()->activeSelf()) << "hidden at its first frame";

    struct Case {
        int displayLevel;
        bool radar;
        bool hintAfter;  // the hint was showing before
    };
    for (const Case c : {Case{1, false, true}, Case{2, true, false}, Case{5, true, false}}) {
        SCOPED_TRACE(c.displayLevel);
        // The case is captured by value, since the provider stays installed after the loop
        // variable is gone.
        DisplayedLevel::SetProvider([c] { return c.displayLevel; });
        // Hint and button are put in known states while the canvas is hidden, so that showing it
        // has something to change.
        hint->SetActive(true);
        controls->InvisibleButton->gameObject()->SetActive(false);
        controls->gameObject()->SetActive(true);
        EXPECT_EQ(radar->activeSelf(), c.radar);
        EXPECT_EQ(hint->activeSelf(), c.hintAfter);
        EXPECT_TRUE(controls->InvisibleButton->gameObject()->activeSelf());
        EXPECT_FALSE(crosshair->gameObject()->activeSelf());
        // The crosshair comes back with a delay: still hidden at 0.7 s, showing at 0.8 s.
        StepSeconds(0.7);
        EXPECT_FALSE(crosshair->gameObject()->activeSelf());
        StepSeconds(0.1);
        EXPECT_TRUE(crosshair->gameObject()->activeSelf());
        controls->gameObject()->SetActive(false);
    }

    // The reload and magazine buttons follow the player's role only.
    auto* player = engine::GameObject::Create("Player")->AddComponent<Character>();
    // Set before the first SetRole, so that this change already counts as the player's.
    player->isPlayer = true;
    auto* bot = engine::GameObject::Create("Bot")->AddComponent<Character>();
    player->SetRole(Role::Sword);
    EXPECT_FALSE(controls->ReloadButton->gameObject()->activeSelf());
    EXPECT_FALSE(controls->BuffMagazineButton->gameObject()->activeSelf());
    // A bot taking a gun must not bring the buttons back; only the player's own change does.
    bot->SetRole(Role::M16);
    EXPECT_FALSE(controls->ReloadButton->gameObject()->activeSelf());
    player->SetRole(Role::M16);
    EXPECT_TRUE(controls->ReloadButton->gameObject()->activeSelf());
    EXPECT_TRUE(controls->BuffMagazineButton->gameObject()->activeSelf());

    // The jump hint zone's event shows the hint.
    hint->SetActive(false);
    broker->EmitShowTutJump();
    EXPECT_TRUE(hint->activeSelf());
}

TEST_F(PlayerControllerTest, TheCrosshairPulsesDownAndBack) {
    controls->gameObject()->SetActive(true);
    controls->RecoilCrosshair(1);
    StepSeconds(0.1);
    // The low point, 0.1 s in. At 0.15 s the scale is on its way up, and by 0.25 s it is back at
    // exactly 1.
    EXPECT_NEAR(crosshair->localScale().x, 0.85f, 0.02f);
    StepSeconds(0.05);
    EXPECT_GT(crosshair->localScale().x, 0.86f);
    EXPECT_LT(crosshair->localScale().x, 1.f);
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(crosshair->localScale().x, 1.f);
    // Killed half-way, it snaps back to full size.
    controls->RecoilCrosshair(1);
    // Stops during the way down, so the scale is below 1 when the tween is killed. No Step
    // follows, so the return to 1 has to come from Kill itself.
    StepSeconds(0.05);
    engine::tween::Kill(crosshair);
    EXPECT_FLOAT_EQ(crosshair->localScale().x, 1.f);
}

}  // namespace
