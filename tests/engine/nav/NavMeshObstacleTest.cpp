// NavMeshObstacle: carving cuts and restores the mesh; avoidance steers only agents that avoid.
#include <gtest/gtest.h>

#include <cmath>

#include "NavTestLevel.h"
#include "engine/nav/NavMeshObstacle.h"

namespace navtest {
namespace {

using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshObstacle;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;

// Reports the status and not CalculatePath's bool, since a partial path also counts as found and
// only the status tells a blocked corridor from an open one.
engine::NavMeshPathStatus PathStatus(const Vec3& from, const Vec3& to) {
    NavMeshPath path;
    NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path);
    return path.status;
}

// A corridor 3 m wide and 20 m long.
class Corridor : public NavFixture {
  protected:
    void SetUp() override {
        NavFixture::SetUp();
        BakeCorridor();
    }
    // The box is as wide as the corridor, so its cut leaves no way round. Its centre is raised 1 m
    // so that the 2 m height stands on the floor, and along z it covers 0.5 m either side of the
    // object.
    NavMeshObstacle* Crate(bool carving) {
        engine::GameObject* g = engine::GameObject::Create("Crate");
        g->transform()->setPosition({0, 0, 0});
        auto* o = g->AddComponent<NavMeshObstacle>();
        o->shape = NavMeshObstacle::Shape::Box;
        o->center = Vec3(0, 1, 0);
        o->size = Vec3(3.f, 2.f, 1.f);
        o->setCarving(carving);
        return o;
    }
};

TEST_F(Corridor, CarvingObstacleBlocksTheCorridorAndSwitchingItOffFreesIt) {
    const Vec3 from(0, 0, -8), to(0, 0, 8);
    ASSERT_EQ(PathStatus(from, to), NavMeshPathStatus::Complete);
    NavMeshObstacle* crate = Crate(true);
    // Each change of carving is followed by a Step before the mesh is queried, as the cut is made
    // and undone during frames.
    Step();
    EXPECT_TRUE(crate->isCarved());
    EXPECT_EQ(PathStatus(from, to), NavMeshPathStatus::Partial);
    crate->setCarving(false);
    Step();
    EXPECT_FALSE(crate->isCarved());
    EXPECT_EQ(PathStatus(from, to), NavMeshPathStatus::Complete);
    crate->setCarving(true);
    Step();
    EXPECT_EQ(PathStatus(from, to), NavMeshPathStatus::Partial);
    engine::Object::Destroy(crate->gameObject());
    Step(2);
    EXPECT_EQ(PathStatus(from, to), NavMeshPathStatus::Complete);
}

TEST_F(Corridor, ObstacleWithoutCarvingLeavesTheMeshWhole) {
    Crate(false);
    Step(5);
    EXPECT_EQ(PathStatus({0, 0, -8}, {0, 0, 8}), NavMeshPathStatus::Complete);
}

TEST_F(Corridor, MovingCarverCutsOnlyOnceItStandsStill) {
    NavMeshObstacle* crate = Crate(true);
    Step();
    ASSERT_TRUE(crate->isCarved());
    crate->transform()->setPosition({0, 0, 4});
    Step();
    EXPECT_FALSE(crate->isCarved());
    // Forty frames are about 0.67 s. The old cut is dropped in the first frame after the move, but
    // the new one waits until the crate has rested.
    Step(40);  // still for more than half a second
    EXPECT_TRUE(crate->isCarved());
    EXPECT_EQ(PathStatus({0, 0, 0}, {0, 0, 8}), NavMeshPathStatus::Partial);
    // The end at the origin lay under the first cut, so a complete path here shows that the mesh
    // was restored there. The new cut covers z = 3.5 to 4.5 and blocks only the other stretch.
    EXPECT_EQ(PathStatus({0, 0, -8}, {0, 0, 0}), NavMeshPathStatus::Complete);
}

class OpenFloor : public NavFixture {
  protected:
    void SetUp() override {
        NavFixture::SetUp();
        Settings();
        Floor(-10, 10, -10, 10);
        Bake();
    }
    // Walks an agent from z = -6 to z = 6 past a pillar at the origin; answers its closest
    // approach to the pillar's axis.
    float ClosestApproach(NavMeshAgent* a) {
        a->SetDestination({0, 0, 6});
        float closest = 100;
        StepUntil(
            [&] {
                const Vec3 p = a->transform()->position();
                // Height is left out, so this is the distance to the pillar's axis. The starting
                // value of 100 exceeds any distance on this floor, so the first frame replaces it.
                closest = std::min(closest, std::hypot(p.x, p.z));
                return p.z > 5.5f;
            },
            10);
        EXPECT_GT(a->transform()->position().z, 5.5f) << "the agent got past";
        return closest;
    }
};

TEST_F(OpenFloor, OnlyAgentsWithAvoidanceSteerRoundAnObstacle) {
    engine::GameObject* pillar = engine::GameObject::Create("Pillar");
    auto* o = pillar->AddComponent<NavMeshObstacle>();
    o->radius = 0.5f;

    // Starting 5 cm off the axis, an agent walking straight would pass within about 0.05 m of it;
    // staying beyond 0.7 m therefore takes real steering round the 0.5 m pillar.
    NavMeshAgent* avoiding = Agent({0.05f, 0, -6});
    EXPECT_GT(ClosestApproach(avoiding), 0.7f);

    NavMeshAgent* blind = Agent({0.05f, 0, -6});
    blind->setObstacleAvoidance(false);
    // The first agent has finished near the shared destination, so it is switched off to leave the
    // pillar as the only thing in the second one's way.
    avoiding->gameObject()->SetActive(false);
    EXPECT_LT(ClosestApproach(blind), 0.3f);
}

TEST_F(OpenFloor, AgentIgnoresTheObstacleOnItsOwnObject) {
    NavMeshAgent* a = Agent({0, 0, -6});
    auto* own = a->gameObject()->AddComponent<NavMeshObstacle>();
    // Carving is on, yet the obstacle must not cut: a hole here would open under the agent's own
    // feet and travel with it.
    own->setCarving(true);
    ASSERT_TRUE(a->SetDestination({0, 0, 6}));
    float drift = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            drift = std::max(drift, std::abs(a->transform()->position().x));
            return a->transform()->position().z > 5.9f;
        },
        10));
    EXPECT_LT(drift, 0.05f);
    EXPECT_FALSE(own->isCarved());
}

TEST_F(OpenFloor, TurnedBoxCarvesAlongItsOwnAxes) {
    engine::GameObject* g = engine::GameObject::Create("Plank");
    g->transform()->setEulerAngles({0, 30, 0});
    auto* o = g->AddComponent<NavMeshObstacle>();
    o->shape = NavMeshObstacle::Shape::Box;
    o->size = Vec3(8.f, 2.f, 0.4f);
    o->setCarving(true);
    Step();
    ASSERT_TRUE(o->isCarved());
    // 3 m along the plank's own x axis is under it; the mirror point is not.
    const Vec3 along = g->transform()->TransformPoint({3, 0, 0});
    // The points are about (2.6, 1.5) in x and z with opposite signs of z. A cut along the world
    // axes round the turned plank would reach 3.56 m by 2.17 m and swallow both, so finding mesh
    // at the mirror point shows that the cut follows the rotation.
    const Vec3 mirror(along.x, 0, -along.z);
    engine::NavMeshHit hit;
    // The plank reaches only 0.2 m from its centre line, so finding nothing within 0.3 m means the
    // cut is wider than the box itself.
    EXPECT_FALSE(NavMesh::SamplePosition(along, hit, 0.3f));
    EXPECT_TRUE(NavMesh::SamplePosition(mirror, hit, 0.3f));
}

}  // namespace
}  // namespace navtest
