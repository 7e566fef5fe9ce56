// What the outline passes record, read back from the commands the camera's frame played
// (headless: nothing is drawn, every command is kept).
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/EyeFeature.h"
#include "engine/render/GraphicsBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "interface/outline/IgnoreOutline.h"
#include "interface/outline/OutlineBehaviour.h"
#include "interface/outline/OutlineConstants.h"
#include "interface/outline/OutlineFeature.h"
#include "interface/outline/OutlineResources.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Plugins::Outline;
using engine::RenderCommand;
using engine::RenderCommandOp;

// Plays frames through a pipeline that holds the outline feature and inspects the commands they
// recorded. A test places objects with Cube, calls RecordFrame, then picks commands with Ops and
// asks the Before helpers which target, samples or global value applied to them. The camera sits
// at z -6 and looks towards positive z, so objects near the origin are in view.
class OutlinePassTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        OutlineFeature::ResetForTests();
        engine::Screen::SetSize(1280, 720);
        feature.SetResources(&resources);
        pipeline.AddFeature(&feature);
        engine::GraphicsSettings::setRenderPipeline(&pipeline);
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform()->setPosition({0, 0, -6});
        camera = cam->AddComponent<engine::Camera>();
    }
    void TearDown() override {
        // The recorder is a plain pointer to this fixture's log, so it is taken away before the
        // log is destroyed.
        engine::RenderContext::SetRecorder(nullptr);
        OutlineFeature::ResetForTests();
        WorldTest::TearDown();
    }

    // Makes a cube that outlines itself through its behaviour. The intensity is 3 unless the test
    // changes it afterwards.
    engine::GameObject* Cube(const engine::Vec3& at, const engine::Color& color, float width) {
        engine::GameObject* g = engine::CreatePrimitive(engine::PrimitiveType::Cube);
        g->transform()->setPosition(at);
        auto* b = g->AddComponent<OutlineBehaviour>();
        b->Settings.SetColor(color);
        b->Settings.SetWidth(width);
        b->Settings.SetIntensity(3);
        return g;
    }
    // Settles registration (the feature is made by the first frame), then records one frame.
    void RecordFrame() {
        Step(2);
        // Cleared after settling and recorded for a single step, so the counts in the tests are
        // for exactly one frame.
        log.Clear();
        engine::RenderContext::SetRecorder(&log);
        Step();
        engine::RenderContext::SetRecorder(nullptr);
    }
    // Returns the matching commands in the order they were played. The pointers lead into the log
    // itself, so they have to be fetched again after another RecordFrame.
    std::vector<const RenderCommand*> Ops(RenderCommandOp op) const {
        std::vector<const RenderCommand*> out;
        for (const RenderCommand& c : log.commands())
            if (c.op == op) out.push_back(&c);
        return out;
    }
    // The target set last before the command at index i.
    engine::RenderTargetIdentifier TargetBefore(const RenderCommand* at) const {
        // The command is found by its address, so it has to come from Ops on the same recording.
        // With no target set before it, the default identifier is returned.
        engine::RenderTargetIdentifier t;
        for (const RenderCommand& c : log.commands()) {
            if (&c == at) break;
            if (c.op == RenderCommandOp::SetRenderTarget) t = c.target;
        }
        return t;
    }
    // The samples set last before the command.
    std::vector<float> SamplesBefore(const RenderCommand* at) const {
        // Each later array replaces the one before, as it would for the shader; the result is
        // empty when none was set.
        std::vector<float> s;
        for (const RenderCommand& c : log.commands()) {
            if (&c == at) break;
            if (c.op == RenderCommandOp::SetGlobalFloatArray && c.id == OutlineConstants::SamplesId())
                s = *log.Array(c.array);
        }
        return s;
    }
    // The value a global float had when the command ran (def when never set in the frame).
    float GlobalBefore(const RenderCommand* at, int id, float def) const {
        // A null command matches nothing, so the walk runs to the end of the log and gives the
        // value the frame leaves behind.
        float v = def;
        for (const RenderCommand& c : log.commands()) {
            if (&c == at) break;
            if (c.op == RenderCommandOp::SetGlobalFloat && c.id == id) v = c.value;
        }
        return v;
    }
    // Adds the mask draws and the blurs, so 0 means that neither part of an outline was recorded.
    int DrawCount() const {
        return static_cast<int>(Ops(RenderCommandOp::DrawRenderer).size() +
                                Ops(RenderCommandOp::DrawProcedural).size());
    }

    // The feature is given a pointer to the resources and the pipeline a pointer to the feature.
    // Members are destroyed in reverse order, so declaring them this way round keeps each
    // pointer's object alive longer than its holder.
    OutlineResources resources;
    OutlineFeature feature;
    engine::RenderPipelineAsset pipeline;
    engine::Camera* camera = nullptr;
    engine::CommandBuffer log;
};

TEST_F(OutlinePassTest, ATwoMaterialRendererDrawsTwoMaskPartsThenBothBlurs) {
    engine::GameObject* g = Cube({0, 0, 0}, engine::Color::Red(), 4);
    auto* r = g->GetComponent<engine::MeshRenderer>();
    // The number of mask draws follows the materials: two of them give one draw for submesh 0 and
    // one for submesh 1.
    r->setSharedMaterials({engine::Material::Default(), engine::Material::Default()});
    RecordFrame();

    auto gets = Ops(RenderCommandOp::GetTemporaryRT), releases = Ops(RenderCommandOp::ReleaseTemporaryRT);
    ASSERT_EQ(gets.size(), 2u);
    EXPECT_EQ(gets[0]->id, OutlineConstants::MaskTexId());
    EXPECT_EQ(gets[1]->id, OutlineConstants::TempTexId());
    // Four channels: objects over one another share the targets, a channel each.
    EXPECT_EQ(gets[0]->desc.format, engine::RenderTexture::Format::RGBA8);
    // The mask needs neither depth nor multisampling, and it is as wide as the camera's picture.
    EXPECT_EQ(gets[0]->desc.depthBits, 0);
    EXPECT_EQ(gets[0]->desc.msaaSamples, 1);
    EXPECT_EQ(gets[0]->desc.width, camera->pixelWidth());
    ASSERT_EQ(releases.size(), 2u);
    // Every temporary target taken has to be given back, or each further frame would hold on to
    // more of them.
    EXPECT_EQ(engine::RenderContext::temporariesHeld(), 0);

    auto masks = Ops(RenderCommandOp::DrawRenderer);
    ASSERT_EQ(masks.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(masks[i]->renderer.get(), r);
        EXPECT_EQ(masks[i]->material->name(), "Render");
        EXPECT_EQ(masks[i]->pass, OutlineConstants::RenderShaderDefaultPassId);
        EXPECT_EQ(masks[i]->subMesh, i);
        EXPECT_EQ(TargetBefore(masks[i]), engine::RenderTargetIdentifier(OutlineConstants::MaskTexId()));
    }
    // The horizontal blur writes to the temporary target and the vertical one to the camera's, so
    // their order matters: the second works on the result of the first.
    auto blurs = Ops(RenderCommandOp::DrawProcedural);
    ASSERT_EQ(blurs.size(), 2u);
    EXPECT_EQ(blurs[0]->material->name(), "Outline");
    EXPECT_EQ(blurs[0]->pass, OutlineConstants::OutlineShaderHPassId);
    EXPECT_EQ(TargetBefore(blurs[0]), engine::RenderTargetIdentifier(OutlineConstants::TempTexId()));
    EXPECT_EQ(blurs[1]->pass, OutlineConstants::OutlineShaderVPassId);
    EXPECT_EQ(TargetBefore(blurs[1]), engine::RenderTargetIdentifier::CameraTarget());
    // A blur is drawn as a single triangle, with no vertex data of its own.
    EXPECT_EQ(blurs[0]->vertexCount, 3);
    EXPECT_EQ(blurs[0]->instanceCount, 1);
    // The samples depend on the width, here 4, and still have to be in force when the second blur
    // runs.
    const auto& expected = resources.GetSamples(4);
    EXPECT_EQ(SamplesBefore(blurs[1]), std::vector<float>(expected.begin(), expected.end()));

    // The same outline under the eye view's asset, which lists the feature too.
    engine::RenderPipelineAsset eye;
    eye.AddOwnedFeature(std::make_unique<engine::EyeFeature>());
    // The feature now belongs to two assets, but only the active one runs it: two blurs are
    // expected, not four.
    eye.AddFeature(&feature);
    engine::GraphicsSettings::setRenderPipeline(&eye);
    RecordFrame();
    EXPECT_EQ(Ops(RenderCommandOp::DrawProcedural).size(), 2u);
}

TEST_F(OutlinePassTest, EachObjectDrawsWithItsOwnColourWidthAndIntensity) {
    Cube({-2, 0, 0}, engine::Color::Red(), 2);
    engine::GameObject* blue = Cube({2, 0, 0}, engine::Color::Blue(), 6);
    blue->GetComponent<OutlineBehaviour>()->Settings.SetIntensity(8);
    RecordFrame();

    // Apart on screen, the two share each target: both masks, both horizontal blurs, then both
    // vertical ones.
    auto blurs = Ops(RenderCommandOp::DrawProcedural);
    ASSERT_EQ(blurs.size(), 4u);
    // One switch each to the mask, the temporary target and the camera's. Outlining the objects
    // one after the other would take six.
    EXPECT_EQ(Ops(RenderCommandOp::SetRenderTarget).size(), 3u);
    struct Want {
        engine::Color color;
        float width, intensity;
        int pass;
    };
    const int h = OutlineConstants::OutlineShaderHPassId, v = OutlineConstants::OutlineShaderVPassId;
    const Want want[] = {{engine::Color::Red(), 2, 3, h},
                         {engine::Color::Blue(), 6, 8, h},
                         {engine::Color::Red(), 2, 3, v},
                         {engine::Color::Blue(), 6, 8, v}};
    for (size_t i = 0; i < 4; ++i) {
        // Colour, width and intensity travel in a block with each draw, which lets draws under one
        // target differ. The samples are a global array instead, so the right ones must be in
        // force at each draw: for widths 2 and 6, then 2 and 6 again.
        const engine::MaterialPropertyBlock* b = log.Block(blurs[i]->block);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(blurs[i]->pass, want[i].pass) << i;
        EXPECT_EQ(b->GetColor(OutlineConstants::ColorId()), want[i].color) << i;
        EXPECT_EQ(b->GetFloat(OutlineConstants::WidthId()), want[i].width) << i;
        EXPECT_EQ(b->GetFloat(OutlineConstants::IntensityId()), want[i].intensity) << i;
        const auto& s = resources.GetSamples(want[i].width);
        EXPECT_EQ(SamplesBefore(blurs[i]), std::vector<float>(s.begin(), s.end())) << i;
    }
}

TEST_F(OutlinePassTest, OverlappingObjectsTakeAChannelEachAndAreOutlinedInOrder) {
    // Five cubes over one another: four channels of one pair of targets, then a second round.
    const engine::Color colors[] = {engine::Color::Red(), engine::Color::Blue(), engine::Color::Green(),
                                    engine::Color::White(), engine::Color::Black()};
    // Each cube is a little further right and nearer to the camera than the last, so the order of
    // creation and the order from far to near agree.
    for (int i = 0; i < 5; ++i)
        Cube({0.1f * static_cast<float>(i), 0, -0.3f * static_cast<float>(i)}, colors[i], 4);
    RecordFrame();

    const int colorMask = engine::Shader::ids().colorMask, channel = engine::Shader::ids().maskChannel;
    auto masks = Ops(RenderCommandOp::DrawRenderer), blurs = Ops(RenderCommandOp::DrawProcedural);
    ASSERT_EQ(masks.size(), 5u);
    // Five objects with two blurs each. The mask count stays at five because every cube has one
    // material.
    ASSERT_EQ(blurs.size(), 10u);
    const int h = OutlineConstants::OutlineShaderHPassId, v = OutlineConstants::OutlineShaderVPassId;
    // Draw order: the first four masks, their first blurs and their outlines; then the fifth's.
    const int wantChannel[] = {0, 1, 2, 3, 0};
    // The write mask is 8 shifted right by the channel: channel 2 gives 2. The fifth cube finds
    // all four channels taken and starts again at channel 0 with 8.
    const float wantMask[] = {8, 4, 2, 1, 8};
    for (int i = 0; i < 5; ++i) {
        // Blurs 0 to 3 are the first round's horizontal ones and 4 to 7 its vertical ones; 8 and 9
        // are the fifth cube's pair. Cube 2 therefore owns blurs 2 and 6.
        const RenderCommand* hb = blurs[i < 4 ? i : 8];
        const RenderCommand* vb = blurs[i < 4 ? 4 + i : 9];
        EXPECT_EQ(GlobalBefore(masks[i], colorMask, 15), wantMask[i]) << i << ": the mask writes its channel";
        EXPECT_EQ(hb->pass, h) << i;
        EXPECT_EQ(log.Block(hb->block)->GetFloat(colorMask), wantMask[i]) << i;
        EXPECT_EQ(TargetBefore(hb), engine::RenderTargetIdentifier(OutlineConstants::TempTexId())) << i;
        EXPECT_EQ(vb->pass, v) << i;
        EXPECT_EQ(log.Block(vb->block)->GetFloat(channel), wantChannel[i]) << i << ": the outline reads it";
        EXPECT_EQ(log.Block(vb->block)->GetFloat(colorMask), 15) << i << ": and draws every channel";
        EXPECT_EQ(log.Block(vb->block)->GetColor(OutlineConstants::ColorId()), colors[i]) << i;
        EXPECT_EQ(TargetBefore(vb), engine::RenderTargetIdentifier::CameraTarget()) << i;
    }
    // Each round clears its rectangles before any of its silhouettes goes in.
    std::vector<RenderCommandOp> order;
    for (const RenderCommand& c : log.commands())
        if (c.op == RenderCommandOp::DrawRenderer || c.op == RenderCommandOp::ClearRenderTarget)
            order.push_back(c.op);
    using O = RenderCommandOp;
    // Four clears, four masks, then one of each for the second round. The rectangles overlap, so a
    // clear between two masks of a round could wipe part of a silhouette already drawn.
    EXPECT_EQ(order, (std::vector<O>{O::ClearRenderTarget, O::ClearRenderTarget, O::ClearRenderTarget,
                                     O::ClearRenderTarget, O::DrawRenderer, O::DrawRenderer, O::DrawRenderer,
                                     O::DrawRenderer, O::ClearRenderTarget, O::DrawRenderer}));
    // Nothing the outlines set is left for the camera's other draws.
    EXPECT_EQ(GlobalBefore(nullptr, colorMask, 15), 15);
    // The outlines' textures are temporaries, so one left bound here would still be named after
    // its release.
    EXPECT_EQ(engine::RenderContext::globals().GetTexture(OutlineConstants::MainTexId()), nullptr);
}

// What the camera's frame asks of the GPU: the targets bound, in order.
class TargetLog : public engine::GraphicsBackend {
  public:
    // A null entry stands for the screen, that is, the camera's own picture.
    std::vector<engine::RenderTexture*> targets;
    int drawsOnScreen = 0;
    void SetTarget(engine::RenderTexture* target, engine::LoadAction, const engine::Vec4&) override {
        targets.push_back(target);
    }
    void Clear(bool, bool, const engine::Color&) override {}
    void DrawSky(const engine::Material*, const engine::FrameUniforms&) override {}
    void Draw(const engine::DrawItem&, const engine::FrameUniforms&, const engine::DrawOverrides&) override {
        Count();
    }
    void DrawFullscreen(const engine::Material*, int, const engine::MaterialProperties*,
                        const engine::FrameUniforms&) override {
        Count();
    }
    // Not counted, like the sky and the clears, so drawsOnScreen holds only object draws and
    // fullscreen passes.
    void DrawScreenQuad(const engine::Vec4&, const engine::Vec4&, const engine::Material*,
                        const engine::MaterialProperties*, const engine::Color&, int, int) override {}
    void ForgetMesh(const engine::Mesh*) override {}
    void ForgetTexture(const engine::Texture*) override {}
    bool ReadScreen(int, int, std::vector<uint8_t>&) override { return false; }

  private:
    // A draw goes to the target bound last, so it counts only if that was the screen. Draws made
    // before any target is bound are left out.
    void Count() {
        if (!targets.empty() && targets.back() == nullptr) ++drawsOnScreen;
    }
};

TEST_F(OutlinePassTest, TheCamerasPictureIsNeverLeftForTheOutlinesTargets) {
    // Two cubes over one another and one apart: before, each overlap cost a switch away from the
    // camera's picture and back, which a tiled or software renderer pays as a store and a reload.
    Cube({0, 0, 0}, engine::Color::Red(), 4);
    // This cube overlaps the first on screen, yet the two can share one round of targets because
    // each takes its own channel.
    Cube({0.5f, 0, -1}, engine::Color::Blue(), 4);
    Cube({-3, 0, 0}, engine::Color::Green(), 4);
    // Registration settles before the logging backend goes in, so that it sees one steady frame
    // only.
    Step(2);
    auto backend = std::make_unique<TargetLog>();
    TargetLog* gpu = backend.get();
    engine::RenderSystem::SetBackend(std::move(backend));
    Step();
    // Copied out first: the render system owns the backend, and gpu must not be used once
    // SetBackend replaces it.
    std::vector<engine::RenderTexture*> targets = gpu->targets;
    const int onScreen = gpu->drawsOnScreen;
    engine::RenderSystem::SetBackend(nullptr);

    // The masks, the first blurs, then the screen (bound again by the outlines: no switch).
    ASSERT_GE(targets.size(), 3u);
    EXPECT_NE(targets[0], nullptr);
    EXPECT_NE(targets[1], nullptr);
    // The first blur reads the mask while it writes, so the two cannot be the same texture.
    EXPECT_NE(targets[0], targets[1]);
    for (size_t i = 2; i < targets.size(); ++i)
        EXPECT_EQ(targets[i], nullptr) << i << ": nothing but the screen once it is bound";
    // The three masks and three horizontal blurs are drawn too, but into the other targets, so
    // they do not count here.
    EXPECT_EQ(onScreen, 3 + 3) << "the three cubes and their three outlines";
}

TEST_F(OutlinePassTest, OutlinesWithNothingToShowDrawNothing) {
    enum Case { WidthZero, OnlyRendererIgnored, RendererDisabled, OffScreen, Unregistered };
    struct Row {
        Case c;
        const char* name;
        // Whether the pass is still queued although nothing is drawn. Queuing goes by the
        // renderers registered, so a zero width, a disabled renderer or a cube out of view is only
        // dropped once the pass runs.
        bool enqueued;
    };
    const Row rows[] = {{WidthZero, "a width of 0", true},
                        {OnlyRendererIgnored, "its only renderer under IgnoreOutline", false},
                        {RendererDisabled, "its renderer disabled", true},
                        {OffScreen, "behind the camera", true},
                        {Unregistered, "its behaviour disabled", false}};
    for (const Row& row : rows) {
        engine::GameObject* g = Cube({0, 0, 0}, engine::Color::Red(), 4);
        auto* b = g->GetComponent<OutlineBehaviour>();
        switch (row.c) {
            case WidthZero:
                b->Settings.SetWidth(0);
                break;
            case OnlyRendererIgnored:
                g->AddComponent<IgnoreOutline>();
                // IgnoreOutline arrives after the behaviour, so the renderers are collected again
                // with it in place; the object then has none left.
                b->Refresh();
                break;
            case RendererDisabled:
                g->GetComponent<engine::MeshRenderer>()->setEnabled(false);
                break;
            case OffScreen:
                // With the camera at z -6 looking the other way, this is 14 units behind it.
                g->transform()->setPosition({0, 0, -20});
                break;
            case Unregistered:
                b->setEnabled(false);
                break;
        }
        RecordFrame();
        EXPECT_EQ(DrawCount(), 0) << row.name;
        // Having no draws is not enough: taking targets and clearing them for nothing would still
        // cost the frame.
        EXPECT_EQ(Ops(RenderCommandOp::GetTemporaryRT).size(), 0u) << row.name << ": no target is taken";
        engine::RenderPassQueue queue;
        engine::CameraData data;
        data.camera = camera;
        // The feature is asked directly, because a pass that is queued but records nothing leaves
        // no trace in the log.
        feature.AddRenderPasses(queue, data);
        EXPECT_EQ(!queue.passes().empty(), row.enqueued)
            << row.name << ": only a pass holding renderers the camera draws runs";
        EXPECT_EQ(engine::RenderContext::temporariesHeld(), 0) << row.name;
        // Removed at once, so that this row's cube cannot add to the next row's counts.
        engine::Object::DestroyImmediate(g);
    }
}

}  // namespace
