// The bots' perception, transitions and behaviours, the view cone with the cone melee weapons
// and the capture weapon, on small scenes built in code: characters with a controller, a cone
// filter and role data, in a level manager's list, with walls and doors as boxes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/BotPerception.h"
#include "characters/BotTransitions.h"
#include "characters/Character.h"
#include "characters/CharacterFSM.h"
#include "characters/ChaseBehaviour.h"
#include "characters/GunAttackBehaviour.h"
#include "characters/Health.h"
#include "characters/PatrolBehaviour.h"
#include "core/hub/EventBroker.h"
#include "core/match/GameManager.h"
#include "core/match/LevelManager.h"
#include "core/rules/RulesManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "tests/support/RandomSources.h"
#include "weapons/CaptureWeapon.h"
#include "weapons/CharacterWeaponManager.h"
#include "weapons/ConeFOVWeapon.h"
#include "weapons/RaycastWeapon.h"
#include "weapons/WeaponData.h"

namespace {

// Everybody is everybody's ally except a character and itself.
class AllAllies : public RulesManager {
  public:
    bool IsAlly(const ICharacter* a, const ICharacter* b) const override { return a && b && a != b; }
};

// Takes the first result and keeps it, without the game manager's end of match.
class TestLevel : public LevelManager {
  public:
    void EndGame(LevelResult levelResult) override {
        if (Result == LevelResult::NotDecided) Result = levelResult;
    }
};

class BotsTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
        engine::Layers::Load();
        broker = engine::GameObject::Create("EventBroker")->AddComponent<EventBroker>();
        gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->setEnabled(false);  // no level is loaded: only its tables are read
        for (int i = 0; i < 25; ++i) {
            std::unique_ptr<RoleData> data;
            Role role = static_cast<Role>(i);
            if (role == Role::M16 || role == Role::Pistol)
                data = std::make_unique<GunData>();
            else if (role == Role::Evil || role == Role::Fiddle || role == Role::Fliin)
                data = std::make_unique<ZombieRangeData>();
            else
                data = std::make_unique<ConeFOVData>();
            data->hearingRadius = 10;
            data->speed = 3;
            data->turningSpeed = 180;
            roleData.push_back(std::move(data));
            gm->roleDatas.push_back(roleData.back().get());
        }
        auto* levelObject = engine::GameObject::Create("Level");
        levelObject->SetActive(false);
        level = levelObject->AddComponent<TestLevel>();
        rules = levelObject->AddComponent<RulesManager>();
        level->rulesController = rules;
        levelObject->SetActive(true);
    }

    // A character on the Player layer, tagged "Player", facing +z, with a controller of
    // radius 0.5 and a cone filter 1 m up.
    Character* Make(const std::string& name, Role role, const engine::Vec3& at, bool player = false) {
        auto* g = engine::GameObject::Create(name);
        g->setTag("Player");
        g->setLayer(6);
        auto* controller = g->AddComponent<engine::CharacterController>();
        controller->setRadius(0.5f);
        controller->setHeight(2);
        controller->setCenter(engine::Vec3(0, 1, 0));
        g->AddComponent<Health>();
        g->AddComponent<CharacterWeaponManager>();
        auto* c = g->AddComponent<Character>();
        auto* cone = engine::GameObject::Create(name + "Cone", g->transform());
        cone->transform()->setLocalPosition(engine::Vec3(0, 1, 0));
        c->fovMeshFilter = cone->AddComponent<engine::MeshFilter>();
        c->fovBlockLayer = engine::Layers::GetMask({"Player", "Wall", "Door", "Default"});
        g->transform()->setPosition(at);
        c->isPlayer = player;
        if (player) level->player = c;
        c->SetRole(role);
        c->CanMove = true;
        level->characters.emplace_back(c);
        return c;
    }
    engine::GameObject* Box(const std::string& layer, const engine::Vec3& at, const engine::Vec3& size) {
        auto* g = engine::GameObject::Create(layer);
        g->setLayer(engine::Layers::NameToLayer(layer));
        g->AddComponent<engine::BoxCollider>()->setSize(size);
        g->transform()->setPosition(at);
        return g;
    }
    template <class T>
    T* State(Character* c, size_t index) {
        return dynamic_cast<T*>(c->CharacterFSM()->MoveBehaviours()[index].get());
    }
    template <class T>
    T* FirstTransition(Character* c, size_t state) {
        return dynamic_cast<T*>(c->CharacterFSM()->MoveBehaviours()[state]->Transitions()[0].get());
    }
    // Steps until the frame counter sits on a transition's phase.
    void StepToPhase(int phase, int every) {
        while (engine::Time::frameCount() % every != phase)
            Step();
    }
    template <class W>
    W* WeaponOf(Character* c) {
        return dynamic_cast<W*>(c->CharacterWeaponManager()->Weapon());
    }

    EventBroker* broker = nullptr;
    GameManager* gm = nullptr;
    LevelManager* level = nullptr;
    RulesManager* rules = nullptr;
    std::vector<std::unique_ptr<RoleData>> roleData;
};

TEST_F(BotsTest, EachRoleGetsItsBehaviourSet) {
    struct Case {
        Role role;
        bool chase, gun, ranged;
        float rest;
        bool random;
    };
    const std::vector<Case> cases = {
        {Role::NextBot, true, false, false, 1, true},   {Role::Daddy, true, false, false, 1, true},
        {Role::M16, false, true, false, 1, false},      {Role::Evil, false, false, true, 0.8f, true},
        {Role::Sword, true, false, false, 0.2f, false}, {Role::Baby, true, false, false, 0.2f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Weapon::RoleName(c.role));
        Character* bot = Make("Bot", c.role, engine::Vec3(0));
        ASSERT_EQ(bot->CharacterFSM()->MoveBehaviours().size(), 2u);
        auto* patrol = State<PatrolBehaviour>(bot, 0);
        ASSERT_NE(patrol, nullptr);
        EXPECT_EQ(bot->CharacterFSM()->ActiveMoveBehaviour(), patrol);
        EXPECT_FLOAT_EQ(patrol->RestTime, c.rest);
        EXPECT_EQ(patrol->IsRandomRestTime, c.random);
        EXPECT_EQ(State<ChaseBehaviour>(bot, 1) != nullptr, c.chase);
        EXPECT_EQ(State<GunAttackBehaviour>(bot, 1) != nullptr, c.gun);
        EXPECT_EQ(FirstTransition<ZombieRangeAttackTransition>(bot, 0) != nullptr, c.ranged);
    }
    // A NextBot player on a level whose player role is another is driven as a bot; on a
    // NextBot level it keeps its single state.
    level->playerRole = Role::Human;
    Character* player = Make("Player", Role::NextBot, engine::Vec3(0), true);
    EXPECT_EQ(player->CharacterFSM()->MoveBehaviours().size(), 2u);
    level->playerRole = Role::NextBot;
    Character* other = Make("Player2", Role::Human, engine::Vec3(0), true);
    other->SetRole(Role::NextBot);
    EXPECT_EQ(other->CharacterFSM()->MoveBehaviours().size(), 1u);
}

TEST_F(BotsTest, HearingAndSightFindTheFirstEnemyInFrontOrClose) {
    // h = 10: behind beyond 4 m is unseen, behind within 4 m is found; a wall or a door in
    // between hides; ReduceDetectRange does not reach the collector's empty store (0).
    struct Case {
        const char* what;
        engine::Vec3 target;
        const char* wall;
        bool found;
    };
    const std::vector<Case> cases = {
        {"in front", {0, 0, 8}, nullptr, true},
        {"in front beyond hearing", {0, 0, 10.5f}, nullptr, false},
        {"behind far", {0, 0, -5}, nullptr, false},
        {"behind close", {0, 0, -3.5f}, nullptr, true},
        {"behind a wall", {0, 0, 8}, "Wall", false},
        {"behind a door", {0, 0, 8}, "Door", false},
    };
    Character* bot = Make("Bot", Role::NextBot, engine::Vec3(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Character* target = Make("Target", Role::Human, c.target, true);
        engine::GameObject* wall = c.wall ? Box(c.wall, {0, 1, 4}, {4, 4, 0.2f}) : nullptr;
        Step();
        EXPECT_EQ(BotPerception::FindTarget(bot, true) == target, c.found);
        level->characters.pop_back();
        engine::Object::DestroyImmediate(target->gameObject());
        if (wall) engine::Object::DestroyImmediate(wall);
    }
}

TEST_F(BotsTest, AChaseStartsOnAGatedFrameAndEndsAtOnceWhenItsTargetDies) {
    Character* bot = Make("Bot", Role::NextBot, engine::Vec3(0));
    Character* player = Make("Player", Role::Human, engine::Vec3(0, 0, 6), true);
    int targeted = 0;
    broker->OnPlayerBeingTargeted.AddListener(broker, [&] { ++targeted; });
    auto* toChase = FirstTransition<ChaseTransition>(bot, 0);
    ASSERT_NE(toChase, nullptr);
    StepToPhase((toChase->UpdateFrame() + 1) % 3, 3);
    EXPECT_FALSE(toChase->IsConditionFullfilled());
    StepToPhase(toChase->UpdateFrame(), 3);
    EXPECT_TRUE(toChase->IsConditionFullfilled());
    EXPECT_EQ(State<ChaseBehaviour>(bot, 1)->Target(), player);
    EXPECT_EQ(targeted, 1);

    auto* over = FirstTransition<ChaseOverTransition>(bot, 1);
    // A door between them does not hide a chased target; dead, it ends the chase on any frame.
    Box("Door", {0, 1, 3}, {4, 4, 0.2f});
    Step();
    EXPECT_FALSE(BotPerception::IsObstructedForChase(bot, player));
    player->Die(nullptr);
    EXPECT_TRUE(over->IsConditionFullfilled());
}

TEST_F(BotsTest, CombatReportsTurnChasersOnNearbyAttackersOnlyBetweenAllies) {
    Character* bot = Make("Bot", Role::NextBot, engine::Vec3(0));
    Character* ally = Make("Ally", Role::Blue, engine::Vec3(3, 0, 0));
    Character* attacker = Make("Attacker", Role::Sword, engine::Vec3(0, 0, -8));
    Character* farAttacker = Make("Far", Role::Sword, engine::Vec3(0, 0, -30));
    auto* toChase = FirstTransition<ChaseTransition>(bot, 0);
    // Default rules: nobody is an ally, so nothing reacts, not even to an attack on the bot.
    broker->EmitCombatEvent(attacker, bot);
    EXPECT_FALSE(toChase->IsTriggerByEvent());

    auto* allies = level->gameObject()->AddComponent<AllAllies>();
    level->rulesController = allies;
    // Allies all round: the attacker is an ally too, so still nothing.
    broker->EmitCombatEvent(attacker, ally);
    EXPECT_FALSE(toChase->IsTriggerByEvent());

    // Only the attacker is an enemy: within aiDetectToChaseRange (10) it is remembered.
    class AllButOne : public RulesManager {
      public:
        const ICharacter* outsider = nullptr;
        const ICharacter* outsider2 = nullptr;
        bool IsAlly(const ICharacter* a, const ICharacter* b) const override {
            return a && b && a != outsider && b != outsider && a != outsider2 && b != outsider2;
        }
    };
    auto* split = level->gameObject()->AddComponent<AllButOne>();
    split->outsider = attacker;
    split->outsider2 = farAttacker;
    level->rulesController = split;
    broker->EmitCombatEvent(farAttacker, ally);
    EXPECT_FALSE(toChase->IsTriggerByEvent());
    broker->EmitCombatEvent(attacker, ally);
    EXPECT_TRUE(toChase->IsTriggerByEvent());
    StepToPhase(toChase->UpdateFrame(), 3);
    EXPECT_TRUE(toChase->IsConditionFullfilled());
    EXPECT_EQ(State<ChaseBehaviour>(bot, 1)->Target(), attacker);
}

TEST_F(BotsTest, RangedMonstersReactToAttacksOnNextBotsButNeverTargetThemselves) {
    Character* ranged = Make("Ranged", Role::Evil, engine::Vec3(0));
    Character* nextBot = Make("NextBot", Role::NextBot, engine::Vec3(2, 0, 0));
    Character* human = Make("Human", Role::Human, engine::Vec3(4, 0, 0));
    auto* toAttack = FirstTransition<ZombieRangeAttackTransition>(ranged, 0);
    broker->EmitCombatEvent(ranged, nextBot);
    EXPECT_FALSE(toAttack->IsTriggerByEvent());
    broker->EmitCombatEvent(nextBot, human);
    EXPECT_FALSE(toAttack->IsTriggerByEvent());
    broker->EmitCombatEvent(human, nextBot);
    EXPECT_TRUE(toAttack->IsTriggerByEvent());
    EXPECT_TRUE(toAttack->IsConditionFullfilled());
}

TEST_F(BotsTest, ADroppedMachineStopsHearingFights) {
    Character* bot = Make("Bot", Role::NextBot, engine::Vec3(0));
    Character* ranged = Make("Ranged", Role::Fliin, engine::Vec3(5, 0, 0));
    Character* attacker = Make("Attacker", Role::Sword, engine::Vec3(0, 0, 2));
    // The chaser, the ranged monster and the Sword attacker's chase listen.
    EXPECT_EQ(broker->OnCombat.listenerCount(), 3);
    bot->SetRole(Role::M16);  // gunners do not listen
    ranged->SetRole(Role::Sword);
    EXPECT_EQ(broker->OnCombat.listenerCount(), 2);  // the new Sword chaser and the attacker
    broker->EmitCombatEvent(attacker, bot);          // nothing calls the dropped transitions
    engine::Object::DestroyImmediate(ranged->gameObject());
    level->characters.erase(level->characters.begin() + 1);
    EXPECT_EQ(broker->OnCombat.listenerCount(), 1);
    broker->EmitCombatEvent(attacker, bot);
}

TEST_F(BotsTest, AGunnerLeavesItsAttackWithAnEmptyMagazineOrOutOfRange) {
    Character* bot = Make("Gunner", Role::M16, engine::Vec3(0));
    Character* player = Make("Player", Role::Human, engine::Vec3(0, 0, 6), true);
    auto* attack = State<GunAttackBehaviour>(bot, 1);
    attack->SetTarget(player->transform());
    auto* over = FirstTransition<GunAttackOverTransition>(bot, 1);
    auto* gun = WeaponOf<RaycastWeapon>(bot);
    ASSERT_NE(gun, nullptr);
    gun->CurrentBulletCount = 3;
    Step();
    EXPECT_FALSE(over->IsConditionFullfilled());
    gun->CurrentBulletCount = 0;
    EXPECT_TRUE(over->IsConditionFullfilled());
    gun->CurrentBulletCount = 3;
    player->transform()->setPosition(engine::Vec3(0, 0, gun->GunData->range + 1));
    EXPECT_TRUE(over->IsConditionFullfilled());

    // Reaction times: [1, 1.45] on level 1, 1 from level 10 on.
    EXPECT_FLOAT_EQ(GunAttackBehaviour::MaxReactTime(1), 1.45f);
    EXPECT_FLOAT_EQ(GunAttackBehaviour::MaxReactTime(10), 1.f);
    EXPECT_FLOAT_EQ(GunAttackBehaviour::MaxReactTime(40), 1.f);
}

TEST_F(BotsTest, TheConeReachesAndFansAsItsShapeSays) {
    Character* player = Make("Player", Role::Sword, engine::Vec3(0), true);
    Character* bot = Make("Bot", Role::Bat, engine::Vec3(20, 0, 0));
    FieldOfView& cone = WeaponOf<ConeFOVWeapon>(player)->FieldOfView();
    EXPECT_FLOAT_EQ(cone.ViewDistance(), 8);
    EXPECT_FLOAT_EQ(WeaponOf<ConeFOVWeapon>(bot)->FieldOfView().ViewDistance(), 7);
    bot->ScaleRatio = 2;
    EXPECT_FLOAT_EQ(WeaponOf<ConeFOVWeapon>(bot)->FieldOfView().ViewDistance(), 14);
    EXPECT_FLOAT_EQ(cone.RayAngle(1), 127.5f);
    EXPECT_FLOAT_EQ(cone.RayAngle(50), 52.5f);
    EXPECT_NEAR(cone.RayAngle(2), 127.5f - 75.f / 49.f, 1e-4f);
    // Ray 1 leans left of forward (+z), the last right.
    EXPECT_LT(cone.RayDirection(1).x, 0);
    EXPECT_GT(cone.RayDirection(50).x, 0);

    struct Case {
        engine::Vec3 at;
        bool in;
    };
    for (const Case& c : std::vector<Case>{{{0, 0, 7}, true},
                                           {{0, 0, 9}, false},
                                           {{0, 0, -0.8f}, true},  // touching the wielder
                                           {{0, 0, -3}, false},
                                           {{6, 0, 2}, false},
                                           {{-6, 0, 2}, false},
                                           {{2, 0, 5}, true}}) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.z));
        EXPECT_EQ(cone.IsInRange(c.at, 0.5f), c.in);
    }
}

TEST_F(BotsTest, ASwordStrikeHitsWhatTheConeHoldsWithAStunAndAKnockBack) {
    Character* player = Make("Player", Role::Sword, engine::Vec3(0), true);
    Character* inCone = Make("InCone", Role::Bat, engine::Vec3(0, 0, 3));
    Character* behind = Make("Behind", Role::Bat, engine::Vec3(0, 0, -5));
    // A thin wall between: the rays miss, the strike still lands.
    Box("Wall", {0, 1, 1.5f}, {0.5f, 0.5f, 0.05f});
    inCone->Health()->MaxHealth = 1000;
    inCone->Health()->HealFull();
    behind->Health()->HealFull();
    Step();
    const float before = inCone->Health()->CurrentHealth();
    WeaponOf<ConeFOVWeapon>(player)->OnAttackFrame();
    EXPECT_LT(inCone->Health()->CurrentHealth(), before);
    EXPECT_FLOAT_EQ(behind->Health()->CurrentHealth(), behind->Health()->MaxHealth);
    StepSeconds(0.35);
    EXPECT_NEAR(inCone->transform()->position().z, 4.5f, 0.05f);
}

TEST_F(BotsTest, APlayerIsImmuneToBatsForAWindowAndAMonsterPlayerKillsInOneStrike) {
    Character* player = Make("Player", Role::Human, engine::Vec3(0, 0, 2), true);
    Character* bat = Make("Bat", Role::Bat, engine::Vec3(0));
    player->Health()->MaxHealth = 1000;
    player->Health()->HealFull();
    Step(60);
    auto* weapon = WeaponOf<BatWeapon>(bat);
    weapon->Execute(player);
    const float once = player->Health()->CurrentHealth();
    EXPECT_LT(once, 1000);
    StepSeconds(0.9);
    weapon->Execute(player);
    EXPECT_FLOAT_EQ(player->Health()->CurrentHealth(), once);
    StepSeconds(0.2);
    weapon->Execute(player);
    EXPECT_LT(player->Health()->CurrentHealth(), once);

    Character* monster = Make("Monster", Role::Blue, engine::Vec3(10, 0, 0), false);
    monster->Health()->MaxHealth = 1e6f;
    monster->Health()->HealFull();
    player->SetRole(Role::NextBot);
    WeaponOf<ZombieWeapon>(player)->Execute(monster);
    EXPECT_FALSE(monster->IsAlive());
}

TEST_F(BotsTest, ABotDaddyGrabsAPlayerOnTheThirdHitAndTheRevivedPlayerIsFree) {
    Character* player = Make("Player", Role::Human, engine::Vec3(0, 0, 2), true);
    Character* daddy = Make("Daddy", Role::Daddy, engine::Vec3(0));
    auto* capture = WeaponOf<CaptureWeapon>(daddy);
    ASSERT_NE(capture, nullptr);
    capture->Execute(player);
    capture->Execute(player);
    EXPECT_FALSE(capture->IsCaptured());
    EXPECT_EQ(level->Result, LevelResult::NotDecided);
    capture->Execute(player);
    EXPECT_TRUE(capture->IsCaptured());
    EXPECT_EQ(level->Result, LevelResult::Lose);
    EXPECT_EQ(player->transform()->parent()->gameObject()->transform()->root(), daddy->transform());
    EXPECT_FALSE(player->CanMove);
    EXPECT_FALSE(daddy->CanMove);
    EXPECT_FALSE(capture->CanKill(player));

    // A new role supersedes the weapon; its state still hears the revive.
    daddy->SetRole(Role::Daddy);
    const engine::Vec3 held = player->transform()->position();
    broker->EmitReviveLevel();
    EXPECT_EQ(player->transform()->parent(), nullptr);
    EXPECT_NEAR(glm::length(player->transform()->position() - held), 0, 1e-4f);
    EXPECT_TRUE(daddy->CanMove);
    EXPECT_FALSE(WeaponOf<CaptureWeapon>(daddy)->IsCaptured());
}

TEST_F(BotsTest, ABabyPutInTheCribLetsAPlayerDaddyGrabAgain) {
    Character* player = Make("Player", Role::Daddy, engine::Vec3(0), true);
    Character* first = Make("First", Role::Baby, engine::Vec3(0, 0, 3));
    Character* second = Make("Second", Role::Baby, engine::Vec3(0.5f, 0, 3));
    auto* capture = WeaponOf<CaptureWeapon>(player);
    capture->OnAttackFrame();
    EXPECT_EQ(capture->Captured(), first);  // the first in the list, the other untouched
    EXPECT_EQ(second->transform()->parent(), nullptr);
    broker->EmitPutBabyToCrib();
    EXPECT_FALSE(capture->IsCaptured());
    EXPECT_NE(first->transform()->parent(), nullptr);  // the crib takes it over
}

}  // namespace
