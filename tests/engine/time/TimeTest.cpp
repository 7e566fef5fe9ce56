// Frame time on a stepped clock, fixed steps, and the local wall clock.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "tests/engine/scene/SceneData.h"

namespace {

using engine::Time;

// The first test expects frame count 0 before it steps, so the fixture must give it a fresh clock.
class FrameTime : public testing_support::SceneDataTest {};

TEST_F(FrameTime, EachSteppedFrameAdvancesByTheClocksStep) {
    EXPECT_EQ(Time::frameCount(), 0);
    Step();
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.f / 60.f) << "the first frame counts the time advanced before it";
    EXPECT_NEAR(Time::timeAsDouble(), 1.0 / 60.0, 1e-12);
    Step(599);
    EXPECT_EQ(Time::frameCount(), 600);
    EXPECT_NEAR(Time::timeAsDouble(), 10.0, 1e-9) << "600 frames at 60 per second are 10 game seconds";
    // Real time reads the stepped clock too, so the machine's speed has no effect on this check.
    EXPECT_NEAR(Time::realtimeSinceStartupAsDouble(), 10.0, 1e-9);
}

TEST_F(FrameTime, TimeScaleScalesGameTimeOnly) {
    Step(60);
    Time::setTimeScale(0.5f);
    Step(60);
    // 60 frames at scale 1 give 1 s and 60 at scale 0.5 give another 0.5 s, while unscaled time
    // counts both stretches in full.
    EXPECT_NEAR(Time::timeAsDouble(), 1.5, 1e-6);
    EXPECT_NEAR(Time::unscaledTimeAsDouble(), 2.0, 1e-6);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f / 60.f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.f / 60.f);
    Time::setTimeScale(0.f);
    Step(60);
    EXPECT_NEAR(Time::timeAsDouble(), 1.5, 1e-6);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.f);
    Time::setTimeScale(-3.f);
    EXPECT_EQ(Time::timeScale(), 0.f) << "a negative scale is no scale";
}

TEST_F(FrameTime, FixedStepsCatchUpScaledTime) {
    struct Counter : engine::Component {
        int steps = 0;
        float seenDelta = 0;
        void FixedUpdate() override {
            ++steps;
            seenDelta = Time::deltaTime();
        }
    };
    auto* c = engine::GameObject::Create("Fixed")->AddComponent<Counter>();
    Step();  // Start runs, then fixed steps begin
    // Steps taken during the first frame are left out by counting from here.
    int before = c->steps;
    Step(60);
    // 1 s / 0.02 s is 50 steps over 60 frames, so some frames run no fixed step at all.
    EXPECT_EQ(c->steps - before, 50) << "one second at 0.02 s per step";
    EXPECT_FLOAT_EQ(c->seenDelta, 0.02f) << "deltaTime reads the fixed step inside FixedUpdate";
    Time::setTimeScale(0.f);
    before = c->steps;
    Step(30);
    EXPECT_EQ(c->steps, before);
}

TEST_F(FrameTime, ALongStallIsClampedToTheMaximumDelta) {
    Step();
    // The expected value is read from Time, so another maximum still passes as long as it stays
    // below these 5 s.
    StepFrame(5.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
}

TEST_F(FrameTime, WallClockStartsWhereToldMovesWithTheClockAndJumps) {
    engine::DateTime start;
    ASSERT_TRUE(engine::DateTime::Parse("2026-03-01T23:59:30", start));
    engine::WallClock::StartAt(start);
    EXPECT_TRUE(engine::WallClock::IsFixed());
    // 2400 frames at 1/60 s are 40 s, which carries 23:59:30 over midnight to 00:00:10 on the next
    // day.
    Step(60 * 40);
    engine::DateTime now = engine::WallClock::Now();
    EXPECT_EQ(now.ToString(), "2026-03-02T00:00:10");
    // Days count from 1: 31 in January, 28 in February and 2 in March make 61.
    EXPECT_EQ(now.dayOfYear, 61);
    EXPECT_EQ(now.dayOfWeek, 1) << "a Monday";
    // 86400 s is one day. The date moves at once, with no frame stepped, and the time of day
    // stays.
    engine::WallClock::Jump(86400);
    EXPECT_EQ(engine::WallClock::Now().ToString(), "2026-03-03T00:00:10");
}

TEST_F(FrameTime, DateTimeParsing) {
    struct Case {
        const char* text;
        bool ok;
        const char* normal;
    };
    // A space or a missing time is accepted on input and written back with a T and midnight.
    // February 29 passes in 2024, a leap year, and is refused in 2025.
    const Case cases[] = {
        {"2026-12-31T23:59:59", true, "2026-12-31T23:59:59"},
        {"2024-02-29 12:00:00", true, "2024-02-29T12:00:00"},
        {"2026-01-05", true, "2026-01-05T00:00:00"},
        {"2026-13-01", false, ""},
        {"2026-02-30", false, ""},
        {"2025-02-29", false, ""},
        {"2026-04-31T10:00:00", false, ""},
        {"2026-01-01T25:00:00", false, ""},
        {"2026-01-01X10:00:00", false, ""},
        {"yesterday", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::DateTime t;
        // A wrong result ends the whole test here, before t is read; the trace names the text that
        // failed.
        ASSERT_EQ(engine::DateTime::Parse(c.text, t), c.ok);
        if (c.ok) {
            EXPECT_EQ(t.ToString(), c.normal);
        }
    }
    engine::DateTime leap;
    ASSERT_TRUE(engine::DateTime::Parse("2024-12-31", leap));
    EXPECT_EQ(leap.dayOfYear, 366);
}

}  // namespace
