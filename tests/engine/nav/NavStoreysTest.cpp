// Two storeys joined by a ramp: agents upstairs chasing a target downstairs take the ramp.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NavTestLevel.h"

namespace navtest {
namespace {

using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;

constexpr float kUpper = 3.f;  // top of the upper floor
constexpr float kSize = 36.f, kRoom = 12.f;
constexpr float kRampX0 = 2.f, kRampX1 = 9.5f, kRampZ0 = 0.2f, kRampZ1 = 4.2f;

// A 36 x 36 m level of two storeys, each split by walls into 3 x 3 rooms of 12 m with a 2 m
// doorway in the middle of every wall between two rooms. A 4 m wide ramp in the corner room
// rises along +x from the ground at x = 2 to the upper floor at x = 9.5, in a stair well
// open over it and 1 m beside it. Paths between storeys cross several doorways, so a search
// that stops early ends on the wrong storey.
class TwoStoreys : public NavFixture {
  protected:
    static void Walls(float base) {
        WallAlongX(0.1f, 0, kSize, base);
        WallAlongX(kSize - 0.1f, 0, kSize, base);
        WallAlongZ(0.1f, 0, kSize, base);
        WallAlongZ(kSize - 0.1f, 0, kSize, base);
        for (float line : {kRoom, 2 * kRoom})
            for (int room = 0; room < 3; ++room) {
                const float a = room * kRoom, b = a + kRoom, mid = a + kRoom / 2;
                WallAlongX(line, a, mid - 1.f, base);
                WallAlongX(line, mid + 1.f, b, base);
                WallAlongZ(line, a, mid - 1.f, base);
                WallAlongZ(line, mid + 1.f, b, base);
            }
    }
    void SetUp() override {
        NavFixture::SetUp();
        Settings();
        Floor(0, kSize, 0, kSize);
        Floor(0, kRampX0, 0, kSize, kUpper);
        Floor(kRampX1, kSize, 0, kSize, kUpper);
        Floor(kRampX0, kRampX1, kRampZ1 + 1.f, kSize, kUpper);
        Walls(0.f);
        Walls(kUpper);
        const float run = kRampX1 - kRampX0;
        const float angle = std::atan2(kUpper, run);
        const float length = std::hypot(run, kUpper);
        const Vec3 topMid((kRampX0 + kRampX1) / 2, kUpper / 2, (kRampZ0 + kRampZ1) / 2);
        const Vec3 normal(-std::sin(angle), std::cos(angle), 0);
        engine::GameObject* ramp = Box("Ramp", topMid - normal * 0.1f, {length, 0.2f, kRampZ1 - kRampZ0});
        ramp->transform()->setEulerAngles({0, 0, angle * engine::math::kRad2Deg});
        Bake();
    }
};

TEST_F(TwoStoreys, PathsJoinTheFloorsOverTheRamp) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({30, kUpper, 30}, {30, 0, 30}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    bool viaRamp = false;
    for (const Vec3& c : path.corners)
        if (c.x > kRampX0 - 0.5f && c.x < kRampX1 + 0.5f && c.z < kRampZ1 + 0.5f) viaRamp = true;
    EXPECT_TRUE(viaRamp);
    EXPECT_GT(path.Length(), 50.f);
}

TEST_F(TwoStoreys, ThirtyAgentsUpstairsChasingATargetDownstairsAllReachTheGroundInTime) {
    constexpr float kSpeed = 3.5f;
    std::vector<NavMeshAgent*> agents;
    std::vector<float> ideal;
    const Vec3 rampFoot(kRampX0 + 0.6f, 0.25f, (kRampZ0 + kRampZ1) / 2);
    // Four or five agents in each upstairs room but the corner room with the ramp.
    for (int i = 0; i < 30; ++i) {
        const int room = 1 + i % 8, slot = i / 8;
        const Vec3 at((room % 3 + 0.5f) * kRoom + (slot % 2 ? 2.5f : -2.5f), kUpper,
                      (room / 3 + 0.5f) * kRoom + (slot / 2 ? 2.5f : -2.5f));
        agents.push_back(Agent(at, kSpeed));
        // As the game's bots: no avoidance, so the time measured is the path's, not a queue's.
        agents.back()->setObstacleAvoidance(false);
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath(at, rampFoot, NavMesh::AllAreas, path));
        ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
        ideal.push_back(path.Length() / kSpeed);
    }
    ASSERT_EQ(agents.size(), 30u);
    for (NavMeshAgent* a : agents)
        ASSERT_TRUE(a->isOnNavMesh());

    const Vec3 centre(kSize / 2, 0, kSize / 2);
    const float circle = 10.f, targetSpeed = 4.f;
    std::vector<float> reached(agents.size(), -1.f);
    for (int frame = 0; frame < 60 * 45; ++frame) {
        const float t = frame / 60.f;
        const float angle = targetSpeed / circle * t;
        const Vec3 target = centre + Vec3(std::cos(angle), 0, std::sin(angle)) * circle;
        // Every agent is re-targeted every half second, a thirtieth of them each frame.
        for (size_t i = 0; i < agents.size(); ++i)
            if (static_cast<int>(i) % 30 == frame % 30) agents[i]->SetDestination(target);
        Step();
        for (size_t i = 0; i < agents.size(); ++i) {
            ASSERT_FALSE(agents[i]->pathPending() && frame > 1) << "agent " << i << " waits for its path";
            if (reached[i] < 0 && agents[i]->transform()->position().y < 0.25f) reached[i] = t;
        }
    }
    for (size_t i = 0; i < agents.size(); ++i) {
        SCOPED_TRACE("agent " + std::to_string(i));
        ASSERT_GE(reached[i], 0.f) << "never came down";
        EXPECT_LE(reached[i], 1.5f * ideal[i]) << "ideal " << ideal[i] << " s";
    }
}

}  // namespace
}  // namespace navtest
