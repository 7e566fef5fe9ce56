// The hole monsters of Office1 in real matches: the ambusher peeks, hides, jumps out, strikes
// and is killed by the player's own shots only once it has landed; the teaser taunts and
// sleeps by its rolls, and pays its gold and throws its pick-ups when shot during a taunt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "characters/Character.h"
#include "characters/Health.h"
#include "characters/SkinChanger.h"
#include "core/data/Profile.h"
#include "core/fsm/FSMState.h"
#include "core/helpers/VectorUlti.h"
#include "core/match/GameFSM.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Content.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "tests/weapons/match/WeaponMatchSupport.h"
#include "weapons/CharacterWeaponManager.h"
#include "weapons/WeaponPicker.h"
#include "weapons/WeaponPickerManager.h"
#include "world/Ambusher.h"
#include "world/Collectible.h"
#include "world/CollectibleParameter.h"
#include "world/Teaser.h"

namespace {

using AmbusherState = Ambusher::AmbusherAction::State;
using TeaserState = Teaser::TeaserAction::State;
using Common::FSM::FSMState;
using engine::Vec3;

class HoleMonsterMatchTest : public weaponmatch::WeaponMatchTest {
  protected:
    void OpenOffice1() {
        Record(1, 2);
        OpenLevel("Office1");
        if (HasFatalFailure()) return;
        auto ambushers = engine::FindObjectsOfType<Ambusher>(true);
        auto teasers = engine::FindObjectsOfType<Teaser>(true);
        ASSERT_EQ(ambushers.size(), 1u);
        ASSERT_EQ(teasers.size(), 1u);
        ambusher = ambushers[0];
        teaser = teasers[0];
        ASSERT_NE(ambusher->Character(), nullptr);
        ASSERT_NE(teaser->Character(), nullptr);
    }
    // The monster's character shows and is `role` from now on, as the set-up's draw would have
    // made it.
    static void Draw(Character* c, Role role) {
        if (SkinChanger* skin = c->skinChanger()) skin->ChangeWeapon(role);
        c->SetRole(role);
    }
    int AmbusherIs() const { return ambusher->CurrentState(); }
    bool AmbusherIn(AmbusherState s) const { return AmbusherIs() == static_cast<int>(s); }
    bool TeaserIn(TeaserState s) const { return teaser->CurrentState() == static_cast<int>(s); }
    // The player stands `distance` south of the monster's hole, facing it.
    void StandSouthOf(engine::Component* hole, float distance) {
        const Vec3 at = hole->transform()->position() + Vec3(0, 0, -distance);
        Place(player, at, 0);
    }
    float Now() const { return engine::Time::time(); }
    // The signed turn, degrees about +y, from the view's facing to `point`.
    static float ViewTurnTo(const Vec3& point) {
        engine::Transform* eye = engine::Camera::main()->transform();
        const Vec3 f = eye->forward(), to = point - eye->position();
        return std::remainder(glm::degrees(std::atan2(to.x, to.z) - std::atan2(f.x, f.z)), 360.f);
    }
    // Turns the view (and so the gun) onto `point` with a finger dragged across the right half
    // of the screen, to within a few tenths of a degree.
    void AimAt(const Vec3& point) {
        engine::Vec2 finger(900, 360);
        engine::Input::InjectTouchDown(2, finger);
        Step();
        float sign = 1;
        for (int i = 0; i < 240 && std::abs(ViewTurnTo(point)) > 0.3f; ++i) {
            const float before = std::abs(ViewTurnTo(point));
            // About 3.6 pixels a degree: a third of the way each frame.
            finger += engine::Vec2(sign * std::clamp(before * 1.2f, 0.1f, 60.f), 0);
            engine::Input::InjectTouchMove(2, finger);
            Step();
            if (std::abs(ViewTurnTo(point)) > before) sign = -sign;
        }
        engine::Input::InjectTouchUp(2, finger);
        Step();
    }
    // The height of the teaser's model (its character's scale object).
    float ModelHeight() const {
        Character* c = teaser->Character();
        return c->ScaleObject() ? c->ScaleObject()->transform()->position().y : c->transform()->position().y;
    }
    // Plays with a pistol, the teaser showing up at every roll, and shoots it in its next taunt.
    // Answers the pick-ups it threw.
    std::vector<Collectible*> ShootTheTeaser() {
        teaser->chanceToShowUp = 1;
        StartAlone(Role::Pistol);
        if (HasFatalFailure()) return {};
        // Room among the level's weapon pick-ups, once they are out, for the one it drops.
        WeaponPickerManager* weapons = Level()->WeaponPickerManager();
        EXPECT_TRUE(StepUntil(30, [&] { return !weapons->weaponPickers.empty(); }));
        weapons->weaponCount += 1;
        weapons->maxWeaponPerRole += 1;
        StandSouthOf(teaser, 4);
        AimAt(teaser->transform()->position());
        const size_t known = Level()->collectibles.size();
        goldBefore = gm->Profile->GetGold();
        EXPECT_TRUE(StepUntil(20, [&] { return !teaser->Character()->IsAlive(); }));
        std::vector<Collectible*> thrown;
        for (size_t i = known; i < Level()->collectibles.size(); ++i)
            thrown.push_back(Level()->collectibles[i].get());
        return thrown;
    }
    int goldBefore = 0;

    Ambusher* ambusher = nullptr;
    Teaser* teaser = nullptr;
};

TEST_F(HoleMonsterMatchTest, TheMonstersDriveCharactersOfTheLevelsSceneThatTheLevelsListAndWeaponsLeaveOut) {
    // The ambusher's character takes its role while the game already plays this level, so the
    // renewal just before it read this level's rules.
    std::vector<bool> setUpInThisLevel;
    auto owner = std::make_shared<int>(0);
    auto id = Character::OnRoleChanged.AddObjectListener(owner, [&](Character* c, Role) {
        for (Ambusher* a : engine::FindObjectsOfType<Ambusher>(true)) {
            if (a->Character() != c) continue;
            ILevel* level = IGame::Instance() ? IGame::Instance()->ActiveLevel() : nullptr;
            setUpInThisLevel.push_back(level && level->LevelComponent()->gameObject()->scene() ==
                                                    a->gameObject()->scene());
        }
    });
    OpenOffice1();
    Character::OnRoleChanged.RemoveListener(id);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(setUpInThisLevel, (std::vector<bool>{true}));

    for (Character* c : {ambusher->Character(), teaser->Character()}) {
        SCOPED_TRACE(c->name());
        EXPECT_EQ(c->gameObject()->scene(), ambusher->gameObject()->scene());
        EXPECT_FALSE(c->CanDie);
        EXPECT_FALSE(c->CanKill);
        const auto& list = Level()->characters;
        EXPECT_TRUE(std::none_of(list.begin(), list.end(), [c](auto& r) { return r.get() == c; }));
    }
    EXPECT_EQ(ambusher->Character()->transform()->parent(), ambusher->hidingSpot.get());
    EXPECT_EQ(teaser->Character()->transform()->parent(), teaser->hidingSpot.get());
    EXPECT_TRUE(ambusher->IsSetUp());
    FSMState* inGame = gm->MatchState(GameState::IN_GAME);
    ASSERT_NE(inGame, nullptr);
    const auto& actions = inGame->GetActions();
    EXPECT_EQ(std::count(actions.begin(), actions.end(), ambusher->ambusherAction.get()), 1);
    EXPECT_EQ(std::count(actions.begin(), actions.end(), teaser->teaserAction.get()), 1);
}

TEST_F(HoleMonsterMatchTest, TheAmbusherHidesFromSomeoneNearJumpsAtSomeoneCloserStrikesOnceAndDropsBack) {
    OpenOffice1();
    ASSERT_FALSE(HasFatalFailure());
    Draw(ambusher->Character(), Role::Green);
    StartAlone(Role::Pistol);
    ASSERT_FALSE(HasFatalFailure());
    Character* monster = ambusher->Character();
    Place(player, ambusher->transform()->position() + Vec3(0, 0, -30), 0);
    // With nobody near it peeks (it came out when play began), looks around and stays out.
    ASSERT_TRUE(StepUntil(12, [&] { return AmbusherIn(AmbusherState::Checking); }));
    StepSeconds(2);
    EXPECT_TRUE(AmbusherIn(AmbusherState::Checking));
    EXPECT_NEAR(monster->transform()->position().y, ambusher->checkPosition->position().y, 0.01f);
    EXPECT_FALSE(monster->CanDie);
    const float yaw = monster->transform()->eulerAngles().y;
    StepSeconds(1);
    const float turned = std::abs(std::remainder(monster->transform()->eulerAngles().y - yaw, 360.f));
    EXPECT_GT(turned, 0.f) << "it looks around";
    EXPECT_LE(turned, Ambusher::TurnSpeed * 1.02f) << "at most 30 degrees a second";

    // Someone within 10 units: it drops into its hole at once after a second of peeking.
    StandSouthOf(ambusher, 8);
    ASSERT_TRUE(StepUntil(0.1, [&] { return AmbusherIn(AmbusherState::Ambushing); }));
    StepSeconds(Ambusher::DropTime + 0.05);
    EXPECT_NEAR(monster->transform()->localPosition().y, 0, 0.01f) << "landed at the bottom";
    EXPECT_FALSE(monster->CanDie);
    // Alone again it peeks 5 s after it hid; someone near then sends it back, but not before a
    // second of peeking.
    Place(player, ambusher->transform()->position() + Vec3(0, 0, -30), 0);
    ASSERT_TRUE(StepUntil(6, [&] { return AmbusherIn(AmbusherState::Checking); }));
    const float peekFrom = Now();
    StandSouthOf(ambusher, 8);
    ASSERT_TRUE(StepUntil(3, [&] { return AmbusherIn(AmbusherState::Ambushing); }));
    EXPECT_GE(Now() - peekFrom, ambusher->checkMinTime - 0.02f);
    EXPECT_LT(Now() - peekFrom, ambusher->checkMinTime + 0.05f);
    StepSeconds(Ambusher::DropTime + 0.05);

    // Within 5 units it jumps out at the player and strikes once, 0.3 s after the jump starts.
    std::vector<float> hits;
    player->Health()->OnDamaged.AddListener(player, [&](float, engine::GameObject* source) {
        if (source == monster->gameObject()) hits.push_back(Now());
    });
    player->CanDie = false;  // it takes the hit and stays in the match
    StandSouthOf(ambusher, 1.2f);
    ASSERT_TRUE(StepUntil(0.1, [&] { return AmbusherIn(AmbusherState::Attacking); }));
    const float jumpFrom = Now();
    ASSERT_TRUE(StepUntil(3, [&] { return AmbusherIn(AmbusherState::Ambushing); }));
    EXPECT_NEAR(Now() - jumpFrom, ambusher->attackTime, 0.05f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_GE(hits[0] - jumpFrom, ambusher->attackDelayTime - 0.02f);
    EXPECT_LT(hits[0] - jumpFrom, ambusher->attackTime);
}

TEST_F(HoleMonsterMatchTest, APistolsShotsHurtTheAmbusherOnlyOnceItsJumpOutHasLandedAndKillIt) {
    OpenOffice1();
    ASSERT_FALSE(HasFatalFailure());
    Character* monster = ambusher->Character();
    Draw(monster, Role::Human);  // no weapon: its strikes do nothing and the player can stand
    StartAlone(Role::Pistol);
    ASSERT_FALSE(HasFatalFailure());
    struct Hit {
        int state;
        bool mayDie;
    };
    std::vector<Hit> hits;
    monster->Health()->OnDamaged.AddListener(monster, [&](float, engine::GameObject*) {
        hits.push_back({AmbusherIs(), static_cast<bool>(monster->CanDie)});
    });
    // Peeking, with the player 7 units off and shooting at it: it hides, and nothing hits it.
    ASSERT_TRUE(StepUntil(12, [&] { return AmbusherIn(AmbusherState::Checking); }));
    StandSouthOf(ambusher, 7);
    AimAt(ambusher->transform()->position());
    ASSERT_TRUE(StepUntil(3, [&] { return AmbusherIn(AmbusherState::Ambushing); }));
    // Closer, it jumps out again and again; the shots land only after each landing.
    StandSouthOf(ambusher, 3.5f);
    AimAt(ambusher->transform()->position());
    ASSERT_TRUE(StepUntil(2, [&] { return AmbusherIn(AmbusherState::Attacking); }));
    const float jumpFrom = Now();
    ASSERT_TRUE(StepUntil(1, [&] { return static_cast<bool>(monster->CanDie); }));
    EXPECT_NEAR(Now() - jumpFrom, Ambusher::JumpUpTime + Ambusher::JumpDownTime, 0.05f);
    ASSERT_TRUE(StepUntil(30, [&] { return !monster->IsAlive(); }));
    EXPECT_GT(hits.size(), 1u);
    for (const Hit& h : hits) {
        EXPECT_EQ(h.state, static_cast<int>(AmbusherState::Attacking));
        EXPECT_TRUE(h.mayDie);
    }
    const int deadIn = AmbusherIs();
    StepSeconds(3);
    EXPECT_EQ(AmbusherIs(), deadIn) << "a dead ambusher no longer updates its machine";
}

TEST_F(HoleMonsterMatchTest, LeavingPlayMidJumpHidesTheAmbusherAndARevivedMatchStartsItPeeking) {
    OpenOffice1();
    ASSERT_FALSE(HasFatalFailure());
    Draw(ambusher->Character(), Role::Human);
    StartAlone(Role::Pistol);
    ASSERT_FALSE(HasFatalFailure());
    StandSouthOf(ambusher, 8);
    ASSERT_TRUE(StepUntil(12, [&] { return AmbusherIn(AmbusherState::Ambushing); }));
    StepSeconds(0.5);
    StandSouthOf(ambusher, 3);
    ASSERT_TRUE(StepUntil(1, [&] { return AmbusherIn(AmbusherState::Attacking); }));
    StepSeconds(0.2);
    // The match ends (the player dies without a killer): it drops back into its hole.
    player->CanDie = true;
    ASSERT_TRUE(player->Die(nullptr));
    ASSERT_TRUE(StepUntil(2, [&] { return State() != GameState::IN_GAME; }));
    EXPECT_TRUE(AmbusherIn(AmbusherState::Ambushing));
    // After a revive, play starts it peeking again.
    gm->Revive();
    ASSERT_TRUE(StepUntil(10, [&] { return State() == GameState::IN_GAME; }));
    EXPECT_TRUE(AmbusherIn(AmbusherState::Checking));
}

// Drawn a role without a weapon, or a monster's, entering play runs its weapon's step safely.
TEST_F(HoleMonsterMatchTest, EveryDrawnRoleOfTheAmbusherEntersPlay) {
    for (Role role : {Role::Human, Role::Baby, Role::Green, Role::Sniper}) {
        SCOPED_TRACE(static_cast<int>(role));
        OpenOffice1();
        ASSERT_FALSE(HasFatalFailure());
        Draw(ambusher->Character(), role);
        Play(Role::Pistol);
        ASSERT_FALSE(HasFatalFailure());
        StepSeconds(1);
        EXPECT_TRUE(AmbusherIn(AmbusherState::Checking) || AmbusherIn(AmbusherState::Ambushing));
        gm->QuitLevel();
        ASSERT_TRUE(
            StepUntil(10, [&] { return Level() && !gm->IsLevelLoading && State() == GameState::LOBBY; }));
    }
}

TEST_F(HoleMonsterMatchTest, ALevelUnloadTakesTheActionsOffPlayAndLeavesNoMonsterCharacterBehind) {
    OpenOffice1();
    ASSERT_FALSE(HasFatalFailure());
    engine::Ref<Character> a(ambusher->Character()), t(teaser->Character());
    FSMState* inGame = gm->MatchState(GameState::IN_GAME);
    const size_t before = inGame->GetActions().size();
    ASSERT_GE(before, 2u);
    engine::Scene* level = ambusher->gameObject()->scene();
    engine::SceneManager::UnloadSceneAsync(level);
    StepSeconds(0.5);
    EXPECT_EQ(a.get(), nullptr);
    EXPECT_EQ(t.get(), nullptr);
    EXPECT_EQ(inGame->GetActions().size(), before - 2);
}

TEST_F(HoleMonsterMatchTest, ATeaserThatAlwaysShowsUpTauntsSleepsAndTauntsAgainAndNeverMayKill) {
    OpenOffice1();
    ASSERT_FALSE(HasFatalFailure());
    teaser->chanceToShowUp = 1;
    Character* monster = teaser->Character();
    Play(Role::Pistol);
    ASSERT_FALSE(HasFatalFailure());
    // Play(...) stepped past the first taunt; the teaser's clock restarts with the next one.
    ASSERT_TRUE(StepUntil(6, [&] { return TeaserIn(TeaserState::Sleeping); }));
    ASSERT_TRUE(StepUntil(3, [&] { return TeaserIn(TeaserState::Taunt); }));
    const float tauntFrom = Now();
    EXPECT_TRUE(monster->CanDie);
    bool everMayKill = false;
    ASSERT_TRUE(StepUntil(4, [&] {
        everMayKill = everMayKill || monster->CanKill;
        return TeaserIn(TeaserState::Sleeping);
    }));
    EXPECT_NEAR(Now() - tauntFrom, teaser->timeStayOnGround + 0.8f, 0.05f);
    EXPECT_FALSE(monster->CanDie);
    EXPECT_NEAR(ModelHeight(), teaser->hidingSpot->position().y, 0.01f) << "back in its hole";
    const float sleepFrom = Now();
    ASSERT_TRUE(StepUntil(3, [&] {
        everMayKill = everMayKill || monster->CanKill;
        return TeaserIn(TeaserState::Taunt);
    }));
    EXPECT_GT(Now() - sleepFrom, teaser->timeSleep);
    EXPECT_LT(Now() - sleepFrom, teaser->timeSleep + 0.05f);
    EXPECT_FALSE(everMayKill);
}

TEST_F(HoleMonsterMatchTest, ATeaserThatNeverShowsUpSleepsAndCannotDie) {
    OpenOffice1();
    ASSERT_FALSE(HasFatalFailure());
    teaser->chanceToShowUp = 0;
    Play(Role::Pistol);
    ASSERT_FALSE(HasFatalFailure());
    for (int i = 0; i < 30 * 60; ++i) {
        Step();
        ASSERT_TRUE(TeaserIn(TeaserState::Sleeping)) << i;
        ASSERT_FALSE(teaser->Character()->CanDie) << i;
    }
}

TEST_F(HoleMonsterMatchTest, AShotTeaserPaysItsGoldOnceAndThrowsItsPickUpsEvenlyAroundItToLandCollectable) {
    OpenOffice1();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(teaser->collectibleParameters.size(), 3u);
    // The model it shows is a rifle's: the weapon it drops gives the rifle, not its own role.
    Character* monster = teaser->Character();
    monster->skinChanger()->ChangeWeapon(Role::M16);
    monster->weaponModelRole = Role::M16;
    const std::vector<Collectible*> thrown = ShootTheTeaser();
    ASSERT_FALSE(HasFatalFailure());
    // The weapon it dropped, before anyone can take it.
    bool rifle = false;
    for (WeaponPicker* picker : engine::FindObjectsOfType<WeaponPicker>(false))
        if (glm::distance(picker->transform()->position(), monster->transform()->position()) < 4)
            rifle = rifle || picker->GetRole() == Role::M16;
    EXPECT_TRUE(rifle);
    // The player steps away from where the pick-ups land.
    Place(player, teaser->transform()->position() + Vec3(0, 0, -30), 0);
    EXPECT_EQ(gm->Profile->GetGold(), goldBefore + teaser->coinAmount);
    EXPECT_TRUE(teaser->coinFX->activeSelf());
    ASSERT_EQ(thrown.size(), 3u);
    for (Collectible* c : thrown) {
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->IsCollectable()) << "still in the air";
    }
    StepSeconds(0.5);
    for (Collectible* c : thrown)
        EXPECT_FALSE(c->IsCollectable()) << "still in the air";
    StepSeconds(0.55);
    const Vec3 from = teaser->transform()->position();
    std::vector<float> angles;
    for (Collectible* c : thrown) {
        EXPECT_TRUE(c->IsCollectable()) << "landed";
        const Vec3 d = c->transform()->position() - from;
        EXPECT_NEAR(glm::length(Vec3(d.x, 0, d.z)), Teaser::ThrowDistance, 0.5f);
        angles.push_back(VectorUlti::GetAngleFromVector(d));
    }
    // They lie at a, a + 120 and a + 240 degrees (a from their mean); the mesh moves a point
    // that falls by a table or a wall a little.
    float sx = 0, sz = 0;
    for (size_t i = 0; i < angles.size(); ++i) {
        const float a = glm::radians(angles[i] - 120.f * static_cast<float>(i));
        sx += std::cos(a);
        sz += std::sin(a);
    }
    const float a = glm::degrees(std::atan2(sz, sx));
    for (size_t i = 0; i < thrown.size(); ++i) {
        const Vec3 ideal =
            from + VectorUlti::GetVectorFromAngle(a + 120.f * static_cast<float>(i)) * Teaser::ThrowDistance;
        const Vec3 d = thrown[i]->transform()->position() - ideal;
        EXPECT_LT(glm::length(Vec3(d.x, 0, d.z)), 0.7f) << i;
    }
    EXPECT_EQ(thrown[2]->Parameters()->IsKeyCollectible(), true);
    StepSeconds(2);
    EXPECT_EQ(gm->Profile->GetGold(), goldBefore + teaser->coinAmount) << "paid once";
}

TEST_F(HoleMonsterMatchTest, AShotTeaserKeepsTheKeyOfALevelWhoseKeyIsTaken) {
    engine::PlayerPrefs::SetString("DataLevel", R"({"level":1,"levelType":2,"levelCountToBonus":5,)"
                                                R"("bonusStepInterstitialIndex":0,"bonusLevelIndex":0,)"
                                                R"("displayLevel":2,"isKeyCollected":true})");
    OpenLevel("Office1");
    ASSERT_FALSE(HasFatalFailure());
    teaser = engine::FindObjectsOfType<Teaser>(true).at(0);
    ambusher = engine::FindObjectsOfType<Ambusher>(true).at(0);
    const std::vector<Collectible*> thrown = ShootTheTeaser();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(thrown.size(), 2u);
    for (Collectible* c : thrown)
        EXPECT_FALSE(c->Parameters()->IsKeyCollectible());
}

}  // namespace
