// A bot resting in a doorway of Office1 while the player walks through it by joystick (the W
// key holds the joystick's finger; look drags turn the player): the bot steps aside and the
// player gets through. With nobody coming the bot keeps its spot.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "characters/Character.h"
#include "characters/CharacterFSM.h"
#include "characters/PatrolBehaviour.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/scenarios/OfficeMatchSupport.h"
#include "world/CollectibleResource.h"
#include "world/Collector.h"

namespace {

using engine::Vec2;
using engine::Vec3;

float Flat(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

class BotGivesWayTest : public coretest::OfficeControlsTestBase {
  protected:
    // Plays Office1 as a human with one bot resting for good at `rest`, every other bot
    // switched off and nobody heard by the bot (the invisibility booster's detection cut).
    void StartWithBotAt(const Vec3& rest, Role role = Role::Human) {
        OpenOffice();
        if (HasFatalFailure()) return;
        Play(Role::Human);
        player = Level()->Player();
        ASSERT_NE(player, nullptr);
        for (const engine::Ref<Character>& c : Level()->characters)
            if (c && c.get() != player && !bot) bot = c.get();
        ASSERT_NE(bot, nullptr);
        QuietOthers();
        bot->SetRole(role);
        auto* patrol = dynamic_cast<PatrolBehaviour*>(bot->CharacterFSM()->ActiveMoveBehaviour());
        ASSERT_NE(patrol, nullptr);
        patrol->RestTime = 1e6f;
        patrol->IsRandomRestTime = false;
        engine::NavMeshHit hit;
        ASSERT_TRUE(engine::NavMesh::SamplePosition(rest, hit, 1.f));
        // Without a path the patrol draws its first point at once (with its endless rest);
        // sent back to the spot instead, it rests there on arrival (where no point was found
        // it rests at once).
        engine::NavMeshAgent* agent = bot->NavMeshAgent();
        agent->Warp(hit.position);
        Step(2);
        if (!patrol->IsResting()) agent->SetDestination(hit.position);
        StepSeconds(1);
        ASSERT_TRUE(patrol->IsResting());
        spot = bot->transform()->position();
        ASSERT_LT(Flat(spot, rest), 0.6f);
        this->patrol = patrol;
    }

    // Switches off every bot but ours (also those an opened room has brought) and lets ours
    // hear nobody.
    void QuietOthers() {
        constexpr float forever = std::numeric_limits<float>::infinity();
        for (const engine::Ref<Character>& c : Level()->characters) {
            if (!c || c.get() == bot) continue;
            if (c.get() != player) c->gameObject()->SetActive(false);
            if (Collector* collector = Collector::Of(*c))
                collector->AddResource(
                    CollectibleResource(CollectibleType::ReduceDetectRange, forever, -1, 1));
        }
    }

    // Steps until `done` (at most `seconds`), keeping bots that rooms bring switched off.
    template <class F>
    bool StepQuietlyUntil(F&& done, double seconds) {
        return StepUntil(
            [&] {
                QuietOthers();
                return done();
            },
            seconds);
    }

    PatrolBehaviour* patrol = nullptr;
    Character* bot = nullptr;
    Vec3 spot{0};
};

// The doorways on the office floor's south wall, at z = -12: the double door into the server
// room and the single door into the toilets. The bot rests just inside, the player comes from
// the office floor.
struct Doorway {
    const char* what;
    float x;
    Role role;
};

void PrintTo(const Doorway& d, std::ostream* os) {
    *os << d.what;
}

class BotInADoorwayTest : public BotGivesWayTest, public ::testing::WithParamInterface<Doorway> {};

INSTANTIATE_TEST_SUITE_P(Doorways, BotInADoorwayTest,
                         ::testing::Values(Doorway{"DoubleDoorHuman", -1.5f, Role::Human},
                                           Doorway{"SingleDoorHuman", 9.f, Role::Human},
                                           Doorway{"DoubleDoorMonster", -1.5f, Role::NextBot},
                                           Doorway{"SingleDoorMonster", 9.f, Role::NextBot}),
                         [](const auto& info) { return std::string(info.param.what); });

constexpr float kDoorZ = -12.f;

TEST_P(BotInADoorwayTest, TheBotStepsAsideAndThePlayerWalksThrough) {
    const Doorway d = GetParam();
    StartWithBotAt(Vec3(d.x, 0, kDoorZ - 1.2f), d.role);
    if (HasFatalFailure()) return;
    player->transform()->setPosition(Vec3(d.x, 0, kDoorZ + 5.f));
    Step(3);
    TurnTo(Vec3(0, 0, -1));
    StepQuietlyUntil([] { return false; }, 1.2);  // the door opens as the player looks at it
    engine::Input::InjectKeyDown(engine::KeyCode::W);
    // Two metres past the doorway within three seconds.
    EXPECT_TRUE(StepQuietlyUntil([&] { return player->transform()->position().z < kDoorZ - 2.f; }, 3))
        << "the player is stuck at " << player->transform()->position().z;
    engine::Input::InjectKeyUp(engine::KeyCode::W);
    const Vec3 aside = bot->transform()->position();
    EXPECT_GT(std::fabs(aside.x - d.x), 1.f) << "the bot stepped off the way through the door";
    EXPECT_LT(Flat(aside, spot), 3.f) << "a short step";
    // The way is clear again: the bot rests where it stepped to, still off the way.
    StepQuietlyUntil([] { return false; }, 2);
    EXPECT_FALSE(bot->NavMeshAgent()->isGivingWay());
    EXPECT_EQ(bot->CharacterFSM()->ActiveMoveBehaviour(), patrol);
    EXPECT_TRUE(patrol->IsResting());
    const Vec3 rested = bot->transform()->position();
    EXPECT_GT(std::fabs(rested.x - d.x), 1.f);
    StepQuietlyUntil([] { return false; }, 2);
    EXPECT_LT(Flat(bot->transform()->position(), rested), 0.05f);
}

TEST_F(BotGivesWayTest, WithNobodyComingTheBotKeepsItsSpot) {
    StartWithBotAt(Vec3(-1.5f, 0, kDoorZ - 1.2f));
    if (HasFatalFailure()) return;
    StepSeconds(6);
    EXPECT_LT(Flat(bot->transform()->position(), spot), 0.05f);
    EXPECT_FALSE(bot->NavMeshAgent()->isGivingWay());
}

}  // namespace
