// The player HUD in the game's own scenes on a stepped clock: the role reveal, the HUD from
// displayed level 3 on (never below), the clock counting down, red with a pulse on each shown
// second of its last five, held at 00:00; and the HUD made from its template.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "characters/CameraController.h"
#include "characters/Character.h"
#include "characters/Health.h"
#include "engine/base/Errors.h"
#include "engine/tween/Tweens.h"
#include "interface/match/BonusText.h"
#include "interface/match/HudReadings.h"
#include "interface/match/PlayerHUD.h"
#include "interface/match/UILevelInfo.h"
#include "interface/match/UiShowRole.h"
#include "tests/interface/match/HudTestSupport.h"
#include "weapons/CharacterWeaponManager.h"
#include "weapons/RaycastWeapon.h"

namespace {

// Plays whole matches on hand-stepped frames and reads the HUD back through its texts, colours,
// fills and active flags. The main test walks one match in order, from the reveal through the
// countdown and play to the end, so each stage relies on the state left by the one before. A
// parameterised fixture on the same helpers repeats the start of a match at the low levels. The
// last fixture needs no match: it calls the update methods of a single HUD instance directly, with
// values picked for their edge cases.
class PlayerHUDTest : public hudtest::HudTest {};

TEST_F(PlayerHUDTest, FromLevelThreeTheHudShowsAGunnersMagazineAndTheClockTurnsRedInItsLastFiveSeconds) {
    StartAt(3);
    EXPECT_FALSE(HudShown());
    gm->StartCurrentLevel();
    ASSERT_EQ(State(), GameState::SHOW_ROLE);
    Step();
    UiShowRole* reveal = ui->UiShowRole.get();
    ASSERT_TRUE(reveal->IsShow());
    EXPECT_EQ(reveal->txtRole->text(), UiShowRole::RoleNameUpper(Level()->playerRole));
    const engine::Color& expected =
        Level()->playerRole == Role::NextBot ? reveal->zombieColor : reveal->humanColor;
    EXPECT_EQ(reveal->imgBackground->color, expected);
    for (auto& object : reveal->listObjImposter)
        EXPECT_TRUE(object->activeSelf());

    // The player holds a pistol for this match.
    Character* player = Level()->Player();
    ASSERT_NE(player, nullptr);
    player->SetRole(Role::Pistol);
    // A role change keeps the current health; the match gives the new role's full health.
    ASSERT_NE(player->Health(), nullptr);
    player->Health()->HealFull();
    // 2.1 seconds must outlast the reveal, and the same wait further down must outlast the
    // countdown. The state checks after each wait are fatal, so a changed duration is reported
    // there and not as a puzzling HUD failure.
    StepSeconds(2.1);
    ASSERT_EQ(State(), GameState::PRE_START_GAME);
    EXPECT_FALSE(reveal->IsShow());
    EXPECT_TRUE(HudShown()) << "the countdown shows the HUD from level 3";
    PlayerHUD* hud = ui->PlayerHUD.get();
    ASSERT_TRUE(hud->gunMagazineSection->activeSelf());
    HudMagazine magazine = hudreadings::PlayerMagazine(player).value();
    EXPECT_GT(magazine.capacity, 0);
    EXPECT_EQ(hud->gunLoadTxt->text(), "<size=56>" + std::to_string(magazine.current) + "</size> / " +
                                           std::to_string(magazine.capacity));
    HudHealth health = hudreadings::PlayerHealth(player);
    EXPECT_EQ(hud->healthTxt->text(), std::to_string(static_cast<int>(health.current)));
    EXPECT_FALSE(hud->OutlineHealthBar->activeSelf()) << "an unhurt player shows no outline";
    EXPECT_EQ(Clock()->text(), UILevelInfo::FormatClock(Level()->GameTime()));

    StepSeconds(2.1);
    ASSERT_EQ(State(), GameState::IN_GAME);
    EXPECT_TRUE(HudShown());
    float start = Level()->GameTime();
    // A start above 10 leaves more than 8 seconds after the two stepped below, so the check for
    // white cannot fall into the red range.
    ASSERT_GT(start, 10.f);
    StepSeconds(2);
    EXPECT_EQ(Clock()->text(), UILevelInfo::FormatClock(start - 2.f)) << "the clock counts down";
    EXPECT_EQ(Clock()->color, engine::Color::White());

    // The magazine text follows the player's gun: two shots, then a reload refills it.
    auto* gun = dynamic_cast<RaycastWeapon*>(player->CharacterWeaponManager()->Weapon());
    ASSERT_NE(gun, nullptr);
    auto loadText = [&](int current) {
        return "<size=56>" + std::to_string(current) + "</size> / " + std::to_string(gun->MaxBulletCount);
    };
    const int full = gun->MaxBulletCount;
    // With at least 3 rounds, two shots leave one or more in the magazine, so the text checked
    // after them is that of a gun that has not run empty.
    ASSERT_GE(full, 3);
    gun->Fire();
    gun->Fire();
    Step();
    EXPECT_EQ(hud->gunLoadTxt->text(), loadText(full - 2));
    gun->ReloadMagazine(0);
    StepSeconds(1.2);
    EXPECT_EQ(hud->gunLoadTxt->text(), loadText(full));

    // The last seconds: white at 5, red from 4 with a pulse on each shown second only.
    Level()->SetGameTime(5.5f);
    // The shown second is the time with its fraction dropped: just under 5.1 still reads 00:05 and
    // is white, while just under 5 reads 00:04 and is red. Colour and text therefore change on the
    // same frame.
    RunClockBelow(5.1f);
    EXPECT_EQ(Clock()->text(), "00:05");
    EXPECT_EQ(Clock()->color, engine::Color::White());
    EXPECT_EQ(engine::tween::ActiveCount(Clock()->transform()), 0);
    RunClockBelow(5.f);
    EXPECT_EQ(Clock()->text(), "00:04");
    EXPECT_EQ(Clock()->color, engine::Color::Red());
    EXPECT_EQ(engine::tween::ActiveCount(Clock()->transform()), 1) << "one pulse";
    // Half a second after crossing 5 the time is still about 4.5, so the text has not changed. The
    // first pulse has ended by then, and a count of 0 proves that a frame with the same text
    // starts no new one.
    StepSeconds(0.5);
    EXPECT_EQ(Clock()->text(), "00:04");
    EXPECT_EQ(Clock()->color, engine::Color::Red());
    EXPECT_EQ(engine::tween::ActiveCount(Clock()->transform()), 0) << "no pulse while the text stays";
    RunClockBelow(4.f);
    EXPECT_EQ(Clock()->text(), "00:03");
    EXPECT_EQ(engine::tween::ActiveCount(Clock()->transform()), 1) << "the next second pulses again";
    // Five seconds from just under 4 runs about a second past zero, which shows that the text
    // stops at 00:00 instead of going negative.
    StepSeconds(5);
    EXPECT_EQ(Clock()->text(), "00:00") << "it stays at 00:00";
    EXPECT_EQ(Clock()->color, engine::Color::Red());
    EXPECT_EQ(State(), GameState::IN_GAME) << "the clock ends nothing by itself";

    // A revived clock above five seconds turns white again.
    Level()->SetGameTime(15.f);
    // One step takes a little off the 15 seconds, and the dropped fraction turns that into 00:14.
    Step();
    EXPECT_EQ(Clock()->text(), "00:14");
    EXPECT_EQ(Clock()->color, engine::Color::White());

    Level()->EndGame(LevelResult::Lose);
    ASSERT_EQ(State(), GameState::END_GAME);
    EXPECT_FALSE(HudShown()) << "hidden when play ends";
}

class PlayerHUDBelowLevelThreeTest : public PlayerHUDTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlayerHUDBelowLevelThreeTest, TheHudNeverShowsButTheClockRuns) {
    StartAt(GetParam());
    gm->StartCurrentLevel();
    // The fatal check stops at the first frame that shows the HUD and names it. The frames must
    // reach into play for the loop to cover the reveal and the countdown as well, which the state
    // check after it confirms.
    for (int i = 0; i < 300; ++i) {
        Step();
        ASSERT_FALSE(HudShown()) << "frame " << i << " in state " << static_cast<int>(State());
    }
    ASSERT_EQ(State(), GameState::IN_GAME);
    EXPECT_EQ(Clock()->text(), UILevelInfo::FormatClock(Level()->GameTime()));
    Level()->EndGame(LevelResult::Lose);
    StepSeconds(1);
    EXPECT_FALSE(HudShown());
}

// 1 and 2 are the displayed levels just below the threshold of 3. A TEST_P body runs only for the
// values listed here.
INSTANTIATE_TEST_SUITE_P(DisplayedLevels, PlayerHUDBelowLevelThreeTest, ::testing::Values(1, 2));

class PlayerHUDTemplateTest : public testsupport::WorldTest {
  protected:
    // The error count is reset right before the load, so the check at the end covers only loading
    // and instantiating the template. A fatal failure in here makes GoogleTest skip the test body,
    // so the tests can use hud without a null check.
    void SetUp() override {
        WorldTest::SetUp();
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
        engine::Errors::Reset();
        auto* source = engine::Resources::Load<engine::GameObject>("Hud/PlayerHUD");
        ASSERT_NE(source, nullptr);
        hud = engine::Instantiate(source)->GetComponent<PlayerHUD>();
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(engine::Errors::Count(), 0);
    }
    PlayerHUD* hud = nullptr;
};

TEST_F(PlayerHUDTemplateTest, HealthBelowFullShowsTheOutlineUntilHealedAndTheNumberDropsTheFraction) {
    // The rows run in order on one HUD, so the second full row also proves that the outline goes
    // away again after damage. 7.9 of 100 gives the text 7 but the fill 0.079: only the text loses
    // the fraction. With 0 of 0 the fill is 0 and no outline shows, because 0 is not below a
    // maximum of 0.
    struct Step {
        HudHealth health;
        const char* text;
        float fill;
        bool outline;
    } steps[] = {{{100, 100}, "100", 1.f, false},
                 {{7.9f, 100}, "7", 0.079f, true},
                 {{50, 100}, "50", 0.5f, true},
                 {{100, 100}, "100", 1.f, false},
                 {{0, 0}, "0", 0.f, false}};
    for (const Step& s : steps) {
        hud->UpdateHealth(s.health);
        EXPECT_EQ(hud->healthTxt->text(), s.text);
        EXPECT_NEAR(hud->healthImg->fillAmount(), s.fill, 1e-5);
        EXPECT_NEAR(hud->HealthBarBling->fillAmount(), s.fill, 1e-5);
        EXPECT_EQ(hud->OutlineHealthBar->activeSelf(), s.outline) << s.text;
        EXPECT_EQ(hud->HealthBarBling->gameObject()->activeSelf(), s.outline) << s.text;
        EXPECT_EQ(hud->IsHealthbarBling, s.outline) << s.text;
    }
}

TEST_F(PlayerHUDTemplateTest, MagazineTextAndRoleChangesOfThePlayerOnly) {
    hud->UpdateGunLoad(7, 12);
    EXPECT_EQ(hud->gunLoadTxt->text(), "<size=56>7</size> / 12");
    EXPECT_NEAR(hud->gunLoadImg->fillAmount(), 7.f / 12.f, 1e-5);
    hud->UpdateGunLoad(0, 0);
    EXPECT_EQ(hud->gunLoadImg->fillAmount(), 0.f) << "no division by a capacity of 0";

    auto* player = engine::GameObject::Create("Player")->AddComponent<Character>();
    auto* other = engine::GameObject::Create("Bot")->AddComponent<Character>();
    hud->player = player;
    // The section starts out active so that a wrongly handled Sword change of the other character
    // would be seen switching it off.
    hud->gunMagazineSection->SetActive(true);
    hud->Character_OnRoleChanged(other, Role::Sword);
    EXPECT_TRUE(hud->gunMagazineSection->activeSelf()) << "another character's change is not the HUD's";
    // The role is set before the handler is called, so the player already holds the new role when
    // the HUD reacts. The later change to SMG keeps the same order, and its text must match the
    // magazine read from the player.
    player->SetRole(Role::Sword);
    hud->Character_OnRoleChanged(player, Role::Sword);
    EXPECT_FALSE(hud->gunMagazineSection->activeSelf());
    player->SetRole(Role::SMG);
    hud->Character_OnRoleChanged(player, Role::SMG);
    EXPECT_TRUE(hud->gunMagazineSection->activeSelf());
    HudMagazine m = hudreadings::PlayerMagazine(player).value();
    EXPECT_EQ(hud->gunLoadTxt->text(),
              "<size=56>" + std::to_string(m.current) + "</size> / " + std::to_string(m.capacity));
    EXPECT_FALSE(hudreadings::PlayerMagazine(other).has_value()) << "a melee role holds no magazine";
}

}  // namespace
