// The match HUD in the game's own scenes on a stepped clock: the role reveal, the player HUD
// from displayed level 3 on (never below), the clock counting down, red with a pulse on each
// shown second of its last five, held at 00:00; and the trackers' markers in play.
#include <gtest/gtest.h>

#include <string>

#include "characters/Character.h"
#include "characters/Health.h"
#include "engine/base/Errors.h"
#include "engine/tween/Tweens.h"
#include "interface/match/HudReadings.h"
#include "interface/match/PlayerHUD.h"
#include "interface/match/UILevelInfo.h"
#include "interface/match/UITracker.h"
#include "interface/match/UiShowRole.h"
#include "tests/core/match/RoadTestSupport.h"
#include "weapons/CharacterWeaponManager.h"
#include "weapons/RaycastWeapon.h"

namespace {

class HudTest : public roadtest::RoadTest {
  protected:
    void SetUp() override {
        RoadTest::SetUp();
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
        engine::SceneManager::LoadBuildList();
        engine::PlayerPrefs::SetInt("showGDPR", 1);
    }
    // A normal-track record at this displayed level, then the game up to its lobby.
    void StartAt(int displayLevel) {
        DataLevel record;
        record.level = 1;
        record.levelType = LevelType::NormalLevel;
        record.levelCountToBonus = 3;
        record.bonusStepInterstitialIndex = 0;
        record.displayLevel = displayLevel;
        engine::PlayerPrefs::SetString("DataLevel", engine::ToJsonText(record));
        engine::SceneManager::LoadScene(0);
        for (int i = 0; i < 1200; ++i) {
            Step();
            gm = GameManager::Instance();
            if (gm && gm->CurrentLevelManager() && State() == GameState::LOBBY && !gm->IsLevelLoading) break;
        }
        ASSERT_NE(gm, nullptr);
        ASSERT_EQ(State(), GameState::LOBBY);
        ASSERT_EQ(gm->DataLevel.displayLevel, displayLevel);
        ui = gm->UiController();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(ui->PlayerHUD.get(), nullptr);
        ASSERT_NE(ui->LevelInfoDisplay.get(), nullptr);
        ASSERT_NE(ui->UiShowRole.get(), nullptr);
    }
    engine::ui::Text* Clock() const { return ui->LevelInfoDisplay->timeTxt.get(); }
    bool HudShown() const {
        return ui->PlayerHUD->IsShow() && ui->PlayerHUD->gameObject()->activeInHierarchy();
    }
    // Steps until the clock reads below `seconds`.
    void RunClockBelow(float seconds) {
        for (int i = 0; i < 600 && Level()->GameTime() >= seconds; ++i)
            Step();
    }
};

TEST_F(HudTest, FromLevelThreeTheHudShowsAGunnersMagazineAndTheClockTurnsRedInItsLastFiveSeconds) {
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
    RunClockBelow(5.1f);
    EXPECT_EQ(Clock()->text(), "00:05");
    EXPECT_EQ(Clock()->color, engine::Color::White());
    EXPECT_EQ(engine::tween::ActiveCount(Clock()->transform()), 0);
    RunClockBelow(5.f);
    EXPECT_EQ(Clock()->text(), "00:04");
    EXPECT_EQ(Clock()->color, engine::Color::Red());
    EXPECT_EQ(engine::tween::ActiveCount(Clock()->transform()), 1) << "one pulse";
    StepSeconds(0.5);
    EXPECT_EQ(Clock()->text(), "00:04");
    EXPECT_EQ(Clock()->color, engine::Color::Red());
    EXPECT_EQ(engine::tween::ActiveCount(Clock()->transform()), 0) << "no pulse while the text stays";
    RunClockBelow(4.f);
    EXPECT_EQ(Clock()->text(), "00:03");
    EXPECT_EQ(engine::tween::ActiveCount(Clock()->transform()), 1) << "the next second pulses again";
    StepSeconds(5);
    EXPECT_EQ(Clock()->text(), "00:00") << "it stays at 00:00";
    EXPECT_EQ(Clock()->color, engine::Color::Red());
    EXPECT_EQ(State(), GameState::IN_GAME) << "the clock ends nothing by itself";

    // A revived clock above five seconds turns white again.
    Level()->SetGameTime(15.f);
    Step();
    EXPECT_EQ(Clock()->text(), "00:14");
    EXPECT_EQ(Clock()->color, engine::Color::White());

    Level()->EndGame(LevelResult::Lose);
    ASSERT_EQ(State(), GameState::END_GAME);
    EXPECT_FALSE(HudShown()) << "hidden when play ends";
}

class HudBelowLevelThreeTest : public HudTest, public ::testing::WithParamInterface<int> {};

TEST_P(HudBelowLevelThreeTest, TheHudNeverShowsButTheClockRuns) {
    StartAt(GetParam());
    gm->StartCurrentLevel();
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

INSTANTIATE_TEST_SUITE_P(DisplayedLevels, HudBelowLevelThreeTest, ::testing::Values(1, 2));

TEST_F(HudTest, TrackersPointANextBotPlayerAtLiveKillableHumansWithinFortyUnits) {
    StartAt(3);
    auto* uiTracker = engine::FindObjectOfType<UITracker>(true);
    ASSERT_NE(uiTracker, nullptr);
    gm->StartCurrentLevel();
    StepSeconds(2.1);
    ASSERT_EQ(State(), GameState::PRE_START_GAME);
    ASSERT_NE(uiTracker->trackerAction, nullptr) << "its action joins IN_GAME";
    Character* player = Level()->Player();
    ASSERT_NE(player, nullptr);
    player->SetRole(Role::NextBot);
    player->transform()->setPosition({0, 0, 0});
    // Bots placed around the player: what each one's marker must do.
    struct Bot {
        const char* name;
        Role role;
        engine::Vec3 position;
        bool killable;
        bool dead;
        bool shown;
    };
    const Bot bots[] = {{"near human", Role::Human, {10, 0, 0}, true, false, true},
                        {"far human", Role::Sword, {0, 0, 41}, true, false, false},
                        {"edge human", Role::M16, {0, 0, 40}, true, false, true},
                        {"near monster", Role::NextBot, {5, 0, 0}, true, false, false},
                        {"protected human", Role::Bat, {5, 0, 0}, false, false, false},
                        {"dead human", Role::Human, {3, 0, 0}, true, true, false}};
    std::vector<Character*> made;
    for (const Bot& b : bots) {
        auto* c = engine::GameObject::Create(b.name)->AddComponent<Character>();
        c->SetRole(b.role);
        c->transform()->setPosition(b.position);
        Level()->characters.emplace_back(c);
        made.push_back(c);
    }
    StepSeconds(2.1);
    ASSERT_EQ(State(), GameState::IN_GAME);
    for (size_t i = 0; i < made.size(); ++i) {
        if (!bots[i].killable) made[i]->CanDie = false;
        if (bots[i].dead) made[i]->Die(nullptr);
    }
    auto& action = *uiTracker->trackerAction;
    for (auto& marker : action.trackers)
        marker->updateCount = 0;  // play may have run a frame before the bots were set
    Step();
    ASSERT_EQ(action.activeTrackerCount, static_cast<int>(Level()->characters.size()));
    ASSERT_EQ(action.trackers.size(), Level()->characters.size());
    size_t first = Level()->characters.size() - made.size();
    for (size_t i = 0; i < made.size(); ++i) {
        Tracker* marker = action.trackers[first + i].get();
        EXPECT_EQ(marker->gameObject()->activeSelf(), bots[i].shown) << bots[i].name;
        EXPECT_EQ(marker->TrackingTarget.get(), made[i]->gameObject()) << bots[i].name;
        EXPECT_EQ(marker->targetName, bots[i].name);
        EXPECT_EQ(marker->CenterObject.get(), player->gameObject());
        EXPECT_EQ(marker->updateCount > 0, bots[i].shown) << bots[i].name << ": placed only while shown";
    }
    for (size_t i = 0; i < Level()->characters.size(); ++i) {
        if (Level()->characters[i].get() == player) {
            EXPECT_FALSE(action.trackers[i]->gameObject()->activeSelf()) << "the player's own is left alone";
        }
    }

    // A human player sees none.
    player->SetRole(Role::Human);
    Step();
    for (auto& marker : action.trackers)
        EXPECT_FALSE(marker->gameObject()->activeSelf());
    player->SetRole(Role::NextBot);
    Step();
    EXPECT_TRUE(action.trackers[first]->gameObject()->activeSelf());
    Level()->EndGame(LevelResult::Lose);
    for (auto& marker : action.trackers)
        EXPECT_FALSE(marker->gameObject()->activeSelf()) << "leaving play hides them";
}

class PlayerHudTest : public testsupport::WorldTest {
  protected:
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

TEST_F(PlayerHudTest, HealthBelowFullShowsTheOutlineUntilHealedAndTheNumberDropsTheFraction) {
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

TEST_F(PlayerHudTest, MagazineTextAndRoleChangesOfThePlayerOnly) {
    hud->UpdateGunLoad(7, 12);
    EXPECT_EQ(hud->gunLoadTxt->text(), "<size=56>7</size> / 12");
    EXPECT_NEAR(hud->gunLoadImg->fillAmount(), 7.f / 12.f, 1e-5);
    hud->UpdateGunLoad(0, 0);
    EXPECT_EQ(hud->gunLoadImg->fillAmount(), 0.f) << "no division by a capacity of 0";

    auto* player = engine::GameObject::Create("Player")->AddComponent<Character>();
    auto* other = engine::GameObject::Create("Bot")->AddComponent<Character>();
    hud->player = player;
    hud->gunMagazineSection->SetActive(true);
    hud->Character_OnRoleChanged(other, Role::Sword);
    EXPECT_TRUE(hud->gunMagazineSection->activeSelf()) << "another character's change is not the HUD's";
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

TEST_F(HudTest, TheLobbyOpensTheChestPopupWithMoreThanTwoKeysAndThePrizeClampedToTheLastRecord) {
    engine::PlayerPrefs::SetInt("KEY", 3);
    engine::PlayerPrefs::SetInt("CurrentRewardEndGame", 99);
    StartAt(1);
    PopupChestKey* chests = ui->PopupChestKey.get();
    ASSERT_NE(chests, nullptr);
    for (int i = 0; i < 180 && !chests->IsShow(); ++i)
        Step();
    ASSERT_TRUE(chests->IsShow());
    const auto& track = gm->PlayerDataManager()->DataRewardEndGame->Datas;
    ASSERT_FALSE(track.empty());
    EXPECT_EQ(chests->Prize().NumberCoinReplace, track.back().NumberCoinReplace);
    EXPECT_EQ(chests->Prize().Id, track.back().Id);
    // Closing throws the keys away and shows the lobby again.
    ui->UiMainLobby->Show(false, true);
    chests->btnClose->Press();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("KEY", -1), 0);
    EXPECT_TRUE(ui->UiMainLobby->IsShow());
}

TEST(ClockFormatTest, MinutesAndSecondsWithTheFractionDropped) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {{0, "00:00"},      {-3, "00:00"}, {4.9f, "00:04"},
                 {59.99f, "00:59"}, {60, "01:00"}, {754.2f, "12:34"}};
    for (const Case& c : cases)
        EXPECT_EQ(UILevelInfo::FormatClock(c.seconds), c.text) << c.seconds;
}

}  // namespace
