/*
 * Builds a 1280 by 720 screen with a joystick, a look area and a set of buttons wired into a
 * PlayerController, and keeps pointers to the parts for the tests derived from it. Set-up ends
 * with one frame, so the parts have run once before the first touch. From there a test injects
 * touches, steps a frame and reads the result: the look input directly after the step, the jump
 * button's edges through a component that samples them during the frame's updates.
 */
#pragma once
// The touch controls on a stepped clock, with touches injected into engine::Input: the look
// area on the right half, the floating joystick, the hold buttons and the control canvas, read
// the way game code reads them (InputManager, once per frame).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/CameraConfig.h"
#include "characters/Character.h"
#include "characters/FloatingJoyStick.h"
#include "characters/InputManager.h"
#include "characters/PlayerController.h"
#include "characters/RotationJoystick.h"
#include "characters/TouchButton.h"
#include "core/helpers/DisplayedLevel.h"
#include "core/hub/EventBroker.h"
#include "engine/device/Registry.h"
#include "engine/device/TestAdNetwork.h"
#include "engine/input/Input.h"
#include "engine/input/KeyFingers.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/MediationController.h"
#include "tests/support/WorldTest.h"

namespace controlstest {

using engine::Input;
using engine::Vec2;

constexpr int kWidth = 1280, kHeight = 720;

// Reads the button edges the way game code does: in the frame's updates.
class EdgeProbe : public engine::Component {
  public:
    // Overwritten in every frame, so a test must read them before it steps again.
    bool jumpDown = false;
    bool jumpReleased = false;
    void Update() override {
        jumpDown = InputManager::GetJumpInputDown();
        TouchButton* jump =
            PlayerController::Instance ? PlayerController::Instance->JumpButton.get() : nullptr;
        jumpReleased = jump && jump->IsReleased();
    }
};

// A control canvas laid out in screen pixels: the joystick's area is the left half with a
// 300-pixel base, the look area covers the right half, a jump button sits at (1000..1200,
// 100..300).
class ControlsWorld : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Screen::SetSize(kWidth, kHeight);
        // No keys are bound, so the keyboard adds no fingers to the injected touches.
        engine::KeyFingers::SetBindings({});
        Install<engine::device::IAdNetwork>(std::make_unique<engine::device::TestAdNetwork>());
        // The provider outlives a test; clearing it here lets a test install its own without
        // leaking it into the next.
        AtTearDown([] { DisplayedLevel::SetProvider(nullptr); });
        broker = engine::GameObject::Create("EventBroker")->AddComponent<EventBroker>();
        auto* canvasObject = engine::GameObject::CreateWith<engine::ui::RectTransform>("Canvas");
        canvasObject->AddComponent<engine::ui::Canvas>();
        canvas = canvasObject->transform();

        auto* area = Rect("Joystick", canvas, {0, 0}, {kWidth / 2.f, kHeight});
        // Fully transparent, but still the surface that takes the touches; the base and the knob
        // opt out below so that they do not cover it.
        area->gameObject()->AddComponent<engine::ui::Image>()->color = {1, 1, 1, 0};
        base = Rect("Base", area, {100, 100}, {300, 300});
        base->setPivot({0.5f, 0.5f});
        base->gameObject()->AddComponent<engine::ui::Image>()->raycastTarget = false;
        knob = Rect("Knob", base, {0, 0}, {100, 100});
        knob->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        knob->setPivot({0.5f, 0.5f});
        knob->gameObject()->AddComponent<engine::ui::Image>()->raycastTarget = false;
        stick = area->gameObject()->AddComponent<FloatingJoyStick>();
        stick->joystickBackground = base;
        stick->joyStick = knob;
        stick->pressedColor = {1, 0, 0, 1};

        // A plain object outside the canvas: its half of the screen does not come from a rectangle
        // laid out here.
        look = engine::GameObject::Create("LookArea")->AddComponent<RotationJoystick>();

        auto* controlObject = engine::GameObject::CreateWith<engine::ui::RectTransform>("Controls", canvas);
        controls = controlObject->AddComponent<PlayerController>();
        jump = Button("Jump", {1000, 100});
        controls->JumpButton = jump;
        // Buttons are 200 pixels square and hang on the canvas, not on the Controls object, so
        // hiding that object leaves them. Reload spans y 500 to 700 and BuffMagazine begins at 620
        // in the same columns: touch Reload below 620 to hit it alone.
        controls->ReloadButton = Button("Reload", {700, 500});
        controls->BuffMagazineButton = Button("BuffMagazine", {700, 620});
        controls->InvisibleButton = Button("Invisible", {500, 620});
        controls->VisionButton = Button("Vision", {300, 620});
        crosshair = Rect("Crosshair", controlObject->transform(), {620, 340}, {40, 40});
        controls->crosshair = crosshair;
        radar = engine::GameObject::Create("Radar", controlObject->transform());
        controls->Radar = radar;
        hint = engine::GameObject::Create("JumpTuts", controlObject->transform());
        controls->JumpTuts = hint;
        Step();
    }
    static engine::ui::RectTransform* Rect(const std::string& name, engine::Transform* parent, Vec2 pos,
                                           Vec2 size) {
        auto* g = engine::GameObject::CreateWith<engine::ui::RectTransform>(name, parent);
        auto* rt = static_cast<engine::ui::RectTransform*>(g->transform());
        // Both anchors at the parent's lower left corner make the size delta the size itself and,
        // with the pivot there too, the position that of the rectangle's own lower left corner:
        // {700, 500} with 200 by 200 covers 700..900 by 500..700.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->setPivot({0, 0});
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return rt;
    }
    TouchButton* Button(const std::string& name, Vec2 pos) {
        auto* rt = Rect(name, canvas, pos, {200, 200});
        auto* image = rt->gameObject()->AddComponent<engine::ui::Image>();
        auto* b = rt->gameObject()->AddComponent<TouchButton>();
        b->targetImage = image;
        b->pressedColor = {0, 1, 0, 1};
        return b;
    }
    // One frame, then the look input as the player's mover reads it in that frame.
    Vec2 LookAfterStep() {
        // Each call moves the clock on, so keep the result instead of asking twice about one
        // frame.
        Step();
        return InputManager::GetLookInput();
    }

    EventBroker* broker = nullptr;
    engine::Transform* canvas = nullptr;
    engine::ui::RectTransform* base = nullptr;
    engine::ui::RectTransform* knob = nullptr;
    engine::ui::RectTransform* crosshair = nullptr;
    FloatingJoyStick* stick = nullptr;
    RotationJoystick* look = nullptr;
    PlayerController* controls = nullptr;
    TouchButton* jump = nullptr;
    engine::GameObject* radar = nullptr;
    engine::GameObject* hint = nullptr;
};

// Compares each axis by itself, not the distance: with eps 0.1, two points that differ by 0.08 on
// both axes pass though they are 0.113 apart. A NaN fails.
inline ::testing::AssertionResult Near(Vec2 a, Vec2 b, float eps = 1e-4f) {
    if (std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") != (" << b.x << ", " << b.y << ")";
}

}  // namespace controlstest
