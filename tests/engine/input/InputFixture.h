#pragma once
// Runs frames on a stepped clock with a clean input state.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/input/KeyFingers.h"
#include "engine/input/Screen.h"
#include "engine/scene/World.h"
#include "tests/support/WorldTest.h"

class InputFixture : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Screen::SetSize(1000, 500);
        engine::KeyFingers::SetBindings({});
    }
};
