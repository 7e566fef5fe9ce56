/*
 * Checks what the render loop does in a frame: which cameras run and in what order, which
 * renderers they see, and what features add. Tests set up cameras and cubes, advance the world
 * with Step and then read the RenderSystem statistics, the visible flags or a feature's log. The
 * active pipeline asset is global, set through GraphicsSettings, and its features are asked for
 * passes once per camera in a frame. Statistics are compared after a single Step, so they describe
 * the last frame.
 */
#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

#include <fstream>

#include "RenderFixture.h"
#include "engine/render/EyeFeature.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

// Records what the pipeline asks of it.
class RecordingFeature : public RenderFeature {
  public:
    // A pass that writes its label and the camera's name to the owner's log, such as
    // "early@World". The owner pointer must be set before the pass runs, which Create does.
    struct Step : RenderPass {
        RecordingFeature* owner = nullptr;
        std::string label;
        void Execute(RenderContext& ctx, const CameraData& cam) override {
            owner->log.push_back(label + "@" + cam.camera->name());
            if (owner->drawWith) ctx.DrawLayers(-1, owner->drawWith, true);
        }
    };
    int creates = 0;
    int addCalls = 0;
    std::vector<std::string> log;
    // Null makes the passes log without drawing. When set, they also draw with this material
    // through layer mask -1, which has every bit set.
    Material* drawWith = nullptr;
    // The queue receives the addresses of these passes and runs them after AddRenderPasses has
    // returned, so they are members and not locals.
    Step late, early;

    void Create() override {
        ++creates;
        late.owner = early.owner = this;
        late.label = "late";
        late.renderPassEvent = RenderPassEvent::AfterRenderingTransparents;
        early.label = "early";
        early.renderPassEvent = RenderPassEvent::BeforeRenderingOpaques;
    }
    // Counts one call per camera and frame, which the tests use to tell whether the feature was
    // asked at all.
    void AddRenderPasses(RenderPassQueue& queue, const CameraData&) override {
        ++addCalls;
        queue.EnqueuePass(&late);  // enqueued out of order on purpose
        queue.EnqueuePass(&early);
    }
};

class PipelineTest : public RenderFixture {};

TEST_F(PipelineTest, CreateOnceAddPassesPerCameraInEventOrder) {
    MakeCamera()->gameObject()->setName("World");
    auto* weapon = MakeCamera();
    weapon->gameObject()->setName("Weapon");
    // Higher depth renders later, so this camera follows World.
    weapon->depth = 1;
    RenderPipelineAsset asset;
    // The asset takes ownership and hands back a base pointer, hence the cast. The pointer is good
    // for as long as the asset lives.
    auto* f = static_cast<RecordingFeature*>(asset.AddOwnedFeature(std::make_unique<RecordingFeature>()));
    GraphicsSettings::setRenderPipeline(&asset);
    Step(3);
    EXPECT_EQ(f->creates, 1);
    // Three frames with two cameras make 6 calls, while Create ran a single time.
    EXPECT_EQ(f->addCalls, 6);
    // One frame logs four entries, two passes for each of two cameras. The ASSERT guards the
    // indexing below.
    ASSERT_GE(f->log.size(), 4u);
    EXPECT_EQ(f->log[0], "early@World");
    EXPECT_EQ(f->log[1], "late@World");
    EXPECT_EQ(f->log[2], "early@Weapon") << "cameras in depth order";

    // Swapping the asset at run time: the old one's feature is no longer asked.
    RenderPipelineAsset plain;
    GraphicsSettings::setRenderPipeline(&plain);
    Step();
    EXPECT_EQ(f->addCalls, 6);
    // Switched off before its asset is set again, so the count staying at 6 is due to the flag and
    // not to the asset.
    f->isActive = false;
    GraphicsSettings::setRenderPipeline(&asset);
    Step();
    EXPECT_EQ(f->addCalls, 6) << "inactive features add nothing";
}

TEST_F(PipelineTest, VisibilityFollowsCullingAndLayers) {
    Camera* cam = MakeCamera({0, 1, -5});
    auto* front = CreatePrimitive(PrimitiveType::Cube)->GetComponent<MeshRenderer>();
    auto* behind = CreatePrimitive(PrimitiveType::Cube)->GetComponent<MeshRenderer>();
    // The camera stands at z = -5 with no rotation and looks along +z, so z = -20 is behind it.
    behind->transform()->setPosition({0, 1, -20});
    auto* hidden = CreatePrimitive(PrimitiveType::Cube)->GetComponent<MeshRenderer>();
    hidden->gameObject()->setLayer(9);
    // All layers but 9: the cube on that layer would be in view, and the mask alone hides it.
    cam->cullingMask = ~(1 << 9);
    Step();
    EXPECT_TRUE(front->isVisible());
    EXPECT_FALSE(behind->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(RenderSystem::stats().visibleRenderers, 1);
    // The flag is read again after another Step, in which the disabled renderer is no longer found
    // visible.
    front->setEnabled(false);
    Step();
    EXPECT_FALSE(front->isVisible());
}

// A renderer held off the screen is drawn by no camera, and switching `enabled` meanwhile (as
// game code does for its own reasons) neither brings it back nor loses the hold.
TEST_F(PipelineTest, ARendererHeldOffIsDrawnByNoCameraWhateverItsEnabledSwitchSays) {
    MakeCamera({0, 1, -5});
    MakeCamera({0, 1, -6})->depth = 1;
    auto* piece = CreatePrimitive(PrimitiveType::Cube)->GetComponent<MeshRenderer>();
    Step();
    ASSERT_TRUE(piece->isVisible());
    piece->setForceRenderingOff(true);
    // The flag falls as soon as the hold is set, with no frame in between, so code asking right
    // away gets the right answer.
    EXPECT_FALSE(piece->isVisible()) << "not left marked seen";
    // Off and then on: neither value of enabled may lift the hold.
    for (bool enabled : {false, true}) {
        piece->setEnabled(enabled);
        Step();
        EXPECT_FALSE(piece->isVisible()) << "enabled " << enabled;
        EXPECT_EQ(RenderSystem::stats().visibleRenderers, 0);
    }
    // Let go while switched off it stays off; switched on again it is drawn.
    piece->setEnabled(false);
    // The hold and the enabled switch are separate states, and a renderer is drawn when it is
    // enabled and not held.
    piece->setForceRenderingOff(false);
    Step();
    EXPECT_FALSE(piece->isVisible());
    piece->setEnabled(true);
    Step();
    EXPECT_TRUE(piece->isVisible());
    // The count is per camera, so one cube seen by two cameras makes 2.
    EXPECT_EQ(RenderSystem::stats().visibleRenderers, 2) << "both cameras";
}

TEST_F(PipelineTest, AnOverlayCameraWithNothingToAddIsSkipped) {
    // The main view and an overlay camera for layer 9 (a weapon), which clears only depth.
    MakeCamera({0, 1, -5})->cullingMask = ~(1 << 9);
    // Sees layer 9 alone, the one layer the main camera leaves out, so the weapon is drawn once
    // and the plain cube never reaches this camera.
    Camera* overlay = MakeCamera({0, 1, -5});
    overlay->cullingMask = 1 << 9;
    overlay->depth = 1;
    overlay->clearFlags = CameraClearFlags::Depth;
    CreatePrimitive(PrimitiveType::Cube);
    auto* weapon = CreatePrimitive(PrimitiveType::Cube)->GetComponent<MeshRenderer>();
    weapon->gameObject()->setLayer(9);
    struct Case {
        const char* what;
        bool weaponShown;
        CameraClearFlags clear;
        int skipped;
    };
    // A camera may be skipped when it has nothing to draw and its clear leaves the picture as it
    // was. Clearing depth or nothing qualifies; clearing to a solid colour changes the picture, so
    // that camera has to run even when empty.
    const Case cases[] = {{"weapon shown", true, CameraClearFlags::Depth, 0},
                          {"no weapon, depth clear", false, CameraClearFlags::Depth, 1},
                          {"no weapon, clears nothing", false, CameraClearFlags::Nothing, 1},
                          {"no weapon, clears colour too", false, CameraClearFlags::SolidColor, 0}};
    for (const Case& c : cases) {
        weapon->gameObject()->SetActive(c.weaponShown);
        overlay->clearFlags = c.clear;
        Step();
        // Skipped cameras are still part of this count.
        EXPECT_EQ(RenderSystem::stats().cameras, 2) << c.what;
        EXPECT_EQ(RenderSystem::stats().skippedCameras, c.skipped) << c.what;
        // The plain cube in the main view is always there; the weapon adds one when shown.
        EXPECT_EQ(RenderSystem::stats().visibleRenderers, c.weaponShown ? 2 : 1) << c.what;
    }
}

TEST_F(PipelineTest, EyeFeatureFromContentRedrawsItsLayer) {
    testsupport::TempFolder folder("pipeline_content");
    const std::string root = folder.string();
    std::filesystem::create_directories(root + "/Render");
    std::ofstream(root + "/Render/EyeMaterial.json")
        << R"({"type": "Material", "shader": "Solid", "zTest": "Always"})";
    // 512 is 1 << 9, the layer given to the capsules below.
    std::ofstream(root + "/Render/EyeFeature.json")
        << R"({"type": "EyeFeature", "layerMask": 512, "overrideMaterial": "Render/EyeMaterial"})";
    // Loading this asset pulls in the rest by path: the asset names the feature and the feature
    // names its material.
    std::ofstream(root + "/Render/Eye.json")
        << R"({"type": "RenderPipelineAsset", "features": ["Render/EyeFeature"]})";
    Content::SetRoot(root);
    Assets::Clear();
    auto* eye = Assets::Load<RenderPipelineAsset>("Render/Eye");
    ASSERT_TRUE(eye);
    ASSERT_EQ(eye->features().size(), 1u);
    // The cast confirms that the "type" in the JSON chose the class of the feature.
    auto* feature = dynamic_cast<EyeFeature*>(eye->features()[0]);
    ASSERT_TRUE(feature);
    ASSERT_TRUE(feature->overrideMaterial());
    EXPECT_EQ(feature->overrideMaterial()->zTest, CompareFunction::Always);

    MakeCamera({0, 1, -5});
    for (int i = 0; i < 3; ++i)
        CreatePrimitive(PrimitiveType::Capsule)->setLayer(9);
    CreatePrimitive(PrimitiveType::Cube);
    Step();
    // The baseline is taken in the same scene before the asset is set, so the difference comes
    // from the feature. The cube is not on layer 9 and adds nothing to it: three capsules, three
    // more draws.
    int plain = RenderSystem::stats().drawCalls;
    GraphicsSettings::setRenderPipeline(eye);
    Step();
    EXPECT_EQ(RenderSystem::stats().drawCalls, plain + 3) << "the three enemies are drawn once more";
}

TEST_F(PipelineTest, GlobalFloatArraysHoldAtMost32) {
    // Forty values go in and 32 are kept: a longer array is cut, not refused. It is set by name
    // and found by id.
    RenderContext::SetGlobalFloatArray("_Offsets", std::vector<float>(40, 1.f));
    const auto* a = RenderContext::globals().FindFloatArray(Shader::PropertyToID("_Offsets"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->size(), 32u);
}

}  // namespace
