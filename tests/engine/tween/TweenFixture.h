#pragma once
// A world on a stepped clock: each Step is one 1/60 s frame.
#include <memory>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/support/WorldTest.h"

class TweenFixture : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::World::Get().Step();  // the first frame has no time
    }
};
