/*
 * Tests app::ScriptPlayer, which loads a JSON list of timed steps and plays those that are due
 * through hooks. The fixture drives it frame by frame on a stepped clock, so step times are exact
 * game time and no test waits in real time. The hooks here record what they are called with, and
 * the checks cover order, failure, ending and malformed input.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "tests/support/WorldTest.h"

namespace {

class ScriptTest : public testsupport::WorldTest {
  protected:
    // Steps frames of 1/60 s, playing the script before each, as the headless run does.
    void Run(app::ScriptPlayer& p, int frames) {
        for (int i = 0; i < frames; ++i) {
            clock->Advance(1.0 / 60.0);
            // A false result ends the loop before the world steps, so game time stays where the
            // script stopped.
            if (!p.Play()) return;
            engine::World::Get().Step();
        }
    }
};

TEST_F(ScriptTest, PlaysStepsInTimeOrderThroughItsHooks) {
    app::ScriptPlayer p;
    std::string error;
    ASSERT_TRUE(p.Load(R"([
        {"at": 0.5, "touch": "up", "x": 10, "y": 20, "finger": 1},
        {"at": 0.1, "touch": "down", "x": 10, "y": 20, "finger": 1},
        {"at": 0.3, "tap": "Canvas/Play"},
        {"at": 0.4, "network": false}
    ])",
                       error))
        << error;
    std::vector<std::string> seen;
    // The hooks go in by position: touch, tap, network. The coordinates are cut to int to keep the
    // expected strings short.
    p.SetHooks({[&](const std::string& phase, float x, float y, int finger) {
                    seen.push_back(phase + " " + std::to_string(int(x)) + "," + std::to_string(int(y)) +
                                   " #" + std::to_string(finger));
                },
                [&](const std::string& path, std::string&) {
                    seen.push_back("tap " + path);
                    return true;
                },
                [&](bool on) { seen.push_back(on ? "online" : "offline"); }});
    // 60 frames are one second, well past the last step at 0.5 s.
    Run(p, 60);
    EXPECT_EQ(seen, (std::vector<std::string>{"down 10,20 #1", "tap Canvas/Play", "offline", "up 10,20 #1"}));
    EXPECT_TRUE(p.finished());
}

TEST_F(ScriptTest, ATapAFingerCannotReachFailsTheScriptAndNothingAfterItPlays) {
    app::ScriptPlayer p;
    std::string error;
    ASSERT_TRUE(p.Load(R"([{"at": 0.1, "tap": "Canvas/Gone"}, {"at": 0.2, "tap": "Canvas/Play"},
                           {"at": 0.3, "tap": "Canvas/After"}])",
                       error))
        << error;
    std::vector<std::string> tapped;
    p.SetHooks({nullptr,
                [&](const std::string& path, std::string& blocked) {
                    tapped.push_back(path);
                    // Both taps return false; the reason written here is what tells a covered
                    // element from a path with nothing at it. Canvas/Gone leaves it empty and the
                    // script goes on, while Canvas/Play fills it, so Canvas/After is never tried.
                    if (path == "Canvas/Play") blocked = "'Canvas/Play' is covered by 'Canvas/Loading'";
                    return false;
                },
                nullptr});
    Run(p, 60);
    // Nothing at a path is only logged; a covered element ends the script with the reason.
    EXPECT_EQ(tapped, (std::vector<std::string>{"Canvas/Gone", "Canvas/Play"}));
    EXPECT_NE(p.failure().find("covered by 'Canvas/Loading'"), std::string::npos) << p.failure();
}

TEST_F(ScriptTest, EndStepStopsTheRunAndClockStepJumpsTheWallClock) {
    engine::DateTime start;
    ASSERT_TRUE(engine::DateTime::Parse("2026-01-01T00:00:00", start));
    engine::WallClock::StartAt(start);
    app::ScriptPlayer p;
    std::string error;
    ASSERT_TRUE(p.Load(R"([{"at": 0.2, "clock": 86400}, {"at": 0.5, "end": true}])", error)) << error;
    // 600 frames would take 10 s; the end step has to cut the run short at 0.5 s.
    Run(p, 600);
    // Steps are looked at once a frame, so the stop may be off by up to one frame, plus a little
    // for rounding.
    EXPECT_NEAR(engine::Time::timeAsDouble(), 0.5, 1.0 / 60.0 + 1e-6);
    // 86400 s is one day, which moves midnight of January 1 to January 2. The half second played
    // could not do that by itself.
    EXPECT_EQ(engine::WallClock::Now().day, 2);
}

TEST(Script, RejectsUnknownOrMalformedSteps) {
    // One fault each: an object instead of a list, no time, an unknown key, an unknown touch
    // phase, a touch without y, an unknown app event, and a number as the place.
    const char* bad[] = {
        R"({"at": 1})",
        R"([{"touch": "down", "x": 1, "y": 2}])",
        R"([{"at": 1, "dance": true}])",
        R"([{"at": 1, "touch": "hover", "x": 1, "y": 2}])",
        R"([{"at": 1, "touch": "down", "x": 1}])",
        R"([{"at": 1, "app": "explode"}])",
        R"([{"at": 1, "place": 3}])",
    };
    for (const char* text : bad) {
        app::ScriptPlayer p;
        std::string error;
        EXPECT_FALSE(p.Load(text, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
