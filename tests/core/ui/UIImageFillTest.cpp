/*
 * Checks a fill bar whose SetValue() clamps its target, skips tiny changes, and then writes the
 * image at once or eases it there.
 */
#include <gtest/gtest.h>

#include "core/ui/UIImageFill.h"
#include "engine/ui/Image.h"
#include "tests/core/ui/ScreensTestSupport.h"

namespace {

using screenstest::ScreensTest;

// A screen-space canvas to hang the bar on.
class UIImageFillTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        root = MakeCanvas("Root");
    }
    engine::GameObject* root = nullptr;
};

TEST_F(UIImageFillTest, FillBarMovesAtOnceOrEasesAndIgnoresTinyChanges) {
    auto* g = MakeChild("Bar", root);
    auto* image = g->AddComponent<engine::ui::Image>();
    image->setFillAmount(0);
    auto* fill = g->AddComponent<UIImageFill>();
    fill->image = image;

    fill->SetValue(0.005f, 0);  // below 0.01 from 0: nothing
    EXPECT_FLOAT_EQ(image->fillAmount(), 0);
    fill->SetValue(2.f, 0);  // clamped, at once
    EXPECT_FLOAT_EQ(fill->value, 1.f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.f);

    // With a non-zero second argument the image still reads 1 right after the call, and half a
    // second later it lies between 0.5 and 1.
    fill->SetValue(0.5f, 1.f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.f);
    StepSeconds(0.5);
    EXPECT_GT(image->fillAmount(), 0.5f);
    EXPECT_LT(image->fillAmount(), 1.f);
    // A new value stops the running tween.
    fill->SetValue(0.2f, 0);
    // A tween still heading for 0.5 would overwrite the 0.2 during this second.
    StepSeconds(1);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.2f);
}

}  // namespace
