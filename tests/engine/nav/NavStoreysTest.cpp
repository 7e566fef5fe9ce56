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
constexpr float kRampX0 = 4.f, kRampX1 = 11.5f, kRampZ0 = 0.2f, kRampZ1 = 8.2f;

// 30 x 30 m: a ground slab, an upper slab with a stair well, and an 8 m wide ramp in the well
// rising along +x from the ground at x = 4 to the upper floor at x = 11.5.
class TwoStoreys : public NavFixture {
  protected:
    void SetUp() override {
        NavFixture::SetUp();
        Settings();
        Floor(0, 30, 0, 30);
        Floor(0, kRampX0, 0, 30, kUpper);
        Floor(kRampX1, 30, 0, 30, kUpper);
        Floor(kRampX0, kRampX1, kRampZ1 + 1.f, 30, kUpper);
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
    ASSERT_TRUE(NavMesh::CalculatePath({20, kUpper, 20}, {20, 0, 20}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    bool viaRamp = false;
    for (const Vec3& c : path.corners)
        if (c.x > kRampX0 - 0.5f && c.x < kRampX1 + 0.5f && c.z < kRampZ1 + 0.5f) viaRamp = true;
    EXPECT_TRUE(viaRamp);
    EXPECT_GT(path.Length(), 30.f);
}

TEST_F(TwoStoreys, ThirtyAgentsUpstairsChasingATargetDownstairsAllReachTheGroundInTime) {
    constexpr float kSpeed = 3.5f;
    std::vector<NavMeshAgent*> agents;
    std::vector<float> ideal;
    const Vec3 rampFoot(kRampX0 + 0.6f, 0.25f, (kRampZ0 + kRampZ1) / 2);
    for (float x : {14.f, 17.f, 20.f, 23.f, 26.f})
        for (float z : {11.f, 14.5f, 18.f, 21.5f, 25.f, 28.5f}) {
            agents.push_back(Agent({x, kUpper, z}, kSpeed));
            // As the game's bots: no avoidance, so the time measured is the path's, not a queue's.
            agents.back()->setObstacleAvoidance(false);
            NavMeshPath path;
            ASSERT_TRUE(NavMesh::CalculatePath({x, kUpper, z}, rampFoot, NavMesh::AllAreas, path));
            ideal.push_back(path.Length() / kSpeed);
        }
    ASSERT_EQ(agents.size(), 30u);
    for (NavMeshAgent* a : agents)
        ASSERT_TRUE(a->isOnNavMesh());

    const Vec3 centre(15, 0, 15);
    const float circle = 6.f, targetSpeed = 4.f;
    std::vector<float> reached(agents.size(), -1.f);
    for (int frame = 0; frame < 60 * 40; ++frame) {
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
