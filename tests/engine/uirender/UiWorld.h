#pragma once
// A clean world on a stepped clock with a screen-space canvas helper, for the UI drawing and
// touch tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/Screen.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/WorldTest.h"

class UiWorld : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Screen::SetSize(640, 360);
        AtTearDown([] { engine::Assets::Clear(); });
    }
    // A screen-space canvas with no scaler: one canvas unit is one pixel.
    static engine::ui::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::GameObject* g = engine::GameObject::CreateWith<engine::ui::RectTransform>(name);
        auto* canvas = g->AddComponent<engine::ui::Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }
    // A rectangle whose lower-left corner is `pos` pixels from the parent's lower-left.
    static engine::ui::RectTransform* MakeRect(const std::string& name, engine::Transform* parent,
                                               engine::Vec2 pos, engine::Vec2 size) {
        engine::GameObject* g = engine::GameObject::CreateWith<engine::ui::RectTransform>(name, parent);
        auto* rt = static_cast<engine::ui::RectTransform*>(g->transform());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->setPivot({0, 0});
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return rt;
    }
    static engine::ui::Image* MakeImage(const std::string& name, engine::Transform* parent, engine::Vec2 pos,
                                        engine::Vec2 size, const engine::Color& color) {
        auto* image = MakeRect(name, parent, pos, size)->gameObject()->AddComponent<engine::ui::Image>();
        image->color = color;
        return image;
    }
};
