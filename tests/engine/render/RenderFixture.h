/*
 * Base for the render tests: it prepares the world, fixes the screen at 1280 by 720 and has the
 * asset cache cleared at teardown.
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
#include "tests/support/WorldTest.h"

class RenderFixture : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        // The base comes first, so the world is set up before anything here or in a derived SetUp
        // uses it.
        WorldTest::SetUp();
        engine::Screen::SetSize(1280, 720);
        AtTearDown([] { engine::Assets::Clear(); });
    }
    // Without arguments the camera sits at the origin, unrotated. It is tagged and placed before
    // the Camera component is added.
    engine::Camera* MakeCamera(const engine::Vec3& at = {0, 0, 0}, const engine::Vec3& euler = {0, 0, 0}) {
        auto* g = engine::GameObject::Create("Camera");
        g->setTag("MainCamera");
        g->transform()->setPosition(at);
        g->transform()->setEulerAngles(euler);
        return g->AddComponent<engine::Camera>();
    }
};
