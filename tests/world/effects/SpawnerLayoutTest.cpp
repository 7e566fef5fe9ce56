// The spawners' point layouts and the fleeing pick-up's run direction on small floors baked in
// code, and the portal's opening window.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/helpers/VectorUlti.h"
#include "engine/base/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/nav/NavTestLevel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RandomSources.h"
#include "tests/support/WorldTest.h"
#include "world/CircleOutlineSpawner.h"
#include "world/LineSpawner.h"
#include "world/PanicCollectible.h"
#include "world/PortalOpener.h"

namespace {

using engine::Vec3;

// The spawners snap their points to the navigation mesh, so a test of them has to bake a floor
// first. The portal needs none.
class SpawnerLayoutTest : public navtest::NavFixture {
  protected:
    // A 60 m square floor round the origin.
    void OpenFloor() {
        // Settings and floor must be in the scene before the bake, which builds the mesh from what
        // it finds there.
        navtest::Settings();
        navtest::Floor(-30, 30, -30, 30);
        ASSERT_TRUE(engine::NavMesh::Bake(*scene_));
    }
    engine::Transform* Point(const Vec3& at) {
        auto* g = engine::GameObject::Create("Point");
        g->transform()->setPosition(at);
        return g->transform();
    }
};

TEST_F(SpawnerLayoutTest, LinesAndCircleOutlinesComputeTheirSnappedPoints) {
    OpenFloor();
    struct LineCase {
        int amount;
        float length;
        size_t points;
        bool logged;
    };
    // Five points over 20 m leave four gaps of 5 m: -10, -5, 0, 5 and 10. One point or none leaves
    // no gap to divide the length by, so the spawner logs a message and lays nothing.
    for (LineCase c : {LineCase{5, 20, 5, false}, LineCase{1, 20, 0, true}, LineCase{0, 20, 0, true}}) {
        SCOPED_TRACE(c.amount);
        // Made anew in the loop, so a message from one case is not counted in the next.
        testsupport::LogCapture log;
        auto* line = engine::GameObject::Create("Gold line")->AddComponent<CollectibleSpawner::LineSpawner>();
        line->amount = c.amount;
        line->startPoint = Point({-10, 0, 0});
        line->endPoint = Point({-10 + c.length, 0, 0});
        line->ComputePositions();
        ASSERT_EQ(line->collectiblePositions.size(), c.points);
        for (size_t i = 0; i < c.points; ++i) {
            EXPECT_NEAR(line->collectiblePositions[i].x, -10 + 5.f * static_cast<float>(i), 0.05f);
            EXPECT_NEAR(line->collectiblePositions[i].z, 0, 0.05f);
        }
        EXPECT_EQ(log.Count("Gold line: a line spawner needs an amount of at least 2") > 0, c.logged);
    }
    struct ArcCase {
        int amount;
        float maxAngle;
        std::vector<float> angles;
    };
    // The step is 360 divided by the amount, here 90, and the arc sets where it stops. Half a
    // circle takes in both ends and so gets three points; on the full circle 360 would fall on 0
    // again, so it stops at 270.
    for (const ArcCase& c :
         {ArcCase{4, 180, {0, 90, 180}}, ArcCase{4, 360, {0, 90, 180, 270}}, ArcCase{0, 360, {}}}) {
        SCOPED_TRACE(c.amount * 1000 + static_cast<int>(c.maxAngle));
        auto* g = engine::GameObject::Create("Ring");
        g->transform()->setPosition({5, 0, 5});
        auto* ring = g->AddComponent<CollectibleSpawner::CircleOutlineSpawner>();
        ring->amount = c.amount;
        ring->radius = 6;
        ring->maxAngle = c.maxAngle;
        // Emptied first, so the count below covers the points of this one call.
        ring->collectiblePositions.clear();
        ring->ComputePositions();
        ASSERT_EQ(ring->collectiblePositions.size(), c.angles.size());
        for (size_t i = 0; i < c.angles.size(); ++i) {
            const Vec3 d = ring->collectiblePositions[i] - Vec3(5, 0, 5);
            EXPECT_NEAR(glm::length(Vec3(d.x, 0, d.z)), 6, 0.05f);
            EXPECT_NEAR(VectorUlti::GetAngleFromVector(d), c.angles[i], 0.5f);
        }
    }
}

TEST_F(SpawnerLayoutTest, TheFleeingPickUpRunsAwayAndBoxedInPicksNoDirection) {
    navtest::Settings();
    // A big floor, and apart from it a patch too small for any 2.5 m move.
    navtest::Floor(-30, 10, -20, 20);
    // The patch is 1.2 m square, about 1.7 m along its diagonal, so no straight move of 2.5 m fits
    // on it.
    navtest::Floor(20, 21.2f, 0, 1.2f);
    ASSERT_TRUE(engine::NavMesh::Bake(*scene_));
    auto make = [](const Vec3& at) {
        auto* g = engine::GameObject::Create("Panic");
        g->transform()->setPosition(at);
        return g->AddComponent<PanicCollectible>();
    };
    PanicCollectible* open = make({0, 0, 0});
    // The direction is drawn at random, so one good draw proves little; ten are checked.
    for (int trial = 0; trial < 10; ++trial) {
        const Vec3 d = open->RunDirection({-4, 0, 0});
        EXPECT_NEAR(glm::length(d), 1, 1e-4f);
        // The threat stands at -x, so straight away is +x and a direction within 90 degrees of it
        // has no negative x.
        EXPECT_GT(d.x, -1e-3f) << "within 90 degrees of straight away from the threat";
    }
    // A wall of the floor's edge 1 m ahead (x = 10): the ways toward it are blocked.
    PanicCollectible* edge = make({9, 0, 0});
    for (int trial = 0; trial < 10; ++trial) {
        const Vec3 d = edge->RunDirection({5, 0, 0});
        ASSERT_GT(glm::length(d), 0.5f);
        engine::NavMeshHit hit;
        // Straight ahead the floor ends after 1 m, so a ray of the full clear length would hit the
        // edge there. The ray along the chosen direction must reach its end without a hit.
        EXPECT_FALSE(
            engine::NavMesh::Raycast({9, 0, 0}, Vec3(9, 0, 0) + d * PanicCollectible::ClearMove, hit));
    }
    PanicCollectible* boxed = make({20.6f, 0, 0.6f});
    // A zero vector is the sign for no way out, so a caller has to check for it before using the
    // direction.
    EXPECT_EQ(boxed->RunDirection({19, 0, 0.6f}), Vec3(0));
}

TEST_F(SpawnerLayoutTest, AnOpenWithinTheWindowOnlyRestartsItAndACloseInItIsIgnored) {
    auto* portal = engine::GameObject::Create("Portal")->AddComponent<PortalOpener>();
    engine::Transform* left = engine::GameObject::Create("Left")->transform();
    engine::Transform* right = engine::GameObject::Create("Right")->transform();
    portal->leftDoor = left;
    portal->rightDoor = right;
    EXPECT_FALSE(portal->IsOpenning());
    portal->Open();
    EXPECT_TRUE(portal->IsOpenning());
    Step(18);  // 0.3 s
    // The second call comes 0.3 s into the window. At the next check 0.7 s have passed since the
    // first opening but just 0.4 s since this one.
    portal->Open();
    Step(24);  // 0.4 s: past the first window, inside the restarted one
    EXPECT_TRUE(portal->IsOpenning());
    portal->Close();
    Step(12);
    // The doors turn in opposite directions, and the left one's negative angle reads as 360 minus
    // the opening angle. Both stand fully open although a close was asked for.
    EXPECT_NEAR(left->localEulerAngles().z, 360 - PortalOpener::OpenAngle, 0.5f) << "the close was ignored";
    EXPECT_NEAR(right->localEulerAngles().z, PortalOpener::OpenAngle, 0.5f);
    EXPECT_FALSE(portal->IsOpenning());
    // The window is over by now, 0.6 s after the last opening, so this close takes effect and 40
    // frames let the doors swing back.
    portal->Close();
    Step(40);
    EXPECT_NEAR(std::fmod(left->localEulerAngles().z + 360, 360), 0, 0.5f);
    EXPECT_NEAR(std::fmod(right->localEulerAngles().z + 360, 360), 0, 0.5f);
}

}  // namespace
