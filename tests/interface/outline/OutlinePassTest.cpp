// What the outline passes record, read back from the commands the camera's frame played
// (headless: nothing is drawn, every command is kept).
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/EyeFeature.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderPipeline.h"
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
        engine::RenderContext::SetRecorder(nullptr);
        OutlineFeature::ResetForTests();
        WorldTest::TearDown();
    }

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
        log.Clear();
        engine::RenderContext::SetRecorder(&log);
        Step();
        engine::RenderContext::SetRecorder(nullptr);
    }
    std::vector<const RenderCommand*> Ops(RenderCommandOp op) const {
        std::vector<const RenderCommand*> out;
        for (const RenderCommand& c : log.commands())
            if (c.op == op) out.push_back(&c);
        return out;
    }
    // The target set last before the command at index i.
    engine::RenderTargetIdentifier TargetBefore(const RenderCommand* at) const {
        engine::RenderTargetIdentifier t;
        for (const RenderCommand& c : log.commands()) {
            if (&c == at) break;
            if (c.op == RenderCommandOp::SetRenderTarget) t = c.target;
        }
        return t;
    }
    // The samples set last before the command.
    std::vector<float> SamplesBefore(const RenderCommand* at) const {
        std::vector<float> s;
        for (const RenderCommand& c : log.commands()) {
            if (&c == at) break;
            if (c.op == RenderCommandOp::SetGlobalFloatArray && c.id == OutlineConstants::SamplesId())
                s = *log.Array(c.array);
        }
        return s;
    }
    int DrawCount() const {
        return static_cast<int>(Ops(RenderCommandOp::DrawRenderer).size() +
                                Ops(RenderCommandOp::DrawProcedural).size());
    }

    OutlineResources resources;
    OutlineFeature feature;
    engine::RenderPipelineAsset pipeline;
    engine::Camera* camera = nullptr;
    engine::CommandBuffer log;
};

TEST_F(OutlinePassTest, ATwoMaterialRendererDrawsTwoMaskPartsThenBothBlurs) {
    engine::GameObject* g = Cube({0, 0, 0}, engine::Color::Red(), 4);
    auto* r = g->GetComponent<engine::MeshRenderer>();
    r->setSharedMaterials({engine::Material::Default(), engine::Material::Default()});
    RecordFrame();

    auto gets = Ops(RenderCommandOp::GetTemporaryRT), releases = Ops(RenderCommandOp::ReleaseTemporaryRT);
    ASSERT_EQ(gets.size(), 2u);
    EXPECT_EQ(gets[0]->id, OutlineConstants::MaskTexId());
    EXPECT_EQ(gets[1]->id, OutlineConstants::TempTexId());
    EXPECT_EQ(gets[0]->desc.format, engine::RenderTexture::Format::R8);
    EXPECT_EQ(gets[0]->desc.depthBits, 0);
    EXPECT_EQ(gets[0]->desc.msaaSamples, 1);
    EXPECT_EQ(gets[0]->desc.width, camera->pixelWidth());
    ASSERT_EQ(releases.size(), 2u);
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
    auto blurs = Ops(RenderCommandOp::DrawProcedural);
    ASSERT_EQ(blurs.size(), 2u);
    EXPECT_EQ(blurs[0]->material->name(), "Outline");
    EXPECT_EQ(blurs[0]->pass, OutlineConstants::OutlineShaderHPassId);
    EXPECT_EQ(TargetBefore(blurs[0]), engine::RenderTargetIdentifier(OutlineConstants::TempTexId()));
    EXPECT_EQ(blurs[1]->pass, OutlineConstants::OutlineShaderVPassId);
    EXPECT_EQ(TargetBefore(blurs[1]), engine::RenderTargetIdentifier::CameraTarget());
    EXPECT_EQ(blurs[0]->vertexCount, 3);
    EXPECT_EQ(blurs[0]->instanceCount, 1);
    const auto& expected = resources.GetSamples(4);
    EXPECT_EQ(SamplesBefore(blurs[1]), std::vector<float>(expected.begin(), expected.end()));

    // The same outline under the eye view's asset, which lists the feature too.
    engine::RenderPipelineAsset eye;
    eye.AddOwnedFeature(std::make_unique<engine::EyeFeature>());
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

TEST_F(OutlinePassTest, OverlappingObjectsAreDrawnOneAfterTheOther) {
    Cube({0, 0, 0}, engine::Color::Red(), 4);
    Cube({0.5f, 0, -1}, engine::Color::Blue(), 4);
    RecordFrame();
    // Mask, horizontal, vertical for the first; then the same for the second, whose mask must
    // not hold the first one's silhouette.
    std::vector<RenderCommandOp> draws;
    for (const RenderCommand& c : log.commands())
        if (c.op == RenderCommandOp::DrawRenderer || c.op == RenderCommandOp::DrawProcedural ||
            c.op == RenderCommandOp::ClearRenderTarget)
            draws.push_back(c.op);
    using O = RenderCommandOp;
    EXPECT_EQ(draws,
              (std::vector<O>{O::ClearRenderTarget, O::DrawRenderer, O::DrawProcedural, O::DrawProcedural,
                              O::ClearRenderTarget, O::DrawRenderer, O::DrawProcedural, O::DrawProcedural}));
    auto blurs = Ops(RenderCommandOp::DrawProcedural);
    ASSERT_EQ(blurs.size(), 4u);
    EXPECT_EQ(log.Block(blurs[1]->block)->GetColor(OutlineConstants::ColorId()), engine::Color::Red());
    EXPECT_EQ(log.Block(blurs[2]->block)->GetColor(OutlineConstants::ColorId()), engine::Color::Blue());
}

TEST_F(OutlinePassTest, OutlinesWithNothingToShowDrawNothing) {
    enum Case { WidthZero, OnlyRendererIgnored, RendererDisabled, OffScreen, Unregistered };
    struct Row {
        Case c;
        const char* name;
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
                b->Refresh();
                break;
            case RendererDisabled:
                g->GetComponent<engine::MeshRenderer>()->setEnabled(false);
                break;
            case OffScreen:
                g->transform()->setPosition({0, 0, -20});
                break;
            case Unregistered:
                b->setEnabled(false);
                break;
        }
        RecordFrame();
        EXPECT_EQ(DrawCount(), 0) << row.name;
        EXPECT_EQ(Ops(RenderCommandOp::GetTemporaryRT).size(), row.enqueued ? 2u : 0u)
            << row.name << ": only a pass holding renderers the camera draws runs";
        EXPECT_EQ(engine::RenderContext::temporariesHeld(), 0) << row.name;
        engine::Object::DestroyImmediate(g);
    }
}

}  // namespace
