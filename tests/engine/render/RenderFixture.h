/*
 * Base for tests that step the engine by hand on a clock moved by Frame, which makes elapsed time
 * exact and repeatable.
 */
#pragma once
// A clean world on a stepped clock, no window: the render loop runs without drawing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

class RenderFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::World::Get().Reset();
        clock_ = std::make_shared<engine::SteppedClock>();
        engine::Time::SetClock(clock_);
        engine::Screen::SetSize(1280, 720);
    }
    void TearDown() override {
        // Objects go before the assets they may point to.
        engine::World::Get().Reset();
        engine::Assets::Clear();
    }
    // Advances the clock before each step, so every step sees 1/60 s; Frame(30) is half a second.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock_->Advance(1.0 / 60.0);
            engine::World::Get().Step();
        }
    }
    // With zero angles the camera looks along +z.
    engine::Camera* MakeCamera(const engine::Vec3& at = {0, 0, 0}, const engine::Vec3& euler = {0, 0, 0}) {
        auto* g = engine::GameObject::Create("Camera");
        g->setTag("MainCamera");
        g->transform()->setPosition(at);
        g->transform()->setEulerAngles(euler);
        return g->AddComponent<engine::Camera>();
    }
    std::shared_ptr<engine::SteppedClock> clock_;
};
