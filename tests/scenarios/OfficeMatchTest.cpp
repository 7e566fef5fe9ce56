// A real match on the first office level, on a stepped clock with a fresh data folder: the
// master scene loads Office1, the match starts with a human player, and ten bots of the chase
// set (melee monsters, sword and bat humans, a daddy) are spawned from the game's own pool onto
// the level's navigation mesh. Nothing is scripted but the player's position and its strikes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "characters/CharacterFSM.h"
#include "characters/ChaseBehaviour.h"
#include "characters/Health.h"
#include "characters/PatrolBehaviour.h"
#include "characters/SkinChanger.h"
#include "core/helpers/CrashSink.h"
#include "core/match/CharactersContainer.h"
#include "core/match/GameManager.h"
#include "core/match/IngameAction.h"
#include "core/match/LevelManager.h"
#include "engine/device/Registry.h"
#include "engine/device/TestAdNetwork.h"
#include "engine/device/TestAnalytics.h"
#include "engine/device/TestRemoteConfig.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "tests/scenarios/OfficeMatchSupport.h"
#include "weapons/CaptureWeapon.h"
#include "weapons/CharacterWeaponManager.h"
#include "weapons/ConeFOVWeapon.h"

namespace {

// The ten roles of the match: melee monsters, the two melee humans and a daddy.
const std::vector<Role> kChaseSet = {Role::Blue,  Role::NextBot, Role::Alphabet, Role::Bambam, Role::Jumbo,
                                     Role::Opila, Role::Vorn,    Role::Sword,    Role::Bat,    Role::Daddy};

// The open hall below the top rooms runs the whole width of the floor at z = 10.
constexpr float kHallZ = 10;

class OfficeMatchTest : public coretest::OfficeMatchTestBase {
  protected:
    // Loads the master scene, steps until Office1 is in its lobby and plays it with `role`
    // up to IN_GAME; then spawns bots of `roles` along the hall, 4 m apart from x = -18.
    void StartMatch(Role role, const std::vector<Role>& roles = kChaseSet) {
        OpenOffice();
        if (HasFatalFailure()) return;
        Play(role);
        if (HasFatalFailure()) return;
        player = Level()->Player();
        ASSERT_NE(player, nullptr);
        ASSERT_EQ(player->GetRole(), role);
        // Past the player's protection at the match start, when no bot may take it as a target.
        StepSeconds(IngameAction::ProtectionTime + 0.1);
        ASSERT_TRUE(player->CanDie);
        // Only the bots of this match: the level's own characters leave it.
        auto& list = Level()->characters;
        for (auto& c : list)
            if (c && c.get() != player) c->gameObject()->SetActive(false);
        std::erase_if(list, [this](const engine::Ref<Character>& c) { return c.get() != player; });
        bots.clear();
        for (size_t i = 0; i < roles.size(); ++i)
            bots.push_back(SpawnBot(roles[i], {-18.f + 4.f * static_cast<float>(i), 0, kHallZ}));
        Step();
    }
    // A pooled bot of the role on the mesh point nearest `at`, placed as the level places its
    // player.
    Character* SpawnBot(Role role, const engine::Vec3& at) {
        Character* bot = gm->CharacterPool()->GetCharacter(role, false);
        EXPECT_NE(bot, nullptr);
        if (SkinChanger* skin = bot->skinChanger()) skin->ChangeWeapon(role);
        // The role first: its machine makes the bot's agent, which the placing then warps.
        bot->SetRole(role);
        Level()->SetUpCharacter(bot, at);
        Level()->characters.emplace_back(bot);
        return bot;
    }
    Character* Bot(Role role) const {
        for (Character* b : bots)
            if (b->GetRole() == role) return b;
        return nullptr;
    }
    // Moves a character onto the mesh at `at`, facing along +x turned by `yaw` degrees.
    void Place(Character* c, const engine::Vec3& at, float yaw = 90) {
        c->BeginReTransform();
        c->transform()->SetPositionAndRotation(at, engine::Quat(glm::radians(engine::Vec3(0, yaw, 0))));
        c->EndReTransform();
        engine::Physics::SyncTransforms();
    }
    // The bot chases the player.
    bool Chasing(Character* bot) const {
        auto* chase = dynamic_cast<ChaseBehaviour*>(bot->CharacterFSM()->ActiveMoveBehaviour());
        return chase && chase->Target() == player;
    }
    static float Flat(const engine::Vec3& a, const engine::Vec3& b) {
        return glm::length(engine::Vec3(a.x - b.x, 0, a.z - b.z));
    }

    Character* player = nullptr;
    std::vector<Character*> bots;
};

TEST_F(OfficeMatchTest, TenBotsOfTheChaseSetWalkTheOffice) {
    StartMatch(Role::Human);
    std::vector<engine::Vec3> start;
    std::vector<float> farthest(bots.size(), 0.f);
    for (Character* b : bots) {
        ASSERT_TRUE(b->IsAlive());
        start.push_back(b->transform()->position());
    }
    // Rests are at most 1 s and a patrol point lies 10 to 20 m off; the monsters and the melee
    // humans 4 m apart also hear each other and chase. In 8 s every bot walks off its start.
    for (int frame = 0; frame < 8 * 60; ++frame) {
        Step();
        for (size_t i = 0; i < bots.size(); ++i) {
            BaseBehaviour* active = bots[i]->CharacterFSM()->ActiveMoveBehaviour();
            EXPECT_TRUE(dynamic_cast<PatrolBehaviour*>(active) || dynamic_cast<ChaseBehaviour*>(active))
                << bots[i]->name();
            farthest[i] = std::max(farthest[i], Flat(bots[i]->transform()->position(), start[i]));
        }
    }
    for (size_t i = 0; i < bots.size(); ++i)
        EXPECT_GT(farthest[i], 2.f) << bots[i]->name();
    EXPECT_EQ(State(), GameState::IN_GAME);
}

TEST_F(OfficeMatchTest, APlayerInFrontWithinHearingIsChasedAndOneBehindBeyondCloseRangeIsNot) {
    struct Case {
        const char* name;
        float along;  // along the bot's facing, in hearing radii
        bool chased;
    };
    const Case cases[] = {
        {"in front at half the radius", 0.5f, true},   {"in front at 0.9 of the radius", 0.9f, true},
        {"behind at 0.6 of the radius", -0.6f, false}, {"behind at 0.3 of the radius", -0.3f, true},
        {"in front beyond the radius", 1.2f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        StartMatch(Role::Human, {Role::Blue});
        Character* bot = Bot(Role::Blue);
        ASSERT_NE(bot, nullptr);
        const float radius = bot->HearingRadius();
        ASSERT_GT(radius, 0);
        // The bot stands still, facing +x down the open hall, so only perception can turn it.
        const engine::Vec3 at(0, 0, kHallZ);
        Place(bot, at);
        bot->CanMove = false;
        Place(player, at + engine::Vec3(c.along * radius, 0, 0));
        Step();
        const bool chased = StepUntil([&] { return Chasing(bot); }, 1.0);
        EXPECT_EQ(chased, c.chased);
    }
}

// A bot monster's strike on the player is weak on the first levels (10 x 0.25 per hit, at most one
// hit a second), so a standing player lasts a good while but does die.
TEST_F(OfficeMatchTest, AMeleeMonsterReachingAStandingPlayerKillsItAndTheMatchIsLost) {
    StartMatch(Role::Human, {Role::Blue});
    Character* monster = Bot(Role::Blue);
    Place(monster, {-6, 0, kHallZ});
    Place(player, {2, 0, kHallZ}, -90);
    ASSERT_TRUE(StepUntil([&] { return !player->IsAlive(); }, 70))
        << "the player is still alive at " << player->Health()->CurrentHealth() << " hp, "
        << Flat(monster->transform()->position(), player->transform()->position()) << " m off, can kill "
        << static_cast<bool>(monster->CanKill) << ", chasing " << Chasing(monster);
    EXPECT_LT(Flat(monster->transform()->position(), player->transform()->position()), 3.f)
        << "it was killed by the monster that came to it";
    EXPECT_TRUE(monster->IsAlive());
    EXPECT_EQ(Level()->Result, LevelResult::Lose);
    StepSeconds(1);
    EXPECT_EQ(State(), GameState::END_GAME);
}

TEST_F(OfficeMatchTest, APlayersSwordKillsTheBotItsConeHolds) {
    StartMatch(Role::Sword, {Role::Blue, Role::NextBot});
    auto* sword = dynamic_cast<ConeFOVWeapon*>(player->CharacterWeaponManager()->Weapon());
    ASSERT_NE(sword, nullptr);
    Character* inCone = Bot(Role::Blue);
    Character* behind = Bot(Role::NextBot);
    // The player faces +x; one monster stands 2 m ahead, the other 4 m behind.
    Place(player, {0, 0, kHallZ});
    Place(inCone, {2, 0, kHallZ}, -90);
    Place(behind, {-4, 0, kHallZ}, -90);
    inCone->CanMove = false;
    behind->CanMove = false;
    Step();
    const float behindHealth = behind->Health()->CurrentHealth();
    int strikes = 0;
    while (inCone->IsAlive() && strikes < 50) {
        Place(inCone, {2, 0, kHallZ}, -90);  // back into the cone after each knock-back
        Place(player, {0, 0, kHallZ});
        sword->OnAttackFrame();
        ++strikes;
        StepSeconds(0.5);
    }
    EXPECT_FALSE(inCone->IsAlive()) << "after " << strikes << " strikes";
    EXPECT_TRUE(behind->IsAlive());
    EXPECT_FLOAT_EQ(behind->Health()->CurrentHealth(), behindHealth);
    EXPECT_EQ(Level()->Result, LevelResult::NotDecided);
}

TEST_F(OfficeMatchTest, ADaddyCapturesTheHumanPlayerAndAfterARevivePlayerAndDaddyAreFree) {
    StartMatch(Role::Human, {Role::Daddy});
    Character* daddy = Bot(Role::Daddy);
    auto* capture = dynamic_cast<CaptureWeapon*>(daddy->CharacterWeaponManager()->Weapon());
    ASSERT_NE(capture, nullptr);
    Place(daddy, {-6, 0, kHallZ});
    Place(player, {2, 0, kHallZ}, -90);
    ASSERT_TRUE(StepUntil([&] { return capture->IsCaptured(); }, 20)) << "no capture";
    EXPECT_EQ(capture->Captured(), player);
    EXPECT_EQ(Level()->Result, LevelResult::Lose);
    EXPECT_FALSE(player->CanMove);
    EXPECT_FALSE(daddy->CanMove);
    StepSeconds(1);
    EXPECT_EQ(State(), GameState::END_GAME);

    const engine::Vec3 held = player->transform()->position();
    gm->Revive();
    // Free at once: unparented, standing at the level's revive point on the mesh near where
    // it was held, and both may move.
    EXPECT_FALSE(capture->IsCaptured());
    EXPECT_EQ(player->transform()->parent(), nullptr);
    EXPECT_LT(Flat(player->transform()->position(), Level()->PlayerDiePose), 1e-3f);
    EXPECT_LT(Flat(player->transform()->position(), held), 2.f);
    EXPECT_TRUE(player->CanMove);
    EXPECT_TRUE(daddy->CanMove);
    EXPECT_EQ(Level()->Result, LevelResult::NotDecided);
    // The daddy walks again (its chase or its patrol), and the player no longer rides with it.
    const engine::Vec3 daddyAt = daddy->transform()->position();
    const engine::Vec3 playerAt = player->transform()->position();
    bool walked = StepUntil([&] { return Flat(daddy->transform()->position(), daddyAt) > 1.f; }, 3);
    EXPECT_TRUE(walked) << "the daddy stays where it captured";
    if (!capture->IsCaptured()) {
        EXPECT_LT(Flat(player->transform()->position(), playerAt), 0.5f);
    }
    StepSeconds(4.5);
    EXPECT_NE(State(), GameState::REVIVE) << "the revive countdown ends";
}

}  // namespace
