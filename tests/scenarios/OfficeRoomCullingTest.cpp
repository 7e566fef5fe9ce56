// The first office level drawn by its main camera: in the lobby, high above the building, it
// draws everything; from the player's start it leaves out the server room behind the wall in
// front of it, though that room lies in its view volume.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "tests/scenarios/OfficeMatchSupport.h"

namespace coretest {
namespace {

// Keeps the renderers the main camera handed the pipeline in the last frame.
class DrawnByMain : public engine::RenderFeature {
  public:
    std::set<const engine::Renderer*> drawn;
    void AddRenderPasses(engine::RenderPassQueue&, const engine::CameraData& camera) override {
        if (camera.camera != engine::Camera::main()) return;
        drawn.clear();
        for (const engine::DrawItem& d : *camera.visible)
            drawn.insert(d.renderer);
    }
};

class OfficeRoomCullingTest : public OfficeMatchTestBase {};

TEST_F(OfficeRoomCullingTest, TheStartDrawsNothingOfTheRoomBehindTheWall) {
    engine::RenderPipelineAsset asset;
    auto* feature = static_cast<DrawnByMain*>(asset.AddOwnedFeature(std::make_unique<DrawnByMain>()));
    engine::GraphicsSettings::setRenderPipeline(&asset);
    AtTearDown([] { engine::GraphicsSettings::setRenderPipeline(nullptr); });
    OpenOffice();
    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_TRUE(engine::Camera::main()->roomCulling);
    Step();
    EXPECT_EQ(engine::RenderSystem::stats().roomCulled, 0) << "the lobby view is outside every room";
    engine::GameObject* serverFloor = engine::GameObject::Find("Floor Server Room 0");
    ASSERT_NE(serverFloor, nullptr);
    auto* floor = serverFloor->GetComponent<engine::Renderer>();
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(feature->drawn.count(floor) > 0, floor->isVisible()) << "drawn wherever in view";

    Play(Role::Human);
    StepSeconds(8);  // the camera's swoop down to the player's eye is over
    Step();
    EXPECT_GT(engine::RenderSystem::stats().roomCulled, 0);
    EXPECT_TRUE(floor->isVisible()) << "ahead of the player, behind the wall";
    EXPECT_FALSE(feature->drawn.count(floor));
}

}  // namespace
}  // namespace coretest
