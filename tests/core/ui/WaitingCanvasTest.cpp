/*
 * Checks a waiting overlay with a time-out on the stepped clock. When the time runs out the
 * overlay hides and then calls back, once. A second Show() or a Hide() drops the pending time-out
 * together with its callback.
 */
#include <gtest/gtest.h>

#include "core/ui/WaitingCanvas.h"
#include "tests/core/ui/ScreensTestSupport.h"

namespace {

using screenstest::ScreensTest;

class WaitingCanvasTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        waiting = WaitingCanvas::Instance();
        // A fatal failure in SetUp() keeps the test body from running, so the tests use the
        // pointer unchecked.
        ASSERT_NE(waiting, nullptr);
    }
    WaitingCanvas* waiting = nullptr;
    int timeouts = 0;
};

TEST_F(WaitingCanvasTest, TimeOutHidesThenCallsBack) {
    EXPECT_FALSE(waiting->gameObject()->activeSelf());
    bool hiddenFirst = false;
    waiting->Show(
        "",
        [&] {
            // Read inside the callback, since after the step isShow is false whichever came first.
            hiddenFirst = !waiting->isShow;
            ++timeouts;
        },
        15);
    EXPECT_TRUE(waiting->isShow);
    EXPECT_TRUE(waiting->gameObject()->activeSelf());
    // The two steps bracket the limit of 15 s: nothing at 14.9, fired by 15.1.
    StepSeconds(14.9);
    EXPECT_EQ(timeouts, 0);
    StepSeconds(0.2);
    EXPECT_EQ(timeouts, 1);
    EXPECT_TRUE(hiddenFirst);
    EXPECT_FALSE(waiting->gameObject()->activeSelf());
    StepSeconds(20);
    EXPECT_EQ(timeouts, 1);
}

TEST_F(WaitingCanvasTest, ShowingAgainKeepsOnlyTheSecondTimeOut) {
    int first = 0;
    int second = 0;
    waiting->Show(
        "", [&] { ++first; }, 15);
    StepSeconds(10);
    waiting->Show(
        "again", [&] { ++second; }, 15);
    EXPECT_EQ(waiting->text->text(), "again");
    StepSeconds(10);  // 20 s after the first showing: its time-out is gone
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(waiting->isShow);
    // The second wait began at 10 s and ends at 25 s; this step takes the clock from 20 to 25.1.
    StepSeconds(5.1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(waiting->isShow);
}

TEST_F(WaitingCanvasTest, HidingByHandBeforeTheTimeOutMeansNoCallback) {
    waiting->Show(
        "", [&] { ++timeouts; }, 15);
    StepSeconds(3);
    waiting->Hide();
    EXPECT_FALSE(waiting->gameObject()->activeSelf());
    StepSeconds(20);
    EXPECT_EQ(timeouts, 0);
    // Without a callback the time-out only hides.
    waiting->Show("", nullptr, 1);
    StepSeconds(1.1);
    EXPECT_FALSE(waiting->isShow);
}

}  // namespace
