#pragma once
// Frame time, as game code reads it. The frame loop advances it; scaled time stops at a time
// scale of 0, unscaled and real time go on.
#include <cstdint>
#include <memory>

namespace engine {

// Monotonic seconds. Real in play; stepped in headless runs and tests.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual double Seconds() const = 0;
};

class SteadyClock final : public Clock {
  public:
    SteadyClock();
    double Seconds() const override;

  private:
    int64_t start_;
};

class SteppedClock final : public Clock {
  public:
    double Seconds() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

  private:
    double now_ = 0;
};

class Time {
  public:
    static float deltaTime();  // fixedDeltaTime while inside a fixed step
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float timeScale();
    static void setTimeScale(float scale);
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float dt);
    static float fixedTime();
    static float maximumDeltaTime();
    static int frameCount();
    static bool inFixedTimeStep();

    // ---- for the frame loop ----
    // The first frame after this counts from now: set the clock just before the frame loop.
    static void SetClock(std::shared_ptr<Clock> clock);
    static Clock& GetClock();
    // Starts a frame: reads the clock, sets delta (the clock's advance since the previous frame, or
    // since SetClock for the first one, at most maximumDeltaTime) and time. Returns the number of
    // fixed steps due.
    static int BeginFrame();
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();
};

}  // namespace engine
