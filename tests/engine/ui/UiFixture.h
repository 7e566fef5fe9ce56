#pragma once
// A headless UI world: a 1920x1080 screen, a stepped clock (1/60 s per frame), and helpers
// that build canvases and controls and play pointer input through the event system.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/support/WorldTest.h"

class UiFixture : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::ui::Screen::SetSize(1920, 1080);
        engine::World::Get().Step();
    }

    // A screen-space canvas scaled against 1920x1080 (match: 0 width, 1 height).
    engine::ui::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, float match = 0.f) {
        engine::GameObject* g = engine::GameObject::CreateWith<engine::ui::RectTransform>(name);
        auto* scaler = g->AddComponent<engine::ui::CanvasScaler>();
        scaler->matchWidthOrHeight = match;
        auto* canvas = g->AddComponent<engine::ui::Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }

    // A rectangle with its anchors and pivot at `anchor`, at `pos` from them, `size` big.
    static engine::ui::RectTransform* MakeRect(const std::string& name, engine::Transform* parent,
                                               engine::Vec2 pos, engine::Vec2 size,
                                               engine::Vec2 anchor = {0.5f, 0.5f}) {
        engine::GameObject* g = engine::GameObject::CreateWith<engine::ui::RectTransform>(name, parent);
        auto* rt = static_cast<engine::ui::RectTransform*>(g->transform());
        rt->SetAnchors(anchor, anchor);
        rt->setPivot(anchor);
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return rt;
    }

    static engine::ui::Image* MakeImage(const std::string& name, engine::Transform* parent, engine::Vec2 pos,
                                        engine::Vec2 size, engine::Vec2 anchor = {0.5f, 0.5f}) {
        return MakeRect(name, parent, pos, size, anchor)->gameObject()->AddComponent<engine::ui::Image>();
    }

    // A button with an image, counting its clicks in `clicks`.
    static engine::ui::Button* MakeButton(const std::string& name, engine::Transform* parent,
                                          engine::Vec2 pos, engine::Vec2 size, int* clicks) {
        engine::ui::Image* image = MakeImage(name, parent, pos, size);
        auto* b = image->gameObject()->AddComponent<engine::ui::Button>();
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    void Pointer(engine::ui::PointerPhase phase, engine::Vec2 at, int id = 0) {
        engine::ui::EventSystem::Get().Feed({id, at, phase});
    }
    // Down, then up at the same place, each in its own frame.
    void Tap(engine::Vec2 at, int id = 0) {
        Pointer(engine::ui::PointerPhase::Down, at, id);
        Step();
        Pointer(engine::ui::PointerPhase::Up, at, id);
        Step();
    }
    // Down at `from`, moves in `moves` frames to `to`, up there.
    void Drag(engine::Vec2 from, engine::Vec2 to, int moves, int id = 0) {
        Pointer(engine::ui::PointerPhase::Down, from, id);
        Step();
        for (int i = 1; i <= moves; ++i) {
            Pointer(engine::ui::PointerPhase::Move, from + (to - from) * (static_cast<float>(i) / moves), id);
            Step();
        }
        Pointer(engine::ui::PointerPhase::Up, to, id);
        Step();
    }
};
