#pragma once
// A world on a stepped clock: each Step is one 1/60 s frame.
#include <memory>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

class TweenFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::World::Get().Reset();
        clock_ = std::make_shared<engine::SteppedClock>();
        engine::Time::SetClock(clock_);
        engine::Time::setTimeScale(1.f);
        engine::World::Get().Step();  // the first frame has no time
    }
    void TearDown() override {
        engine::Time::setTimeScale(1.f);
        engine::World::Get().Reset();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock_->Advance(1.0 / 60.0);
            engine::World::Get().Step();
        }
    }
    // Frames in `seconds` at 60 per second.
    static int Frames(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

    std::shared_ptr<engine::SteppedClock> clock_;
};
