// The behaviour machine: transitions, its frame, and the behaviour set of each role.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterFSM.h"
#include "characters/ChaseBehaviour.h"
#include "characters/GunAttackBehaviour.h"
#include "characters/PatrolBehaviour.h"
#include "tests/characters/BotWorld.h"
#include "tests/characters/CharacterWorld.h"

namespace {

using chartest::CharacterWorld;

// Covers the machine at two levels. States and transitions that write to a shared log show the
// order of calls within one change of state, and real characters show when a machine runs, when it
// is replaced and which states a role gets. The role tests use the bot scenes, because the sets
// depend on the role data and the level set up there.
class CharacterFSMTest : public CharacterWorld {};

// A state that records what happens to it.
class LoggedState : public CharacterBehaviour {
  public:
    // The base gets a null character, which is enough because the overrides touch nothing but the
    // log. The log is borrowed and has to outlive the state.
    LoggedState(const char* name, std::vector<std::string>* log)
        : CharacterBehaviour(nullptr), name(name), log(log) {}
    void Update() override { log->push_back(name + " update"); }
    void OnStart() override { log->push_back(name + " start"); }
    void OnExit() override { log->push_back(name + " exit"); }
    std::string name;
    std::vector<std::string>* log;
};

// Gives a fixed answer and records each time it is asked, so the log also reveals which
// transitions were never tried.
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

TEST_F(CharacterFSMTest, TheFirstTransitionThatHoldsLeadsOnThroughExitAndStart) {
    std::vector<std::string> log;
    LoggedState a("A", &log);
    LoggedState b("B", &log);
    a.AddTransition(std::make_unique<LoggedTransition>(&b, false, "no", &log));
    a.AddTransition(std::make_unique<LoggedTransition>(&b, true, "yes", &log));
    // This one would hold too, but its name must be missing from the log: the search stops at the
    // first transition that holds.
    a.AddTransition(std::make_unique<LoggedTransition>(&a, true, "later", &log));
    // The call does more than look up the next state: it also runs exit on the old one and then
    // start on the new one.
    EXPECT_EQ(a.GetNextBehaviour(), &b);
    EXPECT_EQ(log, (std::vector<std::string>{"no tested", "yes tested", "A exit", "B start"}));
    log.clear();
    EXPECT_EQ(b.GetNextBehaviour(), &b) << "no transitions: it stays";
    EXPECT_TRUE(log.empty());
}

TEST_F(CharacterFSMTest, TheMachineStepsOnlyTheLivingAndARoleChangeReplacesIt) {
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
    // The count is still the 1 from the first action, as the call after Die raised no report.
    EXPECT_EQ(still.size(), 1u) << "a dead character does nothing";
    bot->SetRole(Role::Green);
    EXPECT_NE(bot->CharacterFSM(), machine);

    Character* player = Make(Role::M16, true);
    EXPECT_EQ(player->navMeshAgent.get(), nullptr) << "the player's machine asks for no agent";
}

// The behaviour sets of the bots, on the small bot scenes.
class CharacterFSMBotsTest : public bottest::BotWorld {};

TEST_F(CharacterFSMBotsTest, EachRoleGetsItsBehaviourSet) {
    struct Case {
        Role role;
        bool chase, gun, ranged;
        float rest;
        bool random;
    };
    // The flags chase and gun describe the second state, and ranged describes the first transition
    // out of patrol. Evil has neither a chase nor a gun state, so it is recognised by its
    // transition alone.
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
        // State casts dynamically and gives null for another type, so comparing with null tells
        // which kind of state sits at index 1.
        EXPECT_EQ(State<ChaseBehaviour>(bot, 1) != nullptr, c.chase);
        EXPECT_EQ(State<GunAttackBehaviour>(bot, 1) != nullptr, c.gun);
        EXPECT_EQ(FirstTransition<ZombieRangeAttackTransition>(bot, 0) != nullptr, c.ranged);
    }
    // A NextBot player on a level whose player role is another is driven as a bot; on a
    // NextBot level it keeps its single state.
    level->playerRole = Role::Human;
    // Make sets the role and so builds the machine, which is why the level's player role has to be
    // chosen before this call.
    Character* player = Make("Player", Role::NextBot, engine::Vec3(0), true);
    EXPECT_EQ(player->CharacterFSM()->MoveBehaviours().size(), 2u);
    level->playerRole = Role::NextBot;
    Character* other = Make("Player2", Role::Human, engine::Vec3(0), true);
    // This player starts as a Human, so the change of role builds a new machine, now with the
    // level's player role at NextBot.
    other->SetRole(Role::NextBot);
    EXPECT_EQ(other->CharacterFSM()->MoveBehaviours().size(), 1u);
}

TEST_F(CharacterFSMBotsTest, ADroppedMachineStopsHearingFights) {
    Character* bot = Make("Bot", Role::NextBot, engine::Vec3(0));
    Character* ranged = Make("Ranged", Role::Fliin, engine::Vec3(5, 0, 0));
    Character* attacker = Make("Attacker", Role::Sword, engine::Vec3(0, 0, 2));
    // The chaser, the ranged monster and the Sword attacker's chase listen.
    EXPECT_EQ(broker->OnCombat.listenerCount(), 3);
    bot->SetRole(Role::M16);  // gunners do not listen
    ranged->SetRole(Role::Sword);
    // Of the three listeners the M16 change removes one, and the change from Fliin to Sword trades
    // one for another: 3 - 1 - 1 + 1 = 2.
    EXPECT_EQ(broker->OnCombat.listenerCount(), 2);  // the new Sword chaser and the attacker
    broker->EmitCombatEvent(attacker, bot);          // nothing calls the dropped transitions
    engine::Object::DestroyImmediate(ranged->gameObject());
    // Make appends in order, so index 1 is the ranged character just destroyed; it has to leave
    // the list as well.
    level->characters.erase(level->characters.begin() + 1);
    EXPECT_EQ(broker->OnCombat.listenerCount(), 1);
    // Nothing is checked after this event: the test passes if it goes through with one machine
    // dropped and one character destroyed.
    broker->EmitCombatEvent(attacker, bot);
}

}  // namespace
