// The break overlay on its own: the countdown lines, one overlay at a time (a later one takes
// over from a destroyed one), requests ignored while a countdown runs, and a countdown that ends
// outside play dropped without touching a level.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/InterIngame.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using Kind = InterIngame::Kind;

// Builds the overlay by hand instead of from a scene, so a test needs neither a level nor a game
// around it.
class InterIngameTest : public servicestest::ServicesTest {
  protected:
    // The component sits on the holder and the visible part is a child. Hiding the child therefore
    // leaves the component's own object active. All references are set before the first Step,
    // since starting the component already hides the overlay.
    InterIngame* MakeOverlay() {
        auto* holder = engine::GameObject::CreateWith<engine::ui::RectTransform>("InterIngame");
        auto* overlay =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("Overlay", holder->transform());
        auto* inter = holder->AddComponent<InterIngame>();
        inter->overlay = overlay;
        inter->text = engine::GameObject::CreateWith<engine::ui::RectTransform>("Text", overlay->transform())
                          ->AddComponent<engine::ui::Text>();
        inter->progress =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("Fill", overlay->transform())
                ->AddComponent<engine::ui::Image>();
        return inter;
    }
};

TEST(InterIngameText, TheWholeSecondsLeftTruncated) {
    struct Case {
        Kind kind;
        float duration, elapsed;
        const char* text;
    };
    const Case cases[] = {
        {Kind::Ads, 5, 0, "Ads in 5 seconds"},
        {Kind::Ads, 5, 0.01f, "Ads in 4 seconds"},
        {Kind::Ads, 5, 1.0f, "Ads in 4 seconds"},
        {Kind::Ads, 5, 4.0f, "Ads in 1 seconds"},
        {Kind::Ads, 5, 4.99f, "Ads in 0 seconds"},
        {Kind::Ads, 5, 5.2f, "Ads in 0 seconds"},
        {Kind::ChangeRole, 4, 0, "Breaktime in 4 seconds"},
        {Kind::ChangeRole, 4, 0.5f, "Breaktime in 3 seconds"},
        {Kind::ChangeRole, 4, 3.99f, "Breaktime in 0 seconds"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InterIngame::CountdownText(c.kind, c.duration, c.elapsed), c.text) << c.elapsed;
}

TEST_F(InterIngameTest, OneOverlayAtATimeAndALaterOneTakesOverFromADestroyedOne) {
    InterIngame* first = MakeOverlay();
    InterIngame* second = MakeOverlay();
    // A Ref turns false once its object is destroyed, so it can be tested after the Step, when the
    // raw pointer second may no longer be used.
    engine::Ref<engine::GameObject> secondObject = second->gameObject();
    Step();
    EXPECT_EQ(InterIngame::Instance(), first);
    EXPECT_FALSE(secondObject) << "a second overlay destroys its own object";
    EXPECT_FALSE(first->overlay->activeSelf()) << "hidden when it starts";
    engine::Object::Destroy(first->gameObject());
    Step();
    // The slot must be empty again before the third overlay is made, or that one would be
    // destroyed as the second was.
    EXPECT_EQ(InterIngame::Instance(), nullptr);
    InterIngame* third = MakeOverlay();
    Step();
    EXPECT_EQ(InterIngame::Instance(), third);
}

TEST_F(InterIngameTest, RequestsWhileACountdownRunsAreIgnoredAndOneEndingOutsidePlayIsDropped) {
    InterIngame* inter = MakeOverlay();
    Step();
    inter->ShowInter();
    EXPECT_TRUE(inter->overlay->activeSelf());
    EXPECT_EQ(inter->text->text(), "Ads in 5 seconds");
    EXPECT_FLOAT_EQ(inter->progress->fillAmount(), 0);
    // Sixty frames are about one second of the five.
    Step(60);
    inter->ShowPopupChangeRole();
    inter->ShowInter();
    EXPECT_EQ(inter->Running(), Kind::Ads);
    // Had either request restarted the countdown, the elapsed time would be near 0. The tolerance
    // of 0.02 leaves room for about one frame.
    EXPECT_NEAR(inter->Elapsed(), 1.0f, 0.02f) << "the running countdown goes on";
    // No game and no level here: the countdown ends, hides the overlay and asks nothing.
    Step(250);
    // With the 60 frames before, 310 frames have passed, a little over the five seconds.
    EXPECT_EQ(inter->Running(), Kind::None);
    EXPECT_FALSE(inter->overlay->activeSelf());
    // A pause freezes the countdown; a cancel stops it.
    inter->ShowPopupChangeRole();
    EXPECT_EQ(inter->text->text(), "Breaktime in 4 seconds");
    // At time scale 0 the 120 frames add nothing to the elapsed time, so the text stays at the
    // full 4 seconds.
    engine::Time::setTimeScale(0);
    Step(120);
    EXPECT_FLOAT_EQ(inter->Elapsed(), 0);
    EXPECT_EQ(inter->text->text(), "Breaktime in 4 seconds");
    // The scale is global, so it is put back before the test goes on.
    engine::Time::setTimeScale(1);
    inter->CancelShowInter();
    EXPECT_FALSE(inter->overlay->activeSelf());
    EXPECT_EQ(inter->Running(), Kind::None);
}

}  // namespace
