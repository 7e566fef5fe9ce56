// Touches injected into engine::Input reach UI controls through the frame, with their finger
// ids as pointer ids.
#include <string>
#include <vector>

#include "UiWorld.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"

using engine::Input;
using engine::Vec2;
using engine::ui::PointerEventData;

namespace {

// Writes down the pointer callbacks in the order they arrive, with the finger id of each, so a
// test can compare a whole gesture as one string. It sits on the same object as the control under
// test. Clicks are not in the log; the fixture counts them apart.
class PointerLog : public engine::Component,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IPointerUpHandler,
                   public engine::ui::IDragHandler,
                   public engine::ui::IEndDragHandler {
  public:
    struct Entry {
        std::string what;
        int pointer;
    };
    std::vector<Entry> log;
    void OnPointerDown(const PointerEventData& e) override { log.push_back({"down", e.pointerId}); }
    void OnPointerUp(const PointerEventData& e) override { log.push_back({"up", e.pointerId}); }
    void OnDrag(const PointerEventData& e) override { log.push_back({"drag", e.pointerId}); }
    void OnEndDrag(const PointerEventData& e) override { log.push_back({"enddrag", e.pointerId}); }
    // Joins the entries with single spaces, as in "down drag up enddrag". An empty log gives an
    // empty string.
    std::string Kinds() const {
        std::string s;
        for (const Entry& e : log)
            s += (s.empty() ? "" : " ") + e.what;
        return s;
    }
};

class TouchesTest : public UiWorld {
  protected:
    // The base set-up comes first because it resets the world and sets the clock and the screen
    // size; a canvas made before it would be lost. The closing Step gives the new objects one
    // frame before a test injects a touch.
    void SetUp() override {
        UiWorld::SetUp();
        canvas_ = MakeCanvas("Canvas");
        // The position is the lower-left corner and one canvas unit is one pixel, so the button
        // covers x 100 to 300 and y 100 to 200.
        auto* image =
            MakeImage("Button", canvas_->transform(), {100, 100}, {200, 100}, engine::Color::White());
        button_ = image->gameObject()->AddComponent<engine::ui::Button>();
        // The listener writes into the fixture, which outlives the button: TearDown resets the
        // world before the fixture object goes.
        button_->onClick.AddListener([this] { ++clicks_; });
        log_ = image->gameObject()->AddComponent<PointerLog>();
        Step();
    }
    // (200, 150) is the centre of the button. (500, 300) lies past its right edge at 300 and its
    // top edge at 200, yet still on the 640 by 360 screen.
    const Vec2 inside_{200, 150};
    const Vec2 outside_{500, 300};
    engine::ui::Canvas* canvas_ = nullptr;
    engine::ui::Button* button_ = nullptr;
    PointerLog* log_ = nullptr;
    int clicks_ = 0;
};

}  // namespace

TEST_F(TouchesTest, PressAndReleaseReachTheButtonWithTheFingerId) {
    Input::InjectTouchDown(3, inside_);
    Step();
    // Stops the test here if nothing arrived, since the next line indexes the first entry.
    ASSERT_EQ(log_->Kinds(), "down");
    EXPECT_EQ(log_->log[0].pointer, 3);
    EXPECT_EQ(engine::ui::EventSystem::Get().PressedObject(3), button_->gameObject());
    // The press alone does not count as a click; the release below brings it.
    EXPECT_EQ(clicks_, 0);

    // Held still for a few frames: no second down.
    Step(3);
    EXPECT_EQ(log_->Kinds(), "down");

    Input::InjectTouchUp(3, inside_);
    Step();
    EXPECT_EQ(log_->Kinds(), "down up");
    EXPECT_EQ(log_->log[1].pointer, 3);
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(engine::ui::EventSystem::Get().PressedObject(3), nullptr);
}

TEST_F(TouchesTest, ACancelledTouchLetsGoOfWhatItHeld) {
    Input::InjectTouchDown(5, inside_);
    Step();
    ASSERT_EQ(engine::ui::EventSystem::Get().PressedObject(5), button_->gameObject());
    // A cancel carries only the finger id and no position, so what is let go depends on what that
    // finger held.
    Input::InjectTouchCancel(5);
    Step();
    EXPECT_EQ(log_->Kinds(), "down up");
    EXPECT_EQ(log_->log[1].pointer, 5);
    // Cancelled over the button: released, but not clicked.
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(engine::ui::EventSystem::Get().PressedObject(5), nullptr);
    // The same finger presses again afterwards.
    Step();
    // The cancel must leave nothing behind for finger 5, or this second press would be swallowed
    // and the log would stay at two entries.
    Input::InjectTouchDown(5, inside_);
    Step();
    EXPECT_EQ(log_->Kinds(), "down up down");
}

TEST_F(TouchesTest, ReleasingAwayFromTheButtonReleasesItWithoutAClick) {
    Input::InjectTouchDown(1, inside_);
    Step();
    Input::InjectTouchMove(1, outside_);
    Step();
    Input::InjectTouchUp(1, outside_);
    Step();
    // The button keeps getting the finger's events after it has moved off, because it was the
    // object pressed. The up comes before the end of the drag, and no click follows as the finger
    // lifts elsewhere.
    EXPECT_EQ(log_->Kinds(), "down drag up enddrag");
    EXPECT_EQ(clicks_, 0);
}

TEST_F(TouchesTest, ATouchOutsideTheButtonNeverReachesIt) {
    Input::InjectTouchDown(0, outside_);
    Step();
    Input::InjectTouchUp(0, outside_);
    Step();
    EXPECT_TRUE(log_->log.empty());
    EXPECT_EQ(clicks_, 0);
}

TEST_F(TouchesTest, TwoFingersHoldTwoControlsAtOnce) {
    // This one covers x 400 to 500, so (450, 150) is its centre and it does not overlap the first
    // button, which ends at 300.
    auto* second = MakeImage("Other", canvas_->transform(), {400, 100}, {100, 100}, engine::Color::White());
    auto* otherLog = second->gameObject()->AddComponent<PointerLog>();
    Step();
    Input::InjectTouchDown(0, inside_);
    Input::InjectTouchDown(1, {450, 150});
    Step();
    EXPECT_EQ(engine::ui::EventSystem::Get().PressedObject(0), button_->gameObject());
    EXPECT_EQ(engine::ui::EventSystem::Get().PressedObject(1), second->gameObject());
    Input::InjectTouchUp(1, {450, 150});
    Step();
    // Lifting finger 1 ends only what finger 1 held; pressed objects are kept per pointer id.
    ASSERT_EQ(otherLog->Kinds(), "down up");
    EXPECT_EQ(otherLog->log[1].pointer, 1);
    EXPECT_EQ(log_->Kinds(), "down");  // the first finger still holds its button
    Input::InjectTouchUp(0, inside_);
    Step();
    EXPECT_EQ(log_->Kinds(), "down up");
    EXPECT_EQ(clicks_, 1);
}

TEST_F(TouchesTest, ACancelledDragEndsTheDragAsALiftedFingerWould) {
    Input::InjectTouchDown(2, inside_);
    Step();
    // Moves to (240, 150), still inside the button. The missing click therefore comes from the
    // cancel and not from having left the control.
    Input::InjectTouchMove(2, inside_ + Vec2(40, 0));
    Step();
    ASSERT_EQ(log_->Kinds(), "down drag");
    Input::InjectTouchCancel(2);
    Step();
    EXPECT_EQ(log_->Kinds(), "down drag up enddrag");
    // Index 3 is the enddrag entry: the end of the drag also carries the finger's id.
    EXPECT_EQ(log_->log[3].pointer, 2);
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(engine::ui::EventSystem::Get().PressedObject(2), nullptr);
}
