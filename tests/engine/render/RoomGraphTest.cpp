// What a camera that culls by rooms draws: rooms behind walls are left out, rooms through
// openings in view are drawn, and anything it cannot place keeps everything drawn.
#include <gtest/gtest.h>

#include <set>

#include "RenderFixture.h"
#include "engine/render/EyeFeature.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RoomGraph.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// Keeps the renderers the camera handed the pipeline in the last frame.
class DrawnFeature : public RenderFeature {
  public:
    std::set<const Renderer*> drawn;
    void AddRenderPasses(RenderPassQueue&, const CameraData& camera) override {
        drawn.clear();
        for (const DrawItem& d : *camera.visible)
            drawn.insert(d.renderer);
    }
};

RoomGraph::Box B(Vec3 min, Vec3 max) {
    return {min, max};
}

// Four rooms in a row along x, all 3 m high and 10 m deep (z 0..10), 1 m walls between them:
//   C (x -11..-1) | wall | A (0..10) | door at z 4.5..5.5 | B (11..21) | door at z 8.5..9.5 | D (22..32)
// C has no opening at all. Nothing joins the outside.
class RoomGraphTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        graph = GameObject::Create("Rooms")->AddComponent<RoomGraph>();
        graph->bounds = B({-12, 0, 0}, {33, 3, 10});
        graph->rooms = {{"Outside", true, {}},
                        {"A", false, {B({0, 0, 0}, {10, 3, 10})}},
                        {"B", false, {B({11, 0, 0}, {21, 3, 10})}},
                        {"D", false, {B({22, 0, 0}, {32, 3, 10})}},
                        {"C", false, {B({-11, 0, 0}, {-1, 3, 10})}}};
        graph->openings = {{"door", {1, 2}, 0, B({10, 0, 4.5f}, {11, 2.2f, 5.5f})},
                           {"door", {2, 3}, 0, B({21, 0, 8.5f}, {22, 2.2f, 9.5f})}};
        inA = Cube({6, 1, 4});
        inB = Cube({16, 1, 5});
        inC = Cube({-6, 1, 5});
        inD = Cube({27, 1, 9});
        beyond = Cube({5, 1, -6});                 // past the bounds: the outside
        wall = Cube({10.5f, 1.5f, 2}, {1, 3, 4});  // between A and B, south of the door
        camera = MakeCamera();
        camera->roomCulling = true;
        feature = static_cast<DrawnFeature*>(pipeline.AddOwnedFeature(std::make_unique<DrawnFeature>()));
        GraphicsSettings::setRenderPipeline(&pipeline);
    }
    MeshRenderer* Cube(const Vec3& at, const Vec3& size = {0.5f, 0.5f, 0.5f}) {
        auto* r = CreatePrimitive(PrimitiveType::Cube)->GetComponent<MeshRenderer>();
        r->transform()->setPosition(at);
        r->transform()->setLocalScale(size);
        return r;
    }
    void Look(const Vec3& at, float yaw, float pitch = 0) {
        camera->transform()->setPosition(at);
        camera->transform()->setEulerAngles({pitch, yaw, 0});
        Step();
    }
    bool Drawn(const Renderer* r) const { return feature->drawn.count(r) > 0; }

    RoomGraph* graph = nullptr;
    Camera* camera = nullptr;
    MeshRenderer *inA = nullptr, *inB = nullptr, *inC = nullptr, *inD = nullptr, *beyond = nullptr,
                 *wall = nullptr;
    RenderPipelineAsset pipeline;
    DrawnFeature* feature = nullptr;
};

TEST_F(RoomGraphTest, DrawsTheRoomsSeenThroughOpeningsInView) {
    struct Case {
        const char* name;
        Vec3 eye;
        float yaw, pitch;
        std::vector<MeshRenderer**> drawn, culled;  // culled: in the view volume, yet not drawn
    };
    const Case cases[] = {
        // The second door is in the view volume but not through the first door.
        {"through the door", {2, 1.6f, 5}, 90, 0, {&inA, &inB, &wall}, {&inD}},
        {"through both doors in line", {2, 1.6f, 1.73f}, 70, 0, {&inA, &inB, &inD, &wall}, {}},
        {"at the wall with no opening", {2, 1.6f, 5}, -90, 0, {}, {&inC}},
        {"past the door's edge", {9, 1.6f, 9.5f}, 90, 0, {}, {&inB, &inD}},
        {"in the doorway", {10.5f, 1.6f, 5}, 90, 0, {&inB}, {}},
        {"the wall from the far room", {12, 1.6f, 1}, -90, 0, {&wall}, {&inA}},
        {"above every room", {5, 40, 5}, 0, 90, {&inA, &inB, &inC, &inD, &beyond, &wall}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Look(c.eye, c.yaw, c.pitch);
        for (MeshRenderer** r : c.drawn)
            EXPECT_TRUE(Drawn(*r)) << (*r == inA ? "A" : *r == inB ? "B" : *r == inD ? "D" : "other");
        for (MeshRenderer** r : c.culled) {
            EXPECT_TRUE((*r)->isVisible()) << "in the view volume";
            EXPECT_FALSE(Drawn(*r));
        }
    }
}

TEST_F(RoomGraphTest, WhatMovesIsPlacedAgainAndOnlyAskingCamerasCull) {
    Look({2, 1.6f, 5}, -90);
    EXPECT_FALSE(Drawn(inC));
    EXPECT_GT(RenderSystem::stats().roomCulled, 0);

    // Moved from the sealed room into the one the camera stands in.
    inC->transform()->setPosition({0.5f, 1, 5});
    Step();
    EXPECT_TRUE(Drawn(inC));
    inC->transform()->setPosition({-6, 1, 5});

    // Layers an active feature draws through walls stay in.
    inC->gameObject()->setLayer(9);
    auto* eye = static_cast<EyeFeature*>(pipeline.AddOwnedFeature(std::make_unique<EyeFeature>()));
    eye->layerMask = 1 << 9;
    Step();
    EXPECT_TRUE(Drawn(inC));
    eye->isActive = false;
    Step();
    EXPECT_FALSE(Drawn(inC));

    camera->roomCulling = false;
    Step();
    EXPECT_TRUE(Drawn(inC));
    EXPECT_EQ(RenderSystem::stats().roomCulled, 0);
}

TEST_F(RoomGraphTest, TheOutsideIsLookedThroughLikeAnyRoom) {
    // A yard south of A (the outside's own box) with a door from A, and past it room E behind
    // a door of its own.
    graph->bounds.min.z = -22;
    graph->rooms[0].boxes = {B({0, 0, -10}, {10, 3, -1})};
    graph->rooms.push_back({"E", false, {B({0, 0, -21}, {10, 3, -11})}});
    graph->openings.push_back({"door", {0, 1}, 2, B({4.5f, 0, -1}, {5.5f, 2.2f, 0})});
    graph->openings.push_back({"door", {5, 0}, 2, B({4.5f, 0, -11}, {5.5f, 2.2f, -10})});
    MeshRenderer* inE = Cube({5, 1, -16});
    Look({5, 1.6f, 8}, 180);
    EXPECT_TRUE(Drawn(beyond)) << "in the yard";
    EXPECT_TRUE(Drawn(inE)) << "through the yard";
    EXPECT_FALSE(Drawn(inC));
}

TEST_F(RoomGraphTest, TheSkyIsDrawnOnlyWhereAWayOutsideIsSeen) {
    // As above: a yard south of A with a door to it.
    graph->bounds.min.z = -22;
    graph->rooms[0].boxes = {B({0, 0, -10}, {10, 3, -1})};
    graph->openings.push_back({"door", {0, 1}, 2, B({4.5f, 0, -1}, {5.5f, 2.2f, 0})});
    camera->clearFlags = CameraClearFlags::Skybox;
    struct Case {
        const char* name;
        Vec3 eye;
        float yaw, pitch;
        int skies;
    };
    const Case cases[] = {
        {"through the door to the yard", {5, 1.6f, 8}, 180, 0, 1},
        {"in the yard", {5, 1.6f, -5}, 0, 0, 1},
        {"at the wall with no opening", {2, 1.6f, 5}, -90, 0, 0},
        {"through the door to B", {2, 1.6f, 5}, 90, 0, 0},
        {"above every room", {5, 40, 5}, 0, 90, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Look(c.eye, c.yaw, c.pitch);
        EXPECT_EQ(RenderSystem::stats().skies, c.skies);
    }
    camera->roomCulling = false;
    Look({2, 1.6f, 5}, -90);
    EXPECT_EQ(RenderSystem::stats().skies, 1) << "a camera that does not cull always has its sky";
}

TEST_F(RoomGraphTest, ABrokenGraphIsReportedAndCullsNothing) {
    testsupport::LogCapture log(LogLevel::Error);
    graph->openings.push_back({"door", {1, 9}, 0, B({-1, 0, 4}, {0, 2.2f, 5})});
    Look({2, 1.6f, 5}, -90);
    EXPECT_TRUE(Drawn(inC));
    EXPECT_TRUE(log.Saw(LogLevel::Error, "names room 9"));
}

}  // namespace
