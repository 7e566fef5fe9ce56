// The screen-edge tracker against a fixed camera and a 1000 × 500 display: hidden while its
// target is on screen (with a tenth of margin), else at the edge the line to the centre
// leaves through, kept half its own size inside, turned to point back at the centre.
#include "world/Tracker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RandomSources.h"
#include "tests/support/WorldTest.h"

namespace {

// Builds a camera, a display rectangle, an arrow with the tracker, and two plain objects as centre
// and target, without a match. The tests move the target, mostly by viewport coordinates turned
// into world points, call OnUpdate directly and read the arrow's active state, anchored position
// and turn. The tracker needs its camera, rectangles, centre and target set before such a call
// says anything.
constexpr float W = 1000;
constexpr float H = 500;
constexpr float Offset = 45;  // half the 90 × 90 arrow

class TrackerTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        // The camera has the display's 2:1 shape, so viewport fractions scale straight to display
        // units: (0.5, 0.5) is (500, 250).
        camera->setAspect(W / H);
        camera->transform()->LookAt(engine::Vec3(0, 0, 1));
        display = Rect("Display", nullptr, {W, H});
        auto* arrow = Rect("Arrow", display, {2 * Offset, 2 * Offset});
        tracker = arrow->gameObject()->AddComponent<Tracker>();
        tracker->mainCamera = camera;
        tracker->screenBoundRectransform = display;
        tracker->displayRectTransform = display;
        centre = engine::GameObject::Create("Player");
        // Ten units ahead on the camera's axis, so the centre object projects to the middle of the
        // display.
        centre->transform()->setPosition(camera->ViewportToWorldPoint({0.5f, 0.5f, 10}));
        target = engine::GameObject::Create("Bot");
        Step();
        tracker->SetCenterObject(centre);
        tracker->SetTrackingTarget(target, "Bot");
    }
    static engine::ui::RectTransform* Rect(const char* name, engine::Transform* parent, engine::Vec2 size) {
        auto* g = engine::GameObject::CreateWith<engine::ui::RectTransform>(name, parent);
        auto* rt = static_cast<engine::ui::RectTransform*>(g->transform());
        // With both anchors at the lower left corner and the pivot in the middle, the anchored
        // position is the arrow's own centre measured from that corner. Touching the right edge
        // therefore reads 1000 - 45 = 955.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->setPivot({0.5f, 0.5f});
        rt->setSizeDelta(size);
        return rt;
    }
    engine::Camera* camera = nullptr;
    engine::ui::RectTransform* display = nullptr;
    Tracker* tracker = nullptr;
    engine::GameObject* centre = nullptr;
    engine::GameObject* target = nullptr;
};

// Brings an angle into 0 to 360 so that equal turns compare equal; fmod keeps the sign, so -90
// stays -90 and becomes 270 by the added turn.
float Degrees360(float a) {
    a = std::fmod(a, 360.f);
    return a < 0 ? a + 360.f : a;
}

TEST_F(TrackerTest, TheCentreIsTakenAtTheMiddleOfTheDisplay) {
    EXPECT_NEAR(tracker->centerAnchorPosition.x, W / 2, 0.5f);
    EXPECT_NEAR(tracker->centerAnchorPosition.y, H / 2, 0.5f);
    EXPECT_NEAR(tracker->PositionOffset().x, Offset, 1e-4f);
}

// The margin reaches a tenth of the screen past each edge: 1.05 and -0.08 still count as visible,
// 1.2 does not and puts the arrow at (955, 250).
TEST_F(TrackerTest, AnOffScreenTargetPutsTheArrowAtTheEdgeTowardIt) {
    struct Case {
        const char* name;
        engine::Vec2 viewport;
        bool shown;
        engine::Vec2 at;  // anchored position when shown
        float angle;      // the arrow's turn, pointing back at the centre
    };
    const Case cases[] = {
        {"in the margin right of the screen", {1.05f, 0.5f}, false, {}, 0},
        {"in the margin below the screen", {0.5f, -0.08f}, false, {}, 0},
        {"on screen", {0.3f, 0.7f}, false, {}, 0},
        {"off the right", {1.2f, 0.5f}, true, {W - Offset, H / 2}, 90},
        {"off the left", {-0.5f, 0.5f}, true, {Offset, H / 2}, 270},
        {"off the top", {0.5f, 1.3f}, true, {W / 2, H - Offset}, 180},
        {"off the bottom", {0.5f, -0.4f}, true, {W / 2, Offset}, 0},
        {"far off the top right corner: kept inside both edges", {3, 3}, true, {W - Offset, H - Offset}, 0},
    };
    for (const Case& c : cases) {
        target->transform()->setPosition(camera->ViewportToWorldPoint({c.viewport.x, c.viewport.y, 10}));
        // Starts from the opposite of the expected state, so a row passes only if OnUpdate really
        // switches the arrow. It also shows that the update has to work while the arrow is
        // inactive.
        tracker->gameObject()->SetActive(!c.shown);
        tracker->OnUpdate();
        ASSERT_EQ(tracker->gameObject()->activeSelf(), c.shown) << c.name;
        if (!c.shown) continue;
        const engine::Vec2 at = tracker->rectTransform->anchoredPosition();
        EXPECT_NEAR(at.x, c.at.x, 0.5f) << c.name;
        EXPECT_NEAR(at.y, c.at.y, 0.5f) << c.name;
        // The corner row is left out because its angle of 0 is only a filler. Its target lies at
        // (3000, 1500), so the line from (500, 250) runs right through the corner and both
        // coordinates are held in, at (955, 455).
        if (c.viewport.x != 3) {
            EXPECT_NEAR(Degrees360(tracker->rectTransform->localEulerAngles().z), c.angle, 0.1f) << c.name;
        }
    }
}

TEST_F(TrackerTest, ATargetBehindTheCameraIsMirroredAndTracked) {
    // Behind and to the right at eye height: both coordinates mirrored, it shows low on the left.
    target->transform()->setPosition({3, 0, -10});
    const engine::Vec3 mirrored = tracker->GetViewportPosition(target->transform()->position());
    EXPECT_LT(mirrored.x, 0.f);
    EXPECT_LT(mirrored.y, 0.f);
    tracker->OnUpdate();
    ASSERT_TRUE(tracker->gameObject()->activeSelf());
    EXPECT_LT(tracker->rectTransform->anchoredPosition().x, W / 2);
    // A height of 45 is the bottom edge, so the line to the mirrored point leaves through the
    // bottom and not through the left side.
    EXPECT_NEAR(tracker->rectTransform->anchoredPosition().y, Offset, 0.5f);
    // Straight behind: still out of view, at an edge.
    target->transform()->setPosition({0, 0, -10});
    tracker->OnUpdate();
    ASSERT_TRUE(tracker->gameObject()->activeSelf());
    const engine::Vec2 at = tracker->rectTransform->anchoredPosition();
    // There is no sideways direction to follow here, so either the left or the bottom edge is
    // accepted.
    EXPECT_TRUE(std::abs(at.x - Offset) < 0.5f || std::abs(at.y - Offset) < 0.5f) << at.x << ", " << at.y;
}

TEST_F(TrackerTest, NothingMovesWithoutATargetOrACentre) {
    // With a target and a centre this position would send the arrow to x = 955, so an x still at 0
    // proves that OnUpdate left it alone.
    target->transform()->setPosition(camera->ViewportToWorldPoint({1.2f, 0.5f, 10}));
    tracker->SetTrackingTarget(nullptr, "");
    tracker->OnUpdate();
    EXPECT_TRUE(tracker->gameObject()->activeSelf());
    // The tracker may not have taken its rectTransform yet when it has had nothing to place; a
    // null one counts as not moved.
    EXPECT_NEAR(tracker->rectTransform ? tracker->rectTransform->anchoredPosition().x : 0.f, 0.f, 1e-4f);
    tracker->SetTrackingTarget(target, "Bot");
    // The target is given back first, so the missing centre alone has to stop the update.
    tracker->SetCenterObject(nullptr);
    tracker->OnUpdate();
    EXPECT_NEAR(tracker->rectTransform ? tracker->rectTransform->anchoredPosition().x : 0.f, 0.f, 1e-4f);
}

}  // namespace
