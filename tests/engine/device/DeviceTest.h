#pragma once
// Fixture of the device-service tests: the world fixture with an empty registry, the wall clock
// at a fixed start, the random source seeded with 1 and a temporary data folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "engine/time/WallClock.h"
#include "tests/support/WorldTest.h"

namespace engine::device::testing {

class DeviceTest : public testsupport::WorldTest {
  protected:
    DeviceTest() { seed = 1; }
    void SetUp() override {
        WorldTest::SetUp();
        UseDevices();
        WallClock::StartAt(DateTime::FromLocalSeconds(start));
        UseDataFolder();
    }

    // What a frame gives work on other threads (the HTTP worker, the loopback server).
    static constexpr std::chrono::milliseconds kThreadPause{5};
    // 2026-03-01 12:00:00 local time.
    static constexpr int64_t start = 1772366400;
};

}  // namespace engine::device::testing
