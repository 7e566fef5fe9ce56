// Steady frames that outline objects (recording the outline passes' commands and playing them
// against the camera) allocate nothing. Counted with a replaced global operator new, so this
// file is its own test program.
// First, so that the warning it turns off holds for everything after it.
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "interface/outline/OutlineBehaviour.h"
#include "interface/outline/OutlineFeature.h"
#include "interface/outline/OutlineResources.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Plugins::Outline;

class OutlineFrameAllocations : public testsupport::WorldTest {};

TEST_F(OutlineFrameAllocations, SteadyOutlinedFramesAllocateNothing) {
    OutlineFeature::ResetForTests();
    engine::Screen::SetSize(1280, 720);
    OutlineResources resources;
    OutlineFeature feature;
    feature.SetResources(&resources);
    engine::RenderPipelineAsset pipeline;
    pipeline.AddFeature(&feature);
    engine::GraphicsSettings::setRenderPipeline(&pipeline);
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->transform()->setPosition({0, 0, -6});
    cam->AddComponent<engine::Camera>();
    // Two apart (one batch), one overlapping the first (a second batch), one rebuilt every frame.
    const engine::Vec3 at[] = {{-2, 0, 0}, {2, 0, 0}, {-1.5f, 0, -1}};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* g = engine::CreatePrimitive(engine::PrimitiveType::Cube);
        g->transform()->setPosition(at[i]);
        engine::CreatePrimitive(engine::PrimitiveType::Sphere)->transform()->SetParent(g->transform(), false);
        auto* b = g->AddComponent<OutlineBehaviour>();
        b->Settings.SetWidth(static_cast<float>(2 + 2 * i));
        b->Settings.SetColor({1, 0.2f * static_cast<float>(i), 0, 1});
        if (i == 2) b->Settings.SetUpdateMode(EOutlineUpdateMode::Children);
    }
    Step(10);
    ASSERT_GT(engine::RenderSystem::stats().drawCalls, 6) << "the outlines draw";
    allocations = 0;
    counting = true;
    Step(60);
    counting = false;
    EXPECT_EQ(allocations.load(), 0) << "allocations in 60 outlined frames";
    OutlineFeature::ResetForTests();
}

}  // namespace
