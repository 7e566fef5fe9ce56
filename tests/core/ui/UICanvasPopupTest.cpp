#include <gtest/gtest.h>

#include "core/ui/UICanvasPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/core/ui/ScreensTestSupport.h"

namespace {

using screenstest::ScreensTest;

// A screen-space canvas to hang the popup on.
class UICanvasPopupTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        root = MakeCanvas("Root");
    }
    engine::GameObject* root = nullptr;
};

TEST_F(UICanvasPopupTest, ATapOnThePopupBackgroundClosesIt) {
    auto* g = MakeChild("Popup", root);
    auto* bgObject = MakeChild("BG", g);
    bgObject->AddComponent<engine::ui::Image>();
    auto* bg = bgObject->AddComponent<engine::ui::Button>();
    g->SetActive(false);
    // Fields are set before the popup wakes, as content sets them.
    auto* popup = g->AddComponent<UICanvasPopup>();
    popup->btnBG = bg;
    popup->Awake();
    popup->Show(true, true);
    ASSERT_TRUE(popup->IsShow());
    bg->Press();
    EXPECT_FALSE(popup->IsShow());
    EXPECT_FALSE(g->activeSelf());
}

}  // namespace
