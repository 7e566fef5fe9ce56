#pragma once
// Fixture of the device-service tests: a fresh world and registry, a stepped clock advanced
// 1/60 s per frame, a seeded random source and a temporary data folder.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/base/MainThread.h"
#include "engine/base/Random.h"
#include "engine/device/Registry.h"
#include "engine/scene/World.h"
#include "engine/store/DataFolder.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "tests/engine/store/TempFolder.h"

namespace engine::device::testing {

class DeviceTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        World::Get().Reset();
        Registry::Reset();
        MainThread::Drain();
        clock = std::make_shared<SteppedClock>();
        Time::SetClock(clock);
        Random::Seed(1);
        WallClock::StartAt(DateTime::FromLocalSeconds(start));
        ASSERT_TRUE(DataFolder::Set(folder.path()));
    }
    void TearDown() override {
        Registry::Clear();
        World::Get().Reset();
        MainThread::Drain();
        WallClock::UseSystem();
        DataFolder::Reset();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock->Advance(kFrame);
            World::Get().Step();
        }
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame))); }
    // Steps frames until done() holds, at most maxFrames; answers done(). For work on other
    // threads: each frame also gives them a moment.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600);

    // 2026-03-01 12:00:00 local time.
    static constexpr int64_t start = 1772366400;
    std::shared_ptr<SteppedClock> clock;
    engine::testing::TempFolder folder;
};

}  // namespace engine::device::testing
