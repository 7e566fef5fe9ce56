#pragma once
// The one world fixture: a fresh world on a stepped clock, a seeded random source, errors
// recorded but not strict; the world is reset again at the end. A test folder that keeps
// content of its own under data/ points the content root at it with UseTestContent().
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Errors.h"
#include "engine/base/Random.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "tests/support/StepUntil.h"

namespace testsupport {

class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::World::Get().Reset();
        clock = std::make_shared<engine::SteppedClock>();
        engine::Time::SetClock(clock);
        engine::Random::SetSource(nullptr);
        engine::Random::Seed(1234);
        engine::Errors::SetStrict(false);
        engine::Errors::Reset();
    }
    void TearDown() override {
        engine::World::Get().Reset();
        engine::Random::SetSource(nullptr);
        engine::Errors::SetStrict(false);
        engine::Errors::Reset();
    }

    // Content from this test folder's data/ (BOTCHASE_TEST_DATA_DIR), with its build list.
    static void UseTestContent() {
        engine::Content::SetRoot(std::string(BOTCHASE_TEST_DATA_DIR) + "/data");
        engine::SceneManager::LoadBuildList();
    }
    // The game's own content (BOTCHASE_CONTENT_DIR), with its build list.
    static void UseGameContent() {
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
        engine::SceneManager::LoadBuildList();
    }

    // `frames` frames of 1/60 s.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            StepFrame(*clock);
    }
    // One frame of `seconds`.
    void StepBy(double seconds) { StepFrame(*clock, seconds); }
    // Frames of 1/60 s covering `seconds`.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }
    template <class F>
    bool StepUntil(F&& done, double seconds) {
        return testsupport::StepUntil(*clock, std::forward<F>(done), seconds);
    }

    std::shared_ptr<engine::SteppedClock> clock;
};

}  // namespace testsupport
