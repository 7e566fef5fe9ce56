/*
 * Feeds pointer events into canvases and checks which object receives them and what it does in
 * response. Tests place controls around the screen centre at (960, 540), send touches with Tap,
 * Drag or Pointer, and let Step process them. Buttons count their clicks through an int, while
 * Recorder keeps the sequence of events it was given so that order, finger and position can be
 * compared. Other tests cover sliders and toggles, taps addressed by object path, a target
 * destroyed during a press, and a canvas in world space that is hit through a ray.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiPath.h"

using engine::Vec2;
using engine::ui::PointerEventData;
using engine::ui::PointerPhase;

namespace {

// A control that records every pointer event it gets, like an on-screen joystick.
class Recorder : public engine::Component,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IPointerUpHandler,
                 public engine::ui::IBeginDragHandler,
                 public engine::ui::IDragHandler,
                 public engine::ui::IEndDragHandler {
  public:
    // Position and finger are stored with the name, since the checks look at where an event
    // happened and which finger caused it.
    struct Entry {
        std::string what;
        int pointer;
        Vec2 position;
    };
    std::vector<Entry> log;
    void OnPointerDown(const PointerEventData& e) override {
        log.push_back({"down", e.pointerId, e.position});
    }
    void OnPointerUp(const PointerEventData& e) override { log.push_back({"up", e.pointerId, e.position}); }
    void OnBeginDrag(const PointerEventData& e) override {
        log.push_back({"begin", e.pointerId, e.position});
    }
    void OnDrag(const PointerEventData& e) override { log.push_back({"drag", e.pointerId, e.position}); }
    void OnEndDrag(const PointerEventData& e) override { log.push_back({"end", e.pointerId, e.position}); }
    // Joins the names with single spaces, such as "down begin drag up end", and gives an empty
    // string when nothing was received.
    std::string Kinds() const {
        std::string s;
        for (auto& e : log)
            s += (s.empty() ? "" : " ") + e.what;
        return s;
    }
};

class EventsTest : public UiFixture {
  protected:
    // The Image comes first because it is what a touch can hit; the Recorder on the same object
    // then receives the events.
    Recorder* MakeRecorder(const std::string& name, engine::Transform* parent, Vec2 pos, Vec2 size) {
        return MakeImage(name, parent, pos, size)->gameObject()->AddComponent<Recorder>();
    }
};

}  // namespace

// Two buttons overlap in the middle of the screen; B is drawn later, so it is on top.
TEST_F(EventsTest, ClickReachesOnlyTheTopmostTargetThatTakesTouches) {
    engine::ui::Canvas* canvas = MakeCanvas("Canvas");
    int a = 0, b = 0;
    MakeButton("A", canvas->transform(), {-100, 0}, {300, 200}, &a);
    engine::ui::Button* bButton = MakeButton("B", canvas->transform(), {100, 0}, {300, 200}, &b);
    // A spans x 710 to 1010 and B spans 910 to 1210, so 960 lies in both and 760 in A alone. The
    // steps below build on each other, and the counts carry over from one to the next.
    const Vec2 overlap{960, 540}, onlyA{960 - 200, 540};
    Tap(overlap);
    Tap(onlyA);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);

    // A panel over both, in a group that blocks: nothing below is reached.
    engine::ui::Image* panel = MakeImage("Panel", canvas->transform(), {0, 0}, {1000, 600});
    auto* group = panel->gameObject()->AddComponent<engine::ui::CanvasGroup>();
    // The panel has no click handler, yet it still stops the touch: being hit is enough to hide
    // what lies below.
    Tap(overlap);
    Tap(onlyA);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);

    // The group lets touches through: the topmost button below gets it.
    group->blocksRaycasts = false;
    Tap(overlap);
    EXPECT_EQ(b, 2);

    // An overlay that only shows (takes no touches) lets it through too.
    group->blocksRaycasts = true;
    panel->raycastTarget = false;
    Tap(overlap);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(a, 1);

    // A canvas sorted above with a full-screen image blocks everything under it...
    engine::ui::Canvas* top = MakeCanvas("Popup", 10);
    engine::ui::Image* cover = MakeImage("Cover", top->transform(), {0, 0}, {1920, 1080});
    Tap(overlap);
    EXPECT_EQ(b, 3);
    // ...until it is hidden.
    cover->gameObject()->SetActive(false);
    Tap(overlap);
    EXPECT_EQ(b, 4);

    // A group that is not interactable: the button takes the touch (it is on top) but does not click.
    auto* bGroup = bButton->gameObject()->AddComponent<engine::ui::CanvasGroup>();
    // The earlier covers are out of the way by now: the panel takes no touches and the popup's
    // image is inactive.
    bGroup->interactable = false;
    Step();
    Tap(overlap);
    EXPECT_EQ(b, 4);
    // A's count must not move, because a button that refuses a click does not pass it on to the
    // one underneath.
    EXPECT_EQ(a, 1);
    // The colour changes too, although the button's own interactable setting was not touched: its
    // group's state is enough.
    EXPECT_EQ(bButton->targetGraphic->tint, bButton->colors.disabledColor);
}

TEST_F(EventsTest, ReleasingOffTheButtonIsNoClick) {
    engine::ui::Canvas* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    engine::ui::Button* button = MakeButton("Play", canvas->transform(), {0, 0}, {200, 100}, &clicks);
    Pointer(PointerPhase::Down, {960, 540});
    // The press has to be processed before the pressed state and its colour can be read.
    Step();
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(button->targetGraphic->tint, button->colors.pressedColor);
    // The button ends at y 590, so a release at 900 is well outside it. The press is dropped
    // without a click.
    Pointer(PointerPhase::Up, {960, 900});
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->pressed());
    button->setInteractable(false);
    Tap({960, 540});
    EXPECT_EQ(clicks, 0);
    // Press is the way to click from code, and it refuses a disabled button by returning false.
    EXPECT_FALSE(button->Press());
}

// The joystick's finger leaves its base: drag and up still come to it.
TEST_F(EventsTest, DragThatLeavesItsControlStillReachesIt) {
    engine::ui::Canvas* canvas = MakeCanvas("Controls");
    // With no threshold the first move already starts a drag, so begin and the first drag come
    // from the same move.
    canvas->dragThreshold = 0;
    Recorder* stick = MakeRecorder("Joystick", canvas->transform(), {-600, -200}, {300, 300});
    // The centre of the stick: 960 - 600 = 360 and 540 - 200 = 340.
    const Vec2 start{360, 340};
    Drag(start, {1500, 900}, 4);
    // The four moves give four drag entries, and the release is reported before the end of the
    // drag. That order is what makes index 6 the "up" and the last entry the "end".
    EXPECT_EQ(stick->Kinds(), "down begin drag drag drag drag up end");
    EXPECT_EQ(stick->log.back().position, Vec2(1500, 900));
    EXPECT_EQ(stick->log[6].what, "up");
    EXPECT_EQ(stick->log[6].position, Vec2(1500, 900));  // far outside it
    // The first of four equal moves covers a quarter of the way, from (360, 340) to (645, 480).
    EXPECT_EQ(stick->log[2].position, start + (Vec2(1500, 900) - start) * 0.25f);
}

TEST_F(EventsTest, TwoFingersDragTwoControlsAtOnce) {
    engine::ui::Canvas* canvas = MakeCanvas("Controls");
    canvas->dragThreshold = 0;
    Recorder* move = MakeRecorder("Move", canvas->transform(), {-600, -200}, {300, 300});
    Recorder* look = MakeRecorder("Look", canvas->transform(), {500, 0}, {600, 800});
    // The ids are neither consecutive nor start at zero, so fingers have to be tracked by id and
    // not by position in a list.
    Pointer(PointerPhase::Down, {360, 340}, 3);
    Pointer(PointerPhase::Down, {1460, 540}, 7);
    Step();
    for (int i = 1; i <= 3; ++i) {
        // Both fingers move before the one Step, so a single frame has to keep the two drags
        // apart.
        Pointer(PointerPhase::Move, {360 + 50.f * i, 340}, 3);
        Pointer(PointerPhase::Move, {1460, 540 - 40.f * i}, 7);
        Step();
    }
    // The release is at the point of the last move, 360 + 150 = 510, and adds no further drag
    // entry.
    Pointer(PointerPhase::Up, {510, 340}, 3);
    Step();
    Pointer(PointerPhase::Move, {1460, 300}, 7);  // the look finger goes on alone
    Step();
    Pointer(PointerPhase::Up, {1460, 300}, 7);
    Step();
    EXPECT_EQ(move->Kinds(), "down begin drag drag drag up end");
    EXPECT_EQ(look->Kinds(), "down begin drag drag drag drag up end");
    for (auto& e : move->log)
        EXPECT_EQ(e.pointer, 3);
    for (auto& e : look->log)
        EXPECT_EQ(e.pointer, 7);
    // Entry 4 is the third drag, after "down" and "begin", so y is 540 - 3 * 40 = 420.
    EXPECT_EQ(look->log[4].position, Vec2(1460, 420));
}

TEST_F(EventsTest, DragThresholdIsPerCanvas) {
    engine::ui::Canvas* menu = MakeCanvas("Menu");  // the default threshold, 10 px
    Recorder* card = MakeRecorder("Card", menu->transform(), {-400, 0}, {300, 300});
    // This canvas is sorted above the menu but has nothing over the card, so touches there still
    // reach the menu.
    engine::ui::Canvas* controls = MakeCanvas("Controls", 1);
    controls->dragThreshold = 0;
    Recorder* stick = MakeRecorder("Stick", controls->transform(), {400, 0}, {300, 300});

    Drag({560, 540}, {565, 540}, 1);  // 5 px: still a press
    EXPECT_EQ(card->Kinds(), "down up");
    Drag({1360, 540}, {1361, 540}, 1);  // 1 px on the control canvas is a drag
    EXPECT_EQ(stick->Kinds(), "down begin drag up end");
    // Cleared so that the second gesture is compared on its own.
    card->log.clear();
    Drag({560, 540}, {600, 540}, 2);
    EXPECT_EQ(card->Kinds(), "down begin drag drag up end");  // the first move is 20 px
}

TEST_F(EventsTest, ControlsSliderAndToggle) {
    engine::ui::Canvas* canvas = MakeCanvas("Canvas");
    engine::ui::RectTransform* bar = MakeRect("Volume", canvas->transform(), {0, 0}, {400, 40});
    bar->gameObject()->AddComponent<engine::ui::Image>();
    engine::ui::RectTransform* fill = MakeRect("Fill", bar, {0, 0}, {0, 0});
    // The fill lies over the bar, so it takes no touches and the press lands on the bar that holds
    // the slider.
    fill->gameObject()->AddComponent<engine::ui::Image>()->raycastTarget = false;
    auto* slider = bar->gameObject()->AddComponent<engine::ui::Slider>();
    slider->fillRect = fill;
    // Starts outside the slider's range, so a listener that never ran would be noticed.
    float reported = -1;
    slider->onValueChanged.AddListener([&](float v) { reported = v; });
    Drag({960 - 100, 540}, {960 + 100, 540}, 2);
    // The bar runs from x 760 to 1160, and the drag ends at 1060: (1060 - 760) / 400 = 0.75. The
    // fill shows the value by moving its right anchor to the same fraction.
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    EXPECT_NEAR(reported, 0.75f, 1e-4f);
    EXPECT_NEAR(fill->anchorMax().x, 0.75f, 1e-4f);
    // The finger ends far beyond 1160, and the value is held at 1.
    Drag({960, 540}, {2000, 540}, 1);  // past its end
    EXPECT_EQ(slider->value(), 1.f);

    engine::ui::Image* box = MakeImage("Sound", canvas->transform(), {0, 300}, {80, 80});
    auto* toggle = box->gameObject()->AddComponent<engine::ui::Toggle>();
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    Tap({960, 840});
    Tap({960, 840});
    // The toggle starts switched on, so the first tap reports false, and each tap reports exactly
    // one change.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(EventsTest, TapByPathFindsTheObjectWhateverIsOverIt) {
    engine::ui::Canvas* canvas = MakeCanvas("Canvas");
    engine::ui::RectTransform* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {800, 600});
    int clicks = 0;
    MakeButton("Button", panel, {0, 0}, {200, 100}, &clicks);
    MakeImage("Cover", canvas->transform(), {0, 0}, {1920, 1080});  // would block a real finger
    EXPECT_EQ(engine::ui::FindPath("Canvas/Panel/Button"), panel->GetChild(0)->gameObject());
    // PathOf is the inverse of FindPath for this object.
    EXPECT_EQ(engine::ui::PathOf(panel->GetChild(0)->gameObject()), "Canvas/Panel/Button");
    // A tap by path goes straight to the named object without asking what a finger would hit, so
    // Cover does not matter here. It does matter to the Tap at the end, which leaves the count at
    // 1.
    EXPECT_TRUE(engine::ui::TapPath("Canvas/Panel/Button"));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(engine::ui::TapPath("Canvas/Panel/Missing"));
    EXPECT_FALSE(engine::ui::TapPath("Canvas/Cover"));  // shows, takes no taps
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, PointerTapCheckFindsTheCentreAndNamesWhatCoversIt) {
    engine::ui::Canvas* canvas = MakeCanvas("Canvas");
    engine::ui::RectTransform* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {800, 600});
    int clicks = 0;
    MakeButton("Button", panel, {100, 50}, {200, 100}, &clicks);
    engine::Vec2 at;
    std::string problem;
    // On success the point to tap is written to the second argument; on failure the third one
    // explains why.
    ASSERT_TRUE(engine::ui::CheckPointerTap("Canvas/Panel/Button", at, problem)) << problem;
    // The panel is centred, so the button's centre is 960 + 100 = 1060 and 540 + 50 = 590.
    EXPECT_EQ(at, engine::Vec2(1060, 590));
    Tap(at);
    EXPECT_EQ(clicks, 1);

    MakeImage("Cover", canvas->transform(), {0, 0}, {1920, 1080});
    EXPECT_FALSE(engine::ui::CheckPointerTap("Canvas/Panel/Button", at, problem));
    // The message gives the full path of the covering object, not just its name.
    EXPECT_NE(problem.find("covered by 'Canvas/Cover'"), std::string::npos) << problem;
    EXPECT_FALSE(engine::ui::CheckPointerTap("Canvas/Panel/Missing", at, problem));
    EXPECT_FALSE(engine::ui::CheckPointerTap("Canvas/Cover", at, problem)) << "shows, takes no taps";
}

TEST_F(EventsTest, DestroyedTargetMidPressIsSafe) {
    engine::ui::Canvas* canvas = MakeCanvas("Canvas");
    Recorder* r = MakeRecorder("Gone", canvas->transform(), {0, 0}, {300, 300});
    canvas->dragThreshold = 0;
    Pointer(PointerPhase::Down, {960, 540});
    Step();
    engine::Object::Destroy(r->gameObject());
    // A frame passes between the destruction and the next pointer events, so the finger moves and
    // lifts with its target already gone. The recorder pointer is not used after this.
    Step();
    Pointer(PointerPhase::Move, {1000, 540});
    Pointer(PointerPhase::Up, {1000, 540});
    Step();
    // Asks for finger 0, whose press must no longer refer to any object.
    EXPECT_EQ(engine::ui::EventSystem::Get().PressedObject(0), nullptr);
}

// A health bar over a character: a world-space canvas looked at through a camera, whose
// rays the renderer answers (here: straight down +z, 100 pixels to the unit).
TEST_F(EventsTest, WorldSpaceCanvasTakesTouchesThroughItsCamera) {
    engine::ui::Canvas::SetScreenRayProvider(
        [](const engine::Component*, const Vec2& screen, engine::Vec3& origin, engine::Vec3& dir) {
            // Returning true means there is a ray for this screen point. With the canvas scaled by
            // 0.01, one canvas unit is 0.01 in the world, which this mapping makes exactly one
            // pixel.
            origin = {(screen.x - 960) / 100, (screen.y - 540) / 100, -5};
            dir = {0, 0, 1};
            return true;
        });
    engine::ui::Canvas* canvas = MakeCanvas("Marker");
    canvas->setRenderMode(engine::ui::Canvas::RenderMode::WorldSpace);
    auto* rt = static_cast<engine::ui::RectTransform*>(canvas->transform());
    rt->setPosition({0, 0, 0});
    rt->setLocalScale(engine::Vec3(0.01f));
    rt->setSizeDelta({200, 100});
    int clicks = 0;
    MakeButton("Button", rt, {0, 0}, {100, 50}, &clicks);
    Step(2);  // a world-space canvas keeps its own placement
    EXPECT_EQ(rt->position(), engine::Vec3(0, 0, 0));
    // The button reaches 50 pixels to each side and 25 up and down, so (40, 20) from the centre
    // hits it. The next tap, 80 across, is still on the 200 wide canvas but past the button.
    Tap({960 + 40, 540 + 20});
    Tap({960 + 80, 540});  // off the button
    EXPECT_EQ(clicks, 1);
    // The provider is set through a static call, so it is taken away again here. Without it there
    // is no ray, and a tap on the button's centre does nothing.
    engine::ui::Canvas::SetScreenRayProvider(nullptr);
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
}
