/*
 * Checks where rectangles end up on screen for given anchors, pivots, screen sizes and scaling.
 * Tests set the screen size where it matters, build a small tree with MakeCanvas and MakeRect, and
 * compare world corners or positions, which are in screen pixels. Offsets and sizes are in canvas
 * units, so expected values multiply them by the canvas scale.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/RectTransformUtility.h"

using engine::Vec2;
using engine::Vec3;
using engine::ui::RectTransform;
using engine::ui::RectTransformUtility;
using engine::ui::Screen;

namespace {

class LayoutTest : public UiFixture {};

// Compares the bottom-left corner (0) and the top-right corner (2), which are enough for a
// rectangle that is not rotated.
void ExpectCorners(RectTransform* rt, Vec2 lo, Vec2 hi) {
    Vec3 c[4];
    rt->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, lo.x, 1e-2f);
    EXPECT_NEAR(c[0].y, lo.y, 1e-2f);
    EXPECT_NEAR(c[2].x, hi.x, 1e-2f);
    EXPECT_NEAR(c[2].y, hi.y, 1e-2f);
}

}  // namespace

// A corner badge, a stretched panel with a margin, and a centred box, at three screens.
TEST_F(LayoutTest, AnchorsAndScalerAtThreeScreenSizes) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // The reference size is 1920 x 1080. For 2400 x 1080 the width ratio is 1.25 and the height
    // ratio is 1, and a match of 0.5 gives their geometric mean, about 1.118, not the plain
    // average of 1.125.
    const Case cases[] = {
        {1920, 1080, 0.f, 1.f},
        {1280, 720, 0.f, 1280.f / 1920.f},
        {2400, 1080, 1.f, 1.f},                // a wide phone, matching height
        {2400, 1080, 0.f, 1.25f},              // the same, matching width
        {2400, 1080, 0.5f, std::sqrt(1.25f)},  // half way, blended logarithmically
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        // Clears the canvas of the previous case, so that each one starts with an empty world and
        // its own screen size.
        ResetWorld();
        Screen::SetSize(c.width, c.height);
        engine::ui::Canvas* canvas = MakeCanvas("Canvas", 0, c.match);
        const float W = static_cast<float>(c.width), H = static_cast<float>(c.height), s = c.scale;
        EXPECT_NEAR(canvas->scaleFactor(), s, 1e-5f);

        // The last argument sets the pivot along with the anchor: the badge's top-right corner is
        // what sits 20 units in, which puts its left edge at 20 + 200 = 220.
        RectTransform* badge = MakeRect("Badge", canvas->transform(), {-20, -20}, {200, 100}, {1, 1});
        ExpectCorners(badge, {W - 220 * s, H - 120 * s}, {W - 20 * s, H - 20 * s});

        RectTransform* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {-40, -40});
        // On stretched anchors the size is relative to the parent, so -40 means 20 less on each
        // side.
        panel->SetAnchors({0, 0}, {1, 1});
        ExpectCorners(panel, {20 * s, 20 * s}, {W - 20 * s, H - 20 * s});

        // A child of the stretched panel anchored at its bottom-left.
        RectTransform* chip = MakeRect("Chip", panel, {10, 10}, {50, 50}, {0, 0});
        // The panel's corner is at 20 units and the chip's offset adds 10, so it runs from 30 to
        // 80.
        ExpectCorners(chip, {30 * s, 30 * s}, {80 * s, 80 * s});

        RectTransform* box = MakeRect("Box", canvas->transform(), {0, 0}, {300, 300});
        Vec3 centre = box->position();
        EXPECT_NEAR(centre.x, W / 2, 1e-2f);
        EXPECT_NEAR(centre.y, H / 2, 1e-2f);
    }
}

TEST_F(LayoutTest, CanvasFollowsTheScreenWhenItChanges) {
    engine::ui::Canvas* canvas = MakeCanvas("Canvas", 0, 1.f);
    RectTransform* badge = MakeRect("Badge", canvas->transform(), {-10, -10}, {100, 100}, {1, 1});
    Screen::SetSize(1280, 720);
    float s = 720.f / 1080.f;
    // No Step comes after the resize, so the new scale has to be in effect as soon as the corners
    // are read. With a scale of 2/3, the left edge is at 1280 - 73.3 = 1206.7.
    ExpectCorners(badge, {1280 - 110 * s, 720 - 110 * s}, {1280 - 10 * s, 720 - 10 * s});
    EXPECT_EQ(badge->anchoredPosition(), Vec2(-10, -10));
}

TEST_F(LayoutTest, WorldPositionIsScreenPixelsSoARectCanFollowAFinger) {
    Screen::SetSize(1280, 720);
    engine::ui::Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {600, 400}, {0, 0});
    RectTransform* base = MakeRect("Base", panel, {0, 0}, {150, 150});
    base->setPosition({300, 200, 0});  // the finger's screen point
    Vec2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(base, {300, 200}, local));
    EXPECT_NEAR(local.x, 0.f, 1e-3f);
    EXPECT_NEAR(local.y, 0.f, 1e-3f);
    // The base is 150 units wide, or 100 pixels at this scale, so it reaches 50 pixels each way:
    // 40 is inside and 60 is outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(base, {300 + 40, 200 - 40}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(base, {300 + 60, 200}));
    // The anchored position follows the world move, and survives the parent growing.
    float s = 1280.f / 1920.f;
    Vec2 anchored = base->anchoredPosition();
    // In canvas units the finger is at 300 / s = 450, and the panel's centre is at 300, so the
    // offset is 150. Upwards it is 300 - 200 = 100.
    EXPECT_NEAR(anchored.x, 300 / s - 300, 1e-2f);
    EXPECT_NEAR(anchored.y, 200 / s - 200, 1e-2f);
    panel->setSizeDelta({800, 600});
    EXPECT_EQ(base->anchoredPosition(), anchored);
    // The panel grows from its bottom-left pivot, moving its centre from 300 to 400 units. The
    // base keeps its offset and moves along, to 550 * 2 / 3 = 366.7 pixels.
    EXPECT_NEAR(base->position().x, (400 + anchored.x) * s, 1e-2f);
}

TEST_F(LayoutTest, PivotAndReparentingKeepTheirMeaning) {
    engine::ui::Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* a = MakeRect("A", canvas->transform(), {100, 100}, {200, 200}, {0, 0});
    RectTransform* b = MakeRect("B", canvas->transform(), {-100, -100}, {300, 300}, {1, 1});
    RectTransform* item = MakeRect("Item", a, {0, 0}, {50, 50});
    Vec3 before = item->position();
    EXPECT_NEAR(before.x, 200.f, 1e-3f);  // the centre of A
    // Passing true keeps the place on screen, so the anchored position has to be worked out again
    // relative to B's centre.
    item->SetParent(b, true);
    EXPECT_NEAR(glm::length(item->position() - before), 0.f, 1e-3f);
    Vec2 kept = item->anchoredPosition();
    item->SetParent(a, false);  // local values kept: the same offset, now from A's centre
    EXPECT_EQ(item->anchoredPosition(), kept);
    EXPECT_NEAR(item->position().x, 200.f + kept.x, 1e-3f);
    // Back at zero offset the item returns to A's centre, so the moves between parents left
    // nothing else behind.
    item->setAnchoredPosition({0, 0});
    EXPECT_NEAR(glm::length(item->position() - before), 0.f, 1e-3f);
    // Sibling order.
    RectTransform* second = MakeRect("Second", a, {0, 0}, {10, 10});
    // The item is a child of A again, so the new rectangle comes after it.
    EXPECT_EQ(second->GetSiblingIndex(), 1);
    second->SetAsFirstSibling();
    EXPECT_EQ(a->GetChild(0), second);
}
