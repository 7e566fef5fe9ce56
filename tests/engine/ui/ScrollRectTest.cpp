#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

using engine::Vec2;
using engine::ui::RectTransform;
using engine::ui::ScrollRect;

namespace {

// A 400x300 viewport in the middle of the screen (x 760..1160) over four pages of content.
class ScrollTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas("Canvas");
        view = MakeRect("View", canvas->transform(), {0, 0}, {400, 300});
        view->gameObject()->AddComponent<engine::ui::Image>();
        view->gameObject()->AddComponent<engine::ui::Mask>();
        content = MakeRect("Content", view, {0, 0}, {1600, 300}, {0, 0.5f});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->vertical = false;
        scroll->snapToPages = true;
        scroll->onPageChanged.AddListener([this](int p) { pages.push_back(p); });
        Step();
    }
    engine::ui::Canvas* canvas = nullptr;
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<int> pages;
};

}  // namespace

TEST_F(ScrollTest, SnapsToTheNearestPageAndRaisesItsPageEvent) {
    EXPECT_EQ(scroll->PageCount(), 4);
    // 250 px to the left at 600 px/s: more than half a page, no flick.
    Drag({1100, 540}, {850, 540}, 25);
    EXPECT_EQ(pages, std::vector<int>{1});
    Step(60);
    EXPECT_EQ(content->anchoredPosition().x, -400.f);
    EXPECT_EQ(scroll->currentPage(), 1);

    // Less than half a page back: it settles on the same page, with no event.
    Drag({900, 540}, {1000, 540}, 10);
    Step(60);
    EXPECT_EQ(content->anchoredPosition().x, -400.f);
    EXPECT_EQ(pages, std::vector<int>{1});

    // A quick flick of less than half a page turns one page.
    Drag({1100, 540}, {920, 540}, 6);
    Step(60);
    EXPECT_EQ(pages, (std::vector<int>{1, 2}));
    EXPECT_EQ(content->anchoredPosition().x, -800.f);
    EXPECT_NEAR(scroll->normalizedPosition().x, 2.f / 3.f, 1e-4f);

    scroll->GoToPage(7, false);  // clamped to the last
    EXPECT_EQ(content->anchoredPosition().x, -1200.f);
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3}));
}

TEST_F(ScrollTest, PulledPastItsEndItSpringsBack) {
    scroll->snapToPages = false;
    Drag({800, 540}, {1100, 540}, 10);  // pulls the first page to the right
    float pulled = content->anchoredPosition().x;
    EXPECT_GT(pulled, 0.f);
    EXPECT_LT(pulled, 300.f);  // the rubber band gives less than the finger moved
    Step(120);
    EXPECT_NEAR(content->anchoredPosition().x, 0.f, 1.f);
}

TEST_F(ScrollTest, ItGlidesOnAfterAFlingAndSlowsDown) {
    scroll->snapToPages = false;
    Drag({1100, 540}, {950, 540}, 5);
    float released = content->anchoredPosition().x;
    Step(10);
    float later = content->anchoredPosition().x;
    EXPECT_LT(later, released);
    float speed = scroll->velocity().x;
    Step(30);
    EXPECT_LT(std::fabs(scroll->velocity().x), std::fabs(speed));
}

TEST_F(ScrollTest, DraggingFromAButtonOnTheContentScrollsWithoutAClick) {
    int clicks = 0;
    MakeButton("Item", content, {-600, 0}, {200, 200}, &clicks);  // on the first page, at x 960
    Drag({960, 540}, {800, 540}, 8);
    EXPECT_EQ(clicks, 0);
    EXPECT_LT(content->anchoredPosition().x, -100.f);
    Step(60);
    EXPECT_EQ(content->anchoredPosition().x, 0.f);  // less than half a page: back to the first
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, TheMaskHidesTouchesOutsideItUntilSwitchedOff) {
    int clicks = 0;
    MakeButton("Far", content, {-200, 0}, {200, 200}, &clicks);  // at x 1360: outside the viewport
    Tap({1360, 540});
    EXPECT_EQ(clicks, 0);
    view->gameObject()->GetComponent<engine::ui::Mask>()->setEnabled(false);
    Tap({1360, 540});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, AScrollbarShowsAndMovesThePosition) {
    scroll->snapToPages = false;
    RectTransform* track = MakeRect("Track", canvas->transform(), {0, -200}, {400, 20});
    track->gameObject()->AddComponent<engine::ui::Image>();
    RectTransform* handle = MakeRect("Handle", track, {0, 0}, {0, 0});
    handle->gameObject()->AddComponent<engine::ui::Image>();
    auto* bar = track->gameObject()->AddComponent<engine::ui::Scrollbar>();
    bar->handleRect = handle;
    scroll->horizontalScrollbar = bar;
    // Start links them; a new component starts on the next frame.
    Step();
    EXPECT_NEAR(bar->size(), 0.25f, 1e-5f);
    EXPECT_EQ(bar->value(), 0.f);
    EXPECT_NEAR(handle->anchorMax().x, 0.25f, 1e-5f);
    // Drag the handle (x 760..860) by 150 px: a quarter of the room it has.
    Drag({810, 340}, {960, 340}, 3);
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
    EXPECT_NEAR(scroll->normalizedPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(content->anchoredPosition().x, -600.f, 1e-2f);
    scroll->setHorizontalNormalizedPosition(1.f);
    Step();
    EXPECT_NEAR(bar->value(), 1.f, 1e-4f);
}
