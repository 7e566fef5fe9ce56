/*
 * Drives two components that change a renderer's material: one sweeps a float property back and
 * forth between two bounds, the other tints its object as it wakes. The fixture gives a renderer
 * two slots, the default material in slot 0 and its own `shared` material in slot 1. Tests set the
 * component's fields, step frames and read the result back through the renderer, while `shared` is
 * read directly to see whether the asset itself changed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/scene/MaterialModifier.h"
#include "core/scene/MaterialValueModifier.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RandomSources.h"
#include "tests/support/WorldTest.h"

namespace {

class MaterialValueModifierTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        shared.SetFloat("_Glow", 0);
        g = engine::GameObject::Create("Sign");
        renderer = g->AddComponent<engine::MeshRenderer>();
        renderer->setSharedMaterials({engine::Material::Default(), &shared});
    }
    // The renderer gets this by address, so it must outlive the renderer's use of it; as a fixture
    // member it lasts until after TearDown.
    engine::Material shared;
    engine::GameObject* g = nullptr;
    engine::MeshRenderer* renderer = nullptr;
};

TEST_F(MaterialValueModifierTest, SweepsByItsSpeedPerFrameWhateverTheFrameTime) {
    auto* m = g->AddComponent<MaterialValueModifier>();
    m->targetMaterialSlot = 1;
    m->propertyName = "_Glow";
    m->valueMin = 0;
    m->valueMax = 1;
    m->speed = 0.1f;
    Step();  // starts and takes its first step
    std::vector<float> seen{renderer->materials()[1]->GetFloat("_Glow")};
    // seen[i] is the value after frame i + 1, so seen[12] is frame 13: three steps down from the
    // top, 1 - 3 * 0.1 = 0.7.
    for (int frame = 2; frame <= 13; ++frame) {
        // Frames of very different lengths.
        clock->Advance(frame % 2 ? 0.2 : 0.001);
        engine::World::Get().Step();
        seen.push_back(renderer->materials()[1]->GetFloat("_Glow"));
    }
    EXPECT_NEAR(seen[0], 0.1f, 1e-4f);
    EXPECT_NEAR(seen[9], 1.0f, 1e-4f) << "reaches the top on the 10th frame";
    EXPECT_NEAR(seen[10], 0.9f, 1e-4f) << "then falls";
    EXPECT_NEAR(seen[12], 0.7f, 1e-4f);
    // The renderer's own copy changes, not the shared asset.
    EXPECT_EQ(shared.GetFloat("_Glow"), 0);
}

TEST_F(MaterialValueModifierTest, AMissingSlotIsLoggedAndNothingBreaks) {
    testsupport::LogCapture log;
    auto* m = g->AddComponent<MaterialValueModifier>();
    m->targetMaterialSlot = 5;
    Step(3);
    // Three frames ran, so a message repeated on each frame would count 3 and fail.
    EXPECT_EQ(log.Count("no material in slot 5"), 1);
}

TEST_F(MaterialValueModifierTest, MaterialModifierTintsWithAPaleRandomOrTheSetColour) {
    for (bool isRandom : {true, false}) {
        engine::GameObject* prop = engine::GameObject::Create("Crate");
        prop->SetActive(false);  // fields set before it wakes
        prop->AddComponent<engine::MeshRenderer>()->setSharedMaterial(&shared);
        auto* mod = prop->AddComponent<MaterialModifier>();
        mod->isRandom = isRandom;
        mod->mainColor = engine::Color(0.2f, 0.4f, 0.6f, 1);
        prop->SetActive(true);
        engine::Color c = prop->GetComponent<engine::MeshRenderer>()->material()->color();
        float h, s, v;
        engine::math::RGBToHSV(c, h, s, v);
        // The random hue can't be predicted, so only saturation and value are checked.
        if (isRandom) {
            EXPECT_NEAR(s, 0.25f, 1e-3f);
            EXPECT_NEAR(v, 0.87f, 1e-3f);
        } else {
            // Blue alone tells the two cases apart: a random tint's smallest channel is 0.87 * (1
            // - 0.25) = 0.6525, which is above 0.6.
            EXPECT_NEAR(c.b, 0.6f, 1e-5f);
        }
    }
}

}  // namespace
