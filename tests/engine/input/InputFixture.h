/*
 * Gives each input test the same start: SetUp resets the world, installs a new stepped clock,
 * fixes the screen at 1000x500 and empties the key bindings. Frame moves the clock before it steps
 * the world, so a step sees the new time.
 */
#pragma once
// Runs frames on a stepped clock with a clean input state.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/input/KeyFingers.h"
#include "engine/input/Screen.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

class InputFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::World::Get().Reset();
        clock_ = std::make_shared<engine::SteppedClock>();
        engine::Time::SetClock(clock_);
        engine::Screen::SetSize(1000, 500);
        engine::KeyFingers::SetBindings({});
    }
    void TearDown() override { engine::World::Get().Reset(); }
    void Frame() {
        clock_->Advance(1.0 / 60.0);
        engine::World::Get().Step();
    }
    std::shared_ptr<engine::SteppedClock> clock_;
};
