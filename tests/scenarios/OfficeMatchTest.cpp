// A real match on the first office level, on a stepped clock with a fresh data folder: the
// master scene loads Office1, the match starts with a human player, and ten bots of the chase
// set (melee monsters, sword and bat humans, a daddy) are spawned from the game's own pool onto
// the level's navigation mesh. Nothing is scripted but the player's position and its strikes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "characters/BloodController.h"
#include "characters/Character.h"
#include "characters/CharacterFSM.h"
#include "characters/ChaseBehaviour.h"
#include "characters/Health.h"
#include "characters/PatrolBehaviour.h"
#include "characters/SkinChanger.h"
#include "core/helpers/CrashSink.h"
#include "core/hub/PrefabStorage.h"
#include "core/hub/SimplePool.h"
#include "core/match/CharactersContainer.h"
#include "core/match/GameManager.h"
#include "core/match/IngameAction.h"
#include "core/match/LevelManager.h"
#include "engine/device/Registry.h"
#include "engine/device/TestAdNetwork.h"
#include "engine/device/TestAnalytics.h"
#include "engine/device/TestRemoteConfig.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "interface/UiController.h"
#include "tests/scenarios/OfficeMatchSupport.h"
#include "weapons/CaptureWeapon.h"
#include "weapons/CharacterWeaponManager.h"
#include "weapons/ConeFOVWeapon.h"
#include "world/CollectibleResource.h"
#include "world/Collector.h"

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

    // The objects under the prefab storage: every pooled effect, blood and pick-up.
    static int PooledObjects() {
        return static_cast<int>(PrefabStorage::Instance()->transform()->childCount());
    }
    // The pooled copies of a template under the storage that are active now.
    static std::vector<engine::GameObject*> ActiveCopies(const std::string& name) {
        std::vector<engine::GameObject*> out;
        engine::Transform* storage = PrefabStorage::Instance()->transform();
        for (int i = 0; i < storage->childCount(); ++i) {
            engine::GameObject* g = storage->GetChild(i)->gameObject();
            if (g->activeSelf() && g->name().rfind(name, 0) == 0) out.push_back(g);
        }
        return out;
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

TEST_F(OfficeMatchTest, AMonsterPlayersKillShowsBloodTheSlashAndAShoutAndTheEffectsGoBackToTheirPools) {
    // Office1 shown as level 3; the player as the NextBot sees through its lens.
    engine::PlayerPrefs::SetString("DataLevel", R"({"level":1,"levelType":2,"levelCountToBonus":5,)"
                                                R"("bonusStepInterstitialIndex":0,"bonusLevelIndex":0,)"
                                                R"("displayLevel":3,"isKeyCollected":false})");
    StartMatch(Role::NextBot, {Role::Human});
    ::UiController* ui = gm->UiController();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->NextBotLens);
    EXPECT_TRUE(ui->NextBotLens->activeSelf()) << "the lens is up for a NextBot player";
    ASSERT_NE(ui->lenMaterial, nullptr);
    EXPECT_FLOAT_EQ(ui->lenMaterial->GetFloat(ui->lenTranparencyID), 0.6f);

    auto* bite = dynamic_cast<ConeFOVWeapon*>(player->CharacterWeaponManager()->Weapon());
    ASSERT_NE(bite, nullptr);
    Character* victim = Bot(Role::Human);
    Place(player, {0, 0, kHallZ});
    Place(victim, {1.5f, 0, kHallZ}, -90);
    victim->CanMove = false;
    // Blood of the fights before the match was set up runs out first.
    ASSERT_TRUE(StepUntil([] { return ActiveCopies("Blood").empty() && ActiveCopies("Slash").empty(); }, 3));
    Place(player, {0, 0, kHallZ});
    Place(victim, {1.5f, 0, kHallZ}, -90);
    bite->OnAttackFrame();
    EXPECT_FALSE(victim->IsAlive());

    // The blood splashes and the slash plays where the victim's head was.
    std::vector<engine::GameObject*> blood = ActiveCopies("Blood");
    ASSERT_EQ(blood.size(), 1u);
    EXPECT_TRUE(blood[0]->GetComponent<BloodController>()->IsPlaying());
    std::vector<engine::GameObject*> slash = ActiveCopies("Slash");
    ASSERT_EQ(slash.size(), 1u);
    StepSeconds(0.1);
    EXPECT_GT(slash[0]->GetComponent<engine::ParticleSystem>()->particleCount(), 0);
    // The player's kill is shouted in green.
    ASSERT_TRUE(ui->Adlib);
    EXPECT_TRUE(ui->Adlib->gameObject()->activeSelf());
    EXPECT_FALSE(ui->Adlib->text().empty());

    // Both return to their pools (the blood after 1.4 s, the slash when its particles stop) and
    // the next kill reuses them instead of making new ones.
    StepSeconds(2);
    EXPECT_FALSE(blood[0]->activeSelf());
    EXPECT_FALSE(slash[0]->activeSelf());
    engine::GameObject* bloodTemplate = PrefabStorage::Instance()->BloodController.get();
    engine::GameObject* slashTemplate = PrefabStorage::Instance()->KillerSlash.get();
    const int bloodQueued = SimplePool::GetStackCount(bloodTemplate);
    const int slashQueued = SimplePool::GetStackCount(slashTemplate);
    EXPECT_GE(bloodQueued, 1);
    EXPECT_GE(slashQueued, 1);
    const int before = PooledObjects();
    Character* second = SpawnBot(Role::Human, {1.5f, 0, kHallZ});
    Place(player, {0, 0, kHallZ});
    Place(second, {1.5f, 0, kHallZ}, -90);
    bite->OnAttackFrame();
    EXPECT_FALSE(second->IsAlive());
    EXPECT_EQ(SimplePool::GetStackCount(bloodTemplate), bloodQueued - 1);
    EXPECT_EQ(SimplePool::GetStackCount(slashTemplate), slashQueued - 1);
    EXPECT_EQ(PooledObjects(), before);
}

TEST_F(OfficeMatchTest, FiveMinutesOfMeleeFightingLeaveNoMorePooledObjectsThanTheFirstTwoMinutes) {
    // The player walks round the hall and cannot be hurt; monsters keep striking at it and
    // at the melee humans, puffing smoke as they run.
    StartMatch(Role::Bat, {Role::Blue, Role::NextBot, Role::Opila, Role::Vorn, Role::Sword, Role::Bat});
    player->Health()->SetInvincible(true);
    const engine::Vec3 corners[] = {{-12, 0, kHallZ}, {12, 0, kHallZ}};
    int afterFirstMinutes = 0;
    // The pools fill while the fights build up (about two minutes), then hold steady.
    for (int second = 0; second < 300; ++second) {
        if (second % 10 == 0) Place(player, corners[(second / 10) % 2], (second / 10) % 2 ? -90.f : 90.f);
        if (second == 120) afterFirstMinutes = PooledObjects();
        StepSeconds(1);
        ASSERT_EQ(State(), GameState::IN_GAME);
    }
    EXPECT_GT(afterFirstMinutes, 0);
    EXPECT_LE(PooledObjects(), afterFirstMinutes + 1) << "pooled effects were left behind instead of reused";
}

TEST_F(OfficeMatchTest, AWinnerLosesWhatItCollectedEvenAnEndlessInvisibility) {
    StartMatch(Role::Human, {Role::Blue});
    const CollectibleResource endless(CollectibleType::Invisible, 1, std::numeric_limits<float>::infinity(),
                                      1);
    ASSERT_TRUE(Collector::Of(*player)->AddResource(endless));
    ASSERT_GT(player->Collector()->GetResource(CollectibleType::Invisible), 0);
    Level()->EndGame(LevelResult::Win);
    StepSeconds(1);
    EXPECT_EQ(State(), GameState::END_GAME);
    EXPECT_EQ(player->Collector()->GetResource(CollectibleType::Invisible), 0);
    EXPECT_TRUE(Collector::Of(*player)->GetProcessors(endless).empty());
}

TEST_F(OfficeMatchTest, TheCountdownStartsWithThePlayerStanding) {
    OpenOffice();
    Level()->isForcePlayerRole = true;
    Level()->playerRole = Role::Sword;
    gm->StartCurrentLevel();
    ASSERT_EQ(State(), GameState::SHOW_ROLE);
    player = Level()->Player();
    ASSERT_NE(player, nullptr);
    // Something set the player's controller going during the role display.
    engine::CharacterController* controller = player->CharacterController();
    ASSERT_NE(controller, nullptr);
    StepSeconds(1);
    controller->Move(engine::Vec3(0.05f, 0, 0));
    ASSERT_GT(glm::length(controller->velocity()), 0.f);
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::PRE_START_GAME; }, 2));
    EXPECT_EQ(controller->velocity(), engine::Vec3(0)) << "the countdown starts with the player standing";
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
    // Its chase ends right up against the player's capsule, which it may not enter.
    const engine::Vec3 daddyAt = daddy->transform()->position();
    const engine::Vec3 playerAt = player->transform()->position();
    const float contact = player->CharacterController()->radius() + daddy->CharacterController()->radius();
    bool walked = StepUntil(
        [&] {
            const engine::Vec3 at = daddy->transform()->position();
            return Flat(at, daddyAt) > 1.f ||
                   (Flat(at, daddyAt) > 0.5f && Flat(at, player->transform()->position()) < contact + 0.1f);
        },
        3);
    EXPECT_TRUE(walked) << "the daddy stays where it captured";
    if (!capture->IsCaptured()) {
        EXPECT_LT(Flat(player->transform()->position(), playerAt), 0.5f);
    }
    StepSeconds(4.5);
    EXPECT_NE(State(), GameState::REVIVE) << "the revive countdown ends";
}

}  // namespace
