// NavMeshAgent on small levels: following paths, partial paths, bridges, time scale, placement,
// giving way.
#include <gtest/gtest.h>

#include <cmath>

#include "NavTestLevel.h"
#include "engine/nav/NavMeshBridge.h"
#include "engine/nav/NavMeshObstacle.h"

namespace navtest {
namespace {

using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::math::Distance;

// Build places all geometry before Bake, since the mesh is made from what stands in the scene at
// that moment. The tests add agents after Build, so these find a mesh when they are created.
class AgentLevel : public NavFixture {
  protected:
    // 20 x 20 m floor; `wall` 0: none, 1: wall across the middle with 4 m gaps at its ends,
    // 2: wall all the way across, 3: wall with a 2 m doorway at x = 0 closed by a door leaf.
    void Build(int wall) {
        Settings();
        Floor(-10, 10, -10, 10);
        if (wall == 1) WallAlongX(0.f, -6.f, 6.f);
        if (wall == 2) WallAlongX(0.f, -10.f, 10.f);
        if (wall == 3) {
            WallAlongX(0.f, -10.f, -1.f);
            WallAlongX(0.f, 1.f, 10.f);
            // The leaf fills the gap from x = -1 to 1 and from the floor to 2.2 m. The false makes
            // it an obstacle instead of a surface to walk on.
            Box("DoorLeaf", Vec3(0, 1.1f, 0), Vec3(2.f, 2.2f, 0.1f), false);
        }
        Bake();
    }
    // Low speed is required as well as a short distance, so an agent still gliding through the
    // stopping range does not count as arrived. The 0.05 m leaves room for rounding and braking.
    bool Arrived(NavMeshAgent* a) {
        return !a->pathPending() && a->remainingDistance() <= a->stoppingDistance() + 0.05f &&
               glm::length(a->velocity()) < 0.05f;
    }
};

TEST_F(AgentLevel, FollowsThePathRoundAWallToWithinStoppingDistance) {
    Build(1);
    NavMeshAgent* a = Agent({0, 0, -5});
    a->setStoppingDistance(0.5f);
    const Vec3 target(0, 0, 5);
    ASSERT_TRUE(a->SetDestination(target));
    EXPECT_TRUE(a->pathPending());
    EXPECT_EQ(a->remainingDistance(), engine::math::kInfinity);
    Step();
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(a->hasPath());
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Complete);
    EXPECT_GT(a->remainingDistance(), 15.f);
    EXPECT_LT(a->remainingDistance(), 19.f);

    bool facedAhead = false;
    Vec3 last = a->transform()->position();
    ASSERT_TRUE(StepUntil(
        [&] {
            const Vec3 now = a->transform()->position();
            if ((last.z < 0) != (now.z < 0)) {
                EXPECT_GT(std::abs(now.x), 6.f) << "walked through the wall";
            }
            const Vec3 v = a->velocity();
            if (glm::length(v) > 2.f && glm::dot(a->transform()->forward(), v / glm::length(v)) > 0.9f)
                facedAhead = true;
            last = now;
            return Arrived(a);
        },
        15));
    EXPECT_LE(Distance(a->transform()->position(), target), 0.5f + 0.1f);
    EXPECT_GT(Distance(a->transform()->position(), target), 0.2f) << "should stop at the stopping distance";
    EXPECT_EQ(a->transform()->position(), a->nextPosition());
    EXPECT_TRUE(facedAhead) << "the agent turns toward where it walks";
    EXPECT_TRUE(a->hasPath());
}

TEST_F(AgentLevel, UnreachableTargetGivesAPartialPathAndTheAgentStopsAtItsEnd) {
    Build(2);
    NavMeshAgent* a = Agent({-3, 0, -5});
    ASSERT_TRUE(a->SetDestination({2, 0, 5}));
    Step();
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Partial);
    // Avoidance keeps an agent about its radius off the mesh edge, where the path ends.
    Step(60 * 8);
    const Vec3 p = a->transform()->position();
    // The path leads to the reachable point nearest the target, so x should come close to 2 while
    // z stays on the near side of the wall. The remaining distance counts to the end of the
    // partial path, not to the target itself.
    EXPECT_LT(glm::length(a->velocity()), 0.5f);
    EXPECT_LT(a->remainingDistance(), 0.45f);
    EXPECT_NEAR(p.x, 2.f, 0.4f);
    EXPECT_GT(p.z, -1.2f);
    EXPECT_LT(p.z, -0.3f);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Partial);
}

TEST_F(AgentLevel, ClosedDoorwayKeepsRoomsApartUntilABridgeJoinsThem) {
    Build(3);
    NavMeshPath path;
    NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path);
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);

    engine::GameObject* bridge = engine::GameObject::Create("Bridge");
    // The default ends stand 0.81 m up, 1 m either side of the door.
    auto* b = bridge->AddComponent<engine::NavMeshBridge>();
    ASSERT_TRUE(b->isLinked());
    NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path);
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    // And back the other way.
    NavMesh::CalculatePath({3, 0, 6}, {-3, 0, -6}, NavMesh::AllAreas, path);
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);

    NavMeshAgent* a = Agent({0, 0, -5});
    a->setStoppingDistance(0.3f);
    ASSERT_TRUE(a->SetDestination({0, 0, 5}));
    Step();
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Complete);
    ASSERT_TRUE(StepUntil([&] { return Arrived(a); }, 10));
    EXPECT_LE(Distance(a->transform()->position(), {0, 0, 5}), 0.45f);

    engine::Object::Destroy(bridge);
    Step();
    NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path);
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
}

TEST_F(AgentLevel, AgentNearTheMeshIsOnItAtOnceAndOneOffItStaysPut) {
    Build(0);
    // Placed 0.4 m above the floor, the agent is pulled down onto the mesh when it is created,
    // before any Step.
    NavMeshAgent* on = Agent({3, 0.4f, 3});
    EXPECT_TRUE(on->isOnNavMesh());
    EXPECT_NEAR(on->transform()->position().y, 0.f, 0.15f);

    // This spot is 20 m beyond the floor's edge on both axes, so there is nothing near to snap to.
    // The order is refused although its target lies on the mesh; Warp is what brings the agent
    // back.
    NavMeshAgent* off = Agent({30, 0, 30});
    EXPECT_FALSE(off->isOnNavMesh());
    EXPECT_FALSE(off->SetDestination({0, 0, 0}));
    Step(30);
    EXPECT_EQ(off->transform()->position(), Vec3(30, 0, 30));
    EXPECT_FALSE(off->isOnNavMesh());

    EXPECT_TRUE(off->Warp({-4, 0, -4}));
    EXPECT_TRUE(off->isOnNavMesh());
    EXPECT_TRUE(off->SetDestination({4, 0, 4}));
    Step(30);
    EXPECT_GT(Distance(off->transform()->position(), {-4, 0, -4}), 0.5f);
}

TEST_F(AgentLevel, AgentsHoldStillAtTimeScaleZero) {
    Build(1);
    std::vector<NavMeshAgent*> agents = {Agent({-4, 0, -5}), Agent({0, 0, -5}), Agent({4, 0, -5})};
    for (NavMeshAgent* a : agents)
        ASSERT_TRUE(a->SetDestination({0, 0, 6}));
    // The agents need to be under way first, otherwise standing still at scale zero would prove
    // nothing.
    Step(20);
    engine::Time::setTimeScale(0.f);
    std::vector<Vec3> held;
    for (NavMeshAgent* a : agents)
        held.push_back(a->transform()->position());
    Step(60);
    for (size_t i = 0; i < agents.size(); ++i) {
        // The comparison is exact on purpose: with three agents close together, even a tiny push
        // from avoidance while paused would show up here.
        EXPECT_EQ(agents[i]->transform()->position(), held[i]);
        EXPECT_EQ(agents[i]->nextPosition(), held[i]);
    }
    engine::Time::setTimeScale(1.f);
    Step(10);
    for (size_t i = 0; i < agents.size(); ++i)
        EXPECT_GT(Distance(agents[i]->transform()->position(), held[i]), 0.2f);
}

TEST_F(AgentLevel, DestinationOnTheSamePolygonKeepsThePath) {
    Build(1);
    NavMeshAgent* a = Agent({0, 0, -5});
    ASSERT_TRUE(a->SetDestination({0, 0, 5}));
    Step();
    ASSERT_TRUE(a->hasPath());
    // A target creeping a few centimetres a frame stays on its polygon most frames; the path
    // is never left pending across a frame.
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(a->SetDestination({0.02f * i, 0, 5}));
        Step();
        EXPECT_FALSE(a->pathPending());
        EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Complete);
    }
    // The last pass has i = 59, so the destination must have followed to x = 1.18 even where the
    // path was kept.
    EXPECT_NEAR(a->destination().x, 0.02f * 59, 0.05f);
}

TEST_F(AgentLevel, UpdatePositionOffLeavesTheTransformAndMovingItMovesTheAgent) {
    Build(0);
    NavMeshAgent* a = Agent({-5, 0, -8});
    a->setUpdatePosition(false);
    const Vec3 placed = a->transform()->position();
    ASSERT_TRUE(a->SetDestination({5, 0, -8}));
    Step(30);
    EXPECT_EQ(a->transform()->position(), placed);
    EXPECT_GT(a->nextPosition().x, -4.5f);

    NavMeshAgent* b = Agent({-5, 0, 3});
    ASSERT_TRUE(b->SetDestination({5, 0, 3}));
    Step(5);
    b->transform()->setPosition({0, 0, -6});  // moved by game code: carries on from there
    Step();
    EXPECT_NEAR(b->nextPosition().z, -6.f, 0.2f);
    ASSERT_TRUE(StepUntil([&] { return Arrived(b); }, 10));
    EXPECT_LE(Distance(b->transform()->position(), {5, 0, 3}),
              0.15f);  // the mesh lies up to a cell above the floor
}

TEST_F(AgentLevel, WritesThatLeaveTheAgentOnItsPathKeepItsSpeed) {
    // A placed agent starts from rest: a write that re-placed it would show as lost speed.
    Build(0);
    NavMeshAgent* a = Agent({-8, 0, 0});
    ASSERT_TRUE(a->SetDestination({8, 0, 0}));
    Step(60);
    const float cruising = glm::length(a->velocity());
    ASSERT_GT(cruising, 0.9f * a->speed());
    struct Case {
        const char* what;
        Vec3 move;  // added to the position before the frame
        bool turn;  // the rotation written as well
    };
    const Case cases[] = {{"rotation only", Vec3(0), true},
                          {"the same position written back", Vec3(0), false},
                          {"a step along the path", Vec3(0.05f, 0, 0), true}};
    for (const Case& c : cases) {
        for (int i = 0; i < 5; ++i) {
            engine::Transform* t = a->transform();
            if (c.turn) t->setRotation(engine::math::LookRotation(Vec3(std::sin(i * 0.5f), 0, 1)));
            t->setPosition(t->position() + c.move);
            Step();
            EXPECT_GT(glm::length(a->velocity()), 0.9f * cruising) << c.what;
        }
        EXPECT_FALSE(a->pathPending()) << c.what;
    }
    // Put off its path (a jump sideways), it is placed again and sets off from there.
    a->transform()->setPosition(a->transform()->position() + Vec3(0, 0, 4));
    Step();
    EXPECT_LT(glm::length(a->velocity()), 0.5f * cruising);
    EXPECT_NEAR(a->nextPosition().z, 4.f, 0.2f);
}

TEST_F(AgentLevel, ResetPathAndIsStopped) {
    Build(0);
    NavMeshAgent* a = Agent({-5, 0, 0});
    ASSERT_TRUE(a->SetDestination({5, 0, 0}));
    Step(20);
    a->setIsStopped(true);
    // The 60 steps let the agent brake; after that its position must not change at all. Stopping
    // keeps the path, so clearing the flag resumes the walk.
    Step(60);
    const Vec3 stoppedAt = a->transform()->position();
    Step(10);
    EXPECT_EQ(a->transform()->position(), stoppedAt);
    EXPECT_TRUE(a->hasPath());
    EXPECT_GT(a->remainingDistance(), 1.f);
    a->setIsStopped(false);
    Step(40);
    EXPECT_GT(a->transform()->position().x, stoppedAt.x + 1.f);
    // Unlike stopping, this drops the path at once, and the remaining distance becomes 0, not the
    // infinity of a pending path. The agent still needs some steps to lose its speed.
    a->ResetPath();
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->remainingDistance(), 0.f);
    Step(60);
    const Vec3 after = a->transform()->position();
    Step(10);
    EXPECT_EQ(a->transform()->position(), after);
}

}  // namespace
}  // namespace navtest

namespace navtest {
namespace {

// A corridor 3 m wide; a walker (an avoidance obstacle, as the player's is, carried along the
// middle at 3 m/s) comes from z = -6 toward an agent standing at the origin.
class GiveWay : public NavFixture {
  protected:
    void SetUp() override {
        NavFixture::SetUp();
        BakeCorridor();
        walker = engine::GameObject::Create("Walker")->AddComponent<engine::NavMeshObstacle>();
        walker->radius = 0.5f;
        walker->transform()->setPosition({0, 0, -6});
    }
    NavMeshAgent* StandingAgent(bool giveWay, bool avoidance) {
        NavMeshAgent* a = Agent({0, 0, 0});
        a->setObstacleAvoidance(avoidance);
        a->setGiveWay(giveWay);
        Step(2);
        return a;
    }
    // Carries the walker on to z = `to`, a frame at a time, calling `each` after every frame;
    // answers the agent's widest step off the middle.
    template <class F>
    float WalkTo(NavMeshAgent* a, float to, F&& each) {
        float widest = 0;
        while (walker->transform()->position().z < to) {
            walker->transform()->setPosition(walker->transform()->position() + Vec3(0, 0, 3.f / 60));
            Step();
            widest = std::max(widest, std::fabs(a->transform()->position().x));
            each();
        }
        return widest;
    }
    float WalkTo(NavMeshAgent* a, float to) {
        return WalkTo(a, to, [] {});
    }

    engine::NavMeshObstacle* walker = nullptr;
};

// With give-way on the agent steps off the walker's way, with or without avoidance, and once
// the walker is by it stands where it went; without it, an agent that sees nobody stays put.
TEST_F(GiveWay, AStandingAgentStepsOffTheWayOfAWalkerAndStandsThereAfter) {
    struct Case {
        const char* what;
        bool giveWay, avoidance;
        bool steps;
    } cases[] = {{"give way, avoidance", true, true, true},
                 {"give way, no avoidance", true, false, true},
                 {"no give way, no avoidance", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        walker->transform()->setPosition({0, 0, -6});
        NavMeshAgent* a = StandingAgent(c.giveWay, c.avoidance);
        bool gaveWay = false;
        float closest = 100;
        const float widest = WalkTo(a, 6, [&] {
            gaveWay = gaveWay || a->isGivingWay();
            closest =
                std::min(closest, Distance(a->transform()->position(), walker->transform()->position()));
        });
        EXPECT_EQ(gaveWay, c.steps);
        if (c.steps) {
            EXPECT_GT(widest, 0.8f);
            EXPECT_GE(closest, 0.9f) << "clear of the walker as it went by";
            Step(30);
            EXPECT_FALSE(a->isGivingWay());
            const Vec3 aside = a->transform()->position();
            EXPECT_GT(std::fabs(aside.x), 0.8f);
            Step(60);
            EXPECT_LT(Distance(a->transform()->position(), aside), 0.05f) << "stands where it went";
        } else {
            EXPECT_LT(widest, 0.05f);
        }
        a->gameObject()->SetActive(false);
    }
}

// An agent held short of its destination (speed 0, as a resting bot) keeps that destination
// through the step aside and walks on to it once it has speed again.
TEST_F(GiveWay, AnAgentHeldShortOfItsDestinationKeepsItThroughTheStepAside) {
    NavMeshAgent* a = StandingAgent(true, true);
    a->setSpeed(0);
    ASSERT_TRUE(a->SetDestination({0, 0, -8}));
    Step(2);
    bool gaveWay = false;
    WalkTo(a, 6, [&] { gaveWay = gaveWay || a->isGivingWay(); });
    EXPECT_TRUE(gaveWay);
    Step(30);
    EXPECT_FALSE(a->isGivingWay());
    EXPECT_NEAR(a->destination().z, -8.f, 0.2f);
    a->setSpeed(3.5f);
    StepUntil([&] { return a->transform()->position().z < -7.5f; }, 5);
    EXPECT_LT(a->transform()->position().z, -7.5f);
}

// A destination of its own ends the step aside at once.
TEST_F(GiveWay, ANewDestinationEndsTheStepAside) {
    NavMeshAgent* a = StandingAgent(true, true);
    WalkTo(a, -3);
    StepUntil([&] { return a->isGivingWay(); }, 1);
    ASSERT_TRUE(a->isGivingWay());
    ASSERT_TRUE(a->SetDestination({0, 0, 8}));
    EXPECT_FALSE(a->isGivingWay());
    Step();
    EXPECT_NEAR(a->destination().z, 8.f, 0.2f);
}

}  // namespace
}  // namespace navtest
