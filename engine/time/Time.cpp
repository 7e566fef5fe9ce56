/*
 * Advances game time one frame at a time and answers time queries from one shared TimeState.
 * BeginFrame reads the clock, limits and scales the step, and returns how many fixed steps are
 * due. The caller then runs that many, each between BeginFixedStep and EndFixedStep. Between those
 * two calls, delta time and scaled time report the fixed-step values instead of the frame's.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

SteadyClock::SteadyClock()
    : start_(std::chrono::duration_cast<std::chrono::nanoseconds>(
                 std::chrono::steady_clock::now().time_since_epoch())
                 .count()) {}

double SteadyClock::Seconds() const {
    int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count();
    // Subtracting in whole nanoseconds before converting keeps the precision that a large epoch
    // value would lose as a double.
    return static_cast<double>(now - start_) * 1e-9;
}

namespace {
struct TimeState {
    std::shared_ptr<Clock> clock = std::make_shared<SteadyClock>();
    double clockStart = 0;
    double lastReal = 0;
    bool lastRealSet = false;  // SetClock or a frame has read the clock
    // Sums are kept as double: near 100000 s a float can only move in steps of about 0.008 s.
    double time = 0, unscaledTime = 0, fixedTime = 0, accumulator = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1, fixedDeltaTime = 0.02f,
          maximumDeltaTime = 1.f / 3.f;
    int frameCount = 0;
    bool inFixed = false;
};
TimeState& S() {
    static TimeState s;
    return s;
}
}  // namespace

float Time::deltaTime() {
    return S().inFixed ? S().fixedDeltaTime : S().deltaTime;
}
float Time::unscaledDeltaTime() {
    return S().inFixed ? S().fixedDeltaTime : S().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(S().inFixed ? S().fixedTime : S().time);
}
float Time::unscaledTime() {
    return static_cast<float>(S().unscaledTime);
}
double Time::timeAsDouble() {
    return S().inFixed ? S().fixedTime : S().time;
}
double Time::unscaledTimeAsDouble() {
    return S().unscaledTime;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(realtimeSinceStartupAsDouble());
}
// Reads the clock at the moment of the call, so the result can move on within a frame, unlike the
// times BeginFrame stores.
double Time::realtimeSinceStartupAsDouble() {
    return S().clock->Seconds() - S().clockStart;
}
float Time::timeScale() {
    return S().timeScale;
}
void Time::setTimeScale(float scale) {
    S().timeScale = std::max(0.f, scale);
}
float Time::fixedDeltaTime() {
    return S().fixedDeltaTime;
}
void Time::setFixedDeltaTime(float dt) {
    // The lower limit keeps the loop in BeginFrame finite: a step of 0 would take nothing off the
    // accumulator.
    S().fixedDeltaTime = std::max(0.0001f, dt);
}
float Time::fixedTime() {
    return static_cast<float>(S().fixedTime);
}
float Time::maximumDeltaTime() {
    return S().maximumDeltaTime;
}
int Time::frameCount() {
    return S().frameCount;
}
bool Time::inFixedTimeStep() {
    return S().inFixed;
}

void Time::SetClock(std::shared_ptr<Clock> clock) {
    S().clock = std::move(clock);
    S().clockStart = S().clock->Seconds();
    S().lastReal = S().clockStart;
    S().lastRealSet = true;
}
Clock& Time::GetClock() {
    return *S().clock;
}

int Time::BeginFrame() {
    TimeState& s = S();
    double now = s.clock->Seconds();
    // The first frame counts from the moment the clock was set, like every later frame counts
    // from the one before: N stepped frames of 1/60 s are N/60 s of game time.
    // (The program's default clock, never set, starts at its first frame.)
    double dt = s.lastRealSet ? now - s.lastReal : 0.0;
    s.lastReal = now;
    s.lastRealSet = true;
    // A stall of 0.5 s counts as 1/3 s, and a clock that went backwards counts as 0. The cap also
    // bounds the fixed steps one frame can ask for.
    dt = std::clamp(dt, 0.0, static_cast<double>(s.maximumDeltaTime));
    s.unscaledDeltaTime = static_cast<float>(dt);
    s.deltaTime = static_cast<float>(dt * s.timeScale);
    s.unscaledTime += dt;
    s.time += dt * s.timeScale;
    ++s.frameCount;
    // Fixed steps catch scaled time up; a tiny tolerance keeps 50 Hz under 60 Hz frames exact.
    s.accumulator += dt * s.timeScale;
    int steps = 0;
    // With 1/60 s frames and 0.02 s steps, six frames from an empty accumulator return 0, 1, 1, 1,
    // 1, 1. What is left over waits for the next frame.
    while (s.accumulator + 1e-9 >= s.fixedDeltaTime) {
        s.accumulator -= s.fixedDeltaTime;
        ++steps;
    }
    return steps;
}

void Time::BeginFixedStep() {
    S().inFixed = true;
    // Fixed time moves before the step's code runs, so the first step sees 0.02, not 0.
    S().fixedTime += S().fixedDeltaTime;
}
void Time::EndFixedStep() {
    S().inFixed = false;
}

void Time::Reset() {
    // Holding the clock here carries it over the reset. SetClock then makes this moment the new
    // zero, while time scale and step sizes return to their defaults.
    auto clock = S().clock;
    S() = TimeState{};
    SetClock(clock);
}

}  // namespace engine
