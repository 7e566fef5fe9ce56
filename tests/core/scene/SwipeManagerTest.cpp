/*
 * Injects touches and compares the directions that a swipe detector raises. Listeners set up by
 * the fixture append one letter per event to `events`, so a string comparison checks which events
 * came, how often and in what order. Drag plays one whole gesture, stepping frames between its
 * stages, and the tests vary its length, its duration and the finger.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/scene/SwipeManager.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RandomSources.h"
#include "tests/support/WorldTest.h"

namespace {

class SwipeManagerTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Input is static and outlives a test, so it is reset here and again in TearDown to keep
        // touches from leaking between tests.
        engine::Input::Reset();
        swipe = engine::GameObject::Create("Swipes")->AddComponent<SwipeManager>();
        swipe->OnSwipeLeft.AddListener([this] { events += "L"; });
        swipe->OnSwipeRight.AddListener([this] { events += "R"; });
        swipe->OnSwipeUp.AddListener([this] { events += "U"; });
        swipe->OnSwipeDown.AddListener([this] { events += "D"; });
        Step();
    }
    void TearDown() override {
        engine::Input::Reset();
        WorldTest::TearDown();
    }
    // A finger (or the mouse's left button, which is finger 0) down at one point, moved to the
    // other over `seconds`, then lifted.
    void Drag(int finger, engine::Vec2 delta, double seconds) {
        engine::Vec2 from(400, 300);
        engine::Input::InjectTouchDown(finger, from);
        // At 60 frames per second this holds the finger still for `seconds`; the whole movement
        // then happens in a single frame.
        Step(static_cast<int>(seconds * 60));
        engine::Input::InjectTouchMove(finger, from + delta);
        Step();
        engine::Input::InjectTouchUp(finger, from + delta);
        Step(2);
    }
    SwipeManager* swipe = nullptr;
    std::string events;
};

TEST_F(SwipeManagerTest, EachSwipeRaisesItsDirectionsOnce) {
    struct Case {
        engine::Vec2 delta;
        double seconds;
        const char* expected;
    };
    // The default distance threshold lies between 40 and 51 and the time limit between 1 and 11
    // seconds. A diagonal swipe raises both directions, horizontal first, and positive y is up.
    const Case cases[] = {
        {{60, 60}, 1, "RU"}, {{-60, 0}, 1, "L"}, {{0, -51}, 1, "D"}, {{40, 40}, 1, ""}, {{60, 60}, 11, ""},
    };
    // Finger 0 is what the desktop's mouse drives; finger 3 is a second finger on a phone.
    for (int finger : {0, 3}) {
        for (const Case& c : cases) {
            events.clear();
            Drag(finger, c.delta, c.seconds);
            EXPECT_EQ(events, c.expected) << "finger " << finger << " delta (" << c.delta.x << ", "
                                          << c.delta.y << ") over " << c.seconds << " s";
        }
    }
}

TEST_F(SwipeManagerTest, ThresholdsComeFromTheFields) {
    swipe->swipeThreshold = 100;
    swipe->timeThreshold = 20;
    // 90 would pass the default distance, as 51 does, and the 15 s below would exceed the default
    // time, as 11 s does, so both results depend on the new values.
    Drag(0, {90, 0}, 1);
    EXPECT_EQ(events, "");
    Drag(0, {110, 0}, 15);
    EXPECT_EQ(events, "R");
}

}  // namespace
