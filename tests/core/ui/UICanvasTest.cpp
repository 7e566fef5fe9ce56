/*
 * Checks the open and close rules of a screen component. The fixture hangs three closed screens
 * under one canvas; the tests drive them with Show() and read back the sibling order, the active
 * flag and the recorded callbacks. Activation comes before the open action, and deactivation comes
 * after the close action. Two flags decide whether a closed screen is disabled or destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/UICanvas.h"
#include "tests/core/ui/ScreensTestSupport.h"

namespace {

using screenstest::ScreensTest;

class UICanvasTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        root = MakeCanvas("Root");
        for (const char* name : {"A", "B", "C"}) {
            // The objects are inactive before the component is added, so the screens begin closed
            // and in the order ABC.
            auto* g = MakeChild(name, root);
            g->SetActive(false);
            screens.push_back(g->AddComponent<UICanvas>());
        }
    }
    // Joins the child names from first to last. The last letter is the screen in front.
    std::string Order() const {
        std::string s;
        for (int i = 0; i < root->transform()->childCount(); ++i)
            s += root->transform()->GetChild(i)->gameObject()->name();
        return s;
    }
    engine::GameObject* root = nullptr;
    std::vector<UICanvas*> screens;
};

TEST_F(UICanvasTest, OpeningBringsToFrontActivatesAndRunsTheOpenActionOnce) {
    UICanvas* a = screens[0];
    std::vector<std::string> calls;
    a->ActionOpen = [&] {
        // Records the active flag at the moment of the call, which is how the test sees whether
        // activation or the callback came first.
        calls.push_back(a->gameObject()->activeSelf() ? "open(active)" : "open(inactive)");
    };
    a->ActionClose = [&] {
        calls.push_back(a->gameObject()->activeSelf() ? "close(active)" : "close(inactive)");
    };

    a->Show(true, true);
    EXPECT_TRUE(a->IsShow());
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(Order(), "BCA");
    EXPECT_EQ(calls, std::vector<std::string>{"open(active)"});

    // Opening the shown screen again after another came forward: back in front, no callback.
    screens[1]->Show(true, true);
    // B goes from first to last place, so BCA becomes CAB. Opening A again then turns that into
    // CBA.
    EXPECT_EQ(Order(), "CAB");
    a->Show(true, false);
    EXPECT_EQ(Order(), "CBA");
    EXPECT_EQ(calls.size(), 1u);

    // Closing runs the close action while the object is still active, then deactivates it.
    a->Show(false, true);
    EXPECT_FALSE(a->IsShow());
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"open(active)", "close(active)"}));
    // Closing a closed screen does nothing, and neither moves it.
    a->Show(false, true);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(Order(), "CBA");
}

TEST_F(UICanvasTest, NoSortingKeepsTheSiblingOrder) {
    screens[0]->isAutoSetSortingLayer = false;
    screens[0]->Show(true, true);
    EXPECT_EQ(Order(), "ABC");
    screens[0]->Show(true, true);
    EXPECT_EQ(Order(), "ABC");
}

TEST_F(UICanvasTest, ClosingDisablesOrDestroysAsTheScreenIsSet) {
    struct Case {
        bool disable;
        bool destroy;
        bool destroyed;
    };
    // Disabling wins over destroying; with neither set the screen is disabled.
    const std::vector<Case> cases = {
        {true, false, false}, {true, true, false}, {false, true, true}, {false, false, false}};
    for (const Case& c : cases) {
        auto* g = MakeChild("Screen", root);
        auto* s = g->AddComponent<UICanvas>();
        s->isDisableWhenClosed = c.disable;
        s->isDestroyWhenClosed = c.destroy;
        // Reads null once the object is destroyed, where the raw g would dangle. That is why g is
        // read only in the cases that keep the object.
        engine::Ref<engine::GameObject> ref = g;
        s->Show(true, true);
        s->OnBackPressed();
        Step();
        // On failure both flags are printed side by side, so 01 names the case with only destroy
        // set.
        ASSERT_EQ(ref.get() == nullptr, c.destroyed) << c.disable << c.destroy;
        if (!c.destroyed) {
            EXPECT_FALSE(g->activeSelf());
        }
    }
}

TEST_F(UICanvasTest, NewScreenHasTheDefaultFlagsAndItsRectangle) {
    auto* g = MakeChild("S", root);
    auto* s = g->AddComponent<UICanvas>();
    EXPECT_EQ(s->Rect(), g->transform());
    EXPECT_FALSE(s->isDestroyWhenClosed);
    EXPECT_TRUE(s->isDisableWhenClosed);
    EXPECT_TRUE(s->isAutoSetSortingLayer);
}

}  // namespace
