/*
 * Runs a component that fills an image from empty to full over a given duration. The fixture puts
 * both on one object and steps once so that they have started; tests then call Tween, let game
 * time pass with StepFor and read the image's fill amount.
 */
#include <gtest/gtest.h>

#include "core/scene/TweenFillAmount.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RandomSources.h"
#include "tests/support/WorldTest.h"

namespace {

class TweenFillAmountTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::GameObject* g = engine::GameObject::Create("Bar");
        image = g->AddComponent<engine::ui::Image>();
        image->type = engine::ui::Image::Type::Filled;
        fill = g->AddComponent<TweenFillAmount>();
        Step();
    }
    void StepFor(float seconds) {
        float start = engine::Time::time();
        while (engine::Time::time() - start < seconds - 1e-4f)
            Step();
    }
    engine::ui::Image* image = nullptr;
    TweenFillAmount* fill = nullptr;
};

TEST_F(TweenFillAmountTest, FillsOverTheDurationThenStaysFull) {
    // Through the method content binds, as a control in a scene would call it.
    const engine::MethodEntry* m = engine::TypeRegistry::FindMethod(*fill, "Tween");
    ASSERT_NE(m, nullptr);
    // The literal must be a float: std::any keeps the exact type and converts nothing when it is
    // read.
    std::any two = 2.0f;
    m->call(*fill, &two);
    StepFor(1);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 0.01f);
    StepFor(1);
    EXPECT_NEAR(image->fillAmount(), 1.f, 1e-3f);
    // A further second past the end shows that the amount stays at exactly 1 and does not run on.
    StepFor(1);
    EXPECT_EQ(image->fillAmount(), 1.f);
}

TEST_F(TweenFillAmountTest, DisablingStopsTheFillAndLeavesItFull) {
    fill->Tween(2);
    StepFor(1);
    fill->setEnabled(false);
    // No frame is stepped in between, so disabling itself must complete the fill.
    EXPECT_EQ(image->fillAmount(), 1.f);
    fill->setEnabled(true);
    // A fill that resumed would stand at about 0.75 now, 1.5 s into its 2.
    StepFor(0.5f);
    EXPECT_EQ(image->fillAmount(), 1.f) << "the stopped fill does not come back";
}

}  // namespace
