// SamplePosition, Raycast and CalculatePath on small levels built in the test.
#include <gtest/gtest.h>

#include <cmath>

#include "NavTestLevel.h"

namespace navtest {
namespace {

using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
constexpr float kInf = engine::math::kInfinity;

// A 20 x 20 m room with a wall across its middle (z = 0) that leaves 4 m gaps at both ends.
class WallRoom : public NavFixture {
  protected:
    void SetUp() override {
        NavFixture::SetUp();
        Settings();
        Floor(-10, 10, -10, 10);
        WallAlongX(0.f, -6.f, 6.f);
        Bake();
    }
};

struct SampleCase {
    const char* what;
    Vec3 point;
    float maxDistance;
    bool found;
    float distance;  // expected when found
};

TEST_F(WallRoom, SamplePositionFindsWithinItsRadiusByTrueDistance) {
    const SampleCase cases[] = {
        {"just above the floor", {3, 0.5f, 3}, 1.f, true, 0.5f},
        {"too high for the radius", {3, 1.5f, 3}, 1.f, false, 0},
        {"beside the floor", {14, 0, 3}, 5.f, true, 4.4f},
        {"beside the floor, radius short", {14, 0, 3}, 3.f, false, 0},
        // 2.4 m out and 3 m up is 3.84 m away: inside a 3.5 m box but outside a 3.5 m sphere.
        {"diagonal, outside the sphere", {12, 3, 3}, 3.5f, false, 0},
        {"diagonal, inside the sphere", {12, 3, 3}, 4.2f, true, 3.84f},
        {"anywhere, far away", {100, 50, -100}, kInf, true, 0},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance, NavMesh::AllAreas), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) {
            EXPECT_EQ(hit.position, Vec3(kInf, kInf, kInf));
            continue;
        }
        EXPECT_NEAR(hit.distance, engine::math::Distance(c.point, hit.position), 1e-3f);
        EXPECT_LE(hit.distance, c.maxDistance);
        EXPECT_NEAR(hit.position.y, 0.f, 0.15f);
        if (std::isfinite(c.maxDistance)) {
            EXPECT_NEAR(hit.distance, c.distance, 0.25f);
        }
    }
    // The unbounded search lands on the corner of the room nearest the point.
    NavMeshHit far;
    ASSERT_TRUE(NavMesh::SamplePosition({100, 50, -100}, far, kInf));
    EXPECT_NEAR(far.position.x, 9.6f, 0.3f);
    EXPECT_NEAR(far.position.z, -9.6f, 0.3f);
}

TEST_F(WallRoom, SamplePositionWithoutAnyMeshReportsInfinity) {
    ResetWorld();
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, kInf));
    EXPECT_EQ(hit.position, Vec3(kInf, kInf, kInf));
}

TEST_F(WallRoom, RaycastStopsAtTheWallAndPassesThroughTheGap) {
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::Raycast({0, 0, -5}, {0, 0, 5}, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, 0.f, 0.05f);
    EXPECT_GT(hit.position.z, -0.9f);
    EXPECT_LT(hit.position.z, -0.3f);
    EXPECT_LT(hit.normal.z, -0.9f);  // the wall faces the ray

    EXPECT_FALSE(NavMesh::Raycast({-8, 0, -5}, {-8, 0, 5}, hit));
    EXPECT_FALSE(hit.hit);
    EXPECT_NEAR(hit.position.z, 5.f, 0.05f);
}

TEST_F(WallRoom, CalculatePathGoesRoundTheWall) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(engine::math::Distance(path.corners.front(), {0, 0, -5}), 0.f, 0.15f);
    EXPECT_NEAR(engine::math::Distance(path.corners.back(), {0, 0, 5}), 0.f, 0.15f);
    // Round one end of the wall: about 2 x sqrt(6.5^2 + 5^2).
    EXPECT_GT(path.Length(), 15.f);
    EXPECT_LT(path.Length(), 19.f);
    for (size_t i = 1; i < path.corners.size(); ++i) {
        const Vec3 a = path.corners[i - 1], b = path.corners[i];
        if ((a.z < 0) == (b.z < 0)) continue;
        const float x = a.x + (b.x - a.x) * (0 - a.z) / (b.z - a.z);
        EXPECT_GT(std::abs(x), 6.f) << "a path segment crosses the wall";
    }
}

TEST_F(WallRoom, CalculatePathIsInvalidForAnEndOffTheMesh) {
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 50}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
}

// Two rooms that no opening joins.
class SealedRooms : public NavFixture {
  protected:
    void SetUp() override {
        NavFixture::SetUp();
        Settings();
        Floor(-10, 10, -10, 10);
        WallAlongX(0.f, -10.f, 10.f);
        Bake();
    }
};

TEST_F(SealedRooms, UnreachableTargetGivesPartialPathToTheNearestReachablePoint) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-3, 0, -5}, {2, 0, 5}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    ASSERT_FALSE(path.corners.empty());
    const Vec3 end = path.corners.back();
    EXPECT_NEAR(end.x, 2.f, 0.3f);  // straight across the wall from the target
    EXPECT_GT(end.z, -0.9f);
    EXPECT_LT(end.z, -0.3f);
}

}  // namespace
}  // namespace navtest
