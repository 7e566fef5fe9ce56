// The behaviour machine's frame, the attack-frame event, pets, the zone's blocker, the hit-
// counting player variant and the end-of-match burst of a body.
#include <gtest/gtest.h>

#include "characters/BloodController.h"
#include "characters/CharacterFSM.h"
#include "characters/PetController.h"
#include "characters/PlayerWithHealth.h"
#include "characters/RagdollController.h"
#include "characters/SkillAnimTrigger.h"
#include "characters/ZombieDisabler.h"
#include "core/hub/PrefabStorage.h"
#include "core/hub/SimplePool.h"
#include "core/match/EndgameAction.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/characters/CharacterWorld.h"

namespace {

using chartest::CharacterWorld;

class PartsTest : public CharacterWorld {
  protected:
    void TearDown() override {
        SimplePool::ClearPool();
        CharacterWorld::TearDown();
    }
};

// A state that records what happens to it.
class LoggedState : public CharacterBehaviour {
  public:
    LoggedState(const char* name, std::vector<std::string>* log)
        : CharacterBehaviour(nullptr), name(name), log(log) {}
    void Update() override { log->push_back(name + " update"); }
    void OnStart() override { log->push_back(name + " start"); }
    void OnExit() override { log->push_back(name + " exit"); }
    std::string name;
    std::vector<std::string>* log;
};

class LoggedTransition : public Transition {
  public:
    LoggedTransition(CharacterBehaviour* end, bool holds, const char* name, std::vector<std::string>* log)
        : Transition(static_cast<Character*>(nullptr), end), holds(holds), name(name), log(log) {}
    bool IsConditionFullfilled() override {
        log->push_back(name + " tested");
        return holds;
    }
    bool holds;
    std::string name;
    std::vector<std::string>* log;
};

TEST_F(PartsTest, TheFirstTransitionThatHoldsLeadsOnThroughExitAndStart) {
    std::vector<std::string> log;
    LoggedState a("A", &log);
    LoggedState b("B", &log);
    a.AddTransition(std::make_unique<LoggedTransition>(&b, false, "no", &log));
    a.AddTransition(std::make_unique<LoggedTransition>(&b, true, "yes", &log));
    a.AddTransition(std::make_unique<LoggedTransition>(&a, true, "later", &log));
    EXPECT_EQ(a.GetNextBehaviour(), &b);
    EXPECT_EQ(log, (std::vector<std::string>{"no tested", "yes tested", "A exit", "B start"}));
    log.clear();
    EXPECT_EQ(b.GetNextBehaviour(), &b) << "no transitions: it stays";
    EXPECT_TRUE(log.empty());
}

TEST_F(PartsTest, TheMachineStepsOnlyTheLivingAndARoleChangeReplacesIt) {
    Character* bot = Make(Role::Blue, false);
    CharacterFSM* machine = bot->CharacterFSM();
    ASSERT_NE(machine, nullptr);
    EXPECT_NE(bot->NavMeshAgent(), nullptr) << "a bot's machine takes its agent";
    std::vector<Character*> still;
    machine->OnStandingStill.AddListener([&](Character* c) { still.push_back(c); });
    bot->DoRoleAction();
    EXPECT_EQ(still, std::vector<Character*>{bot}) << "the state's report, raised by the machine";

    bot->SetRole(Role::Blue);
    EXPECT_EQ(bot->CharacterFSM(), machine) << "the same role keeps its machine";
    bot->Die(nullptr);
    bot->DoRoleAction();
    EXPECT_EQ(still.size(), 1u) << "a dead character does nothing";
    bot->SetRole(Role::Green);
    EXPECT_NE(bot->CharacterFSM(), machine);

    Character* player = Make(Role::M16, true);
    EXPECT_EQ(player->navMeshAgent.get(), nullptr) << "the player's machine asks for no agent";
}

TEST_F(PartsTest, TheAttackFrameReachesTheWeaponOfTheSkinsCharacter) {
    struct FrameWeapon : chartest::RecordingWeapon {
        using RecordingWeapon::RecordingWeapon;
        void OnAttackFrame() override { ++frames; }
        int frames = 0;
    };
    Character* bot = Make(Role::Sword, false);
    auto* model = engine::GameObject::Create("Model", bot->transform());
    auto* trigger = model->AddComponent<SkillAnimTrigger>();
    trigger->SetSkinCharacter(bot->skinChanger());
    trigger->OnAttackFrame();  // no weapon: nothing
    auto weapon = std::make_unique<FrameWeapon>(bot, nullptr);
    FrameWeapon* held = weapon.get();
    bot->CharacterWeaponManager()->SetWeapon(std::move(weapon));
    trigger->OnAttackFrame();
    EXPECT_EQ(held->frames, 1);
}

TEST_F(PartsTest, InitPetKeepsTheSamePetAndMinusOneRemovesIt) {
    auto* storage = engine::GameObject::Create("PrefabStorage")->AddComponent<PrefabStorage>();
    for (int i = 0; i < 2; ++i) {
        auto* pet = engine::GameObject::Create("Pet" + std::to_string(i));
        pet->SetActive(false);
        pet->AddComponent<PetController>();
        storage->Pets.push_back(pet);
    }
    Character* player = Make(Role::Sword, true);
    player->InitPet(1);
    engine::Ref<PetController> pet = player->PetController();
    ASSERT_NE(pet.get(), nullptr);
    EXPECT_EQ(pet->id, 1);
    EXPECT_EQ(pet->Owner(), player);
    EXPECT_TRUE(pet->gameObject()->activeSelf());
    player->InitPet(1);
    EXPECT_EQ(player->PetController(), pet.get()) << "the same pet stays";
    player->InitPet(-1);
    Step();
    EXPECT_EQ(player->PetController(), nullptr);
    EXPECT_EQ(pet.get(), nullptr) << "destroyed";
    player->InitPet(7);
    EXPECT_EQ(player->PetController(), nullptr) << "no such pet";
}

TEST_F(PartsTest, TheZoneBlockerLeavesItsLayerWhileTheCountdownsRun) {
    auto* blocker = engine::GameObject::Create("Blocker");
    blocker->setLayer(11);
    auto* collider = blocker->AddComponent<engine::BoxCollider>();
    ZombieDisabler::ObstacleHandler handler(nullptr, collider, 1 << 11);
    handler.OnEnter();
    EXPECT_EQ(blocker->layer(), 0);
    handler.OnExit();
    EXPECT_EQ(blocker->layer(), 11);
}

TEST_F(PartsTest, TheHitCountingPlayerDiesAtItsFifthHitAndComesBackWithFive) {
    auto* object = engine::GameObject::Create("Player");
    object->AddComponent<SkinChanger>();
    object->AddComponent<CharacterWeaponManager>();
    object->AddComponent<Health>();
    auto* player = object->AddComponent<PlayerWithHealth>();
    player->isPlayer = true;
    player->SetRole(Role::Sword);
    player->Renew(true);
    Character* bot = Make(Role::Blue, false, engine::Vec3(0, 0, 3));
    int hits = 0;
    player->OnGetHit.AddListener(player, [&] { ++hits; });
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(player->Die(bot));
    EXPECT_EQ(hits, 4);
    EXPECT_EQ(player->HitsLeft(), 1);
    EXPECT_TRUE(player->IsAlive());
    EXPECT_TRUE(player->Die(bot));
    EXPECT_FALSE(player->IsAlive());
    player->Revive();
    EXPECT_EQ(player->HitsLeft(), 5);
}

TEST_F(PartsTest, AMatchEndBurstPutsTheBodyOnItsRagdollWithBloodOnIt) {
    auto* storage = engine::GameObject::Create("PrefabStorage")->AddComponent<PrefabStorage>();
    auto* bloodPrefab = engine::GameObject::Create("Blood");
    bloodPrefab->SetActive(false);
    bloodPrefab->AddComponent<BloodController>();
    storage->BloodController = bloodPrefab;
    Character* bot = Make(Role::NextBot, false);
    auto* model = engine::GameObject::Create("Model", bot->transform());
    auto* ragdoll = model->AddComponent<RagdollController>();
    auto* bone = engine::GameObject::Create("Hip", model->transform());
    bone->AddComponent<engine::BoxCollider>();
    ragdoll->ragdollRigidbodies.push_back(bone->AddComponent<engine::Rigidbody>());
    bot->ragdollController = ragdoll;
    ASSERT_TRUE(bot->Die(nullptr));
    EndgameAction::BurstBody(bot);
    EXPECT_TRUE(ragdoll->IsActive());
    BloodController* blood = bone->GetComponentInChildren<BloodController>();
    ASSERT_NE(blood, nullptr) << "the splash sticks to the body";
    EXPECT_TRUE(blood->IsPlaying());
    // A renewed character stands up again.
    bot->Renew(true);
    EXPECT_FALSE(ragdoll->IsActive());
}

}  // namespace
