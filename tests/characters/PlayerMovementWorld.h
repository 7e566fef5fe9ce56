#pragma once
// The player moved through the real controls: a joystick over the left half of the screen and
// a jump button over the character world in play, with a player of the game's own parts on a
// static floor.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/CharacterFSM.h"
#include "characters/CharacterInteractor.h"
#include "characters/FloatingJoyStick.h"
#include "characters/IOpenable.h"
#include "characters/ManualBehaviour.h"
#include "characters/PerspectiveCamera.h"
#include "characters/PlayerController.h"
#include "characters/RotationJoystick.h"
#include "characters/TouchButton.h"
#include "core/match/FallBackPlane.h"
#include "engine/input/Input.h"
#include "engine/input/KeyFingers.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/weapons/PlayWorld.h"

namespace movetest {

using engine::Vec2;
using engine::Vec3;

constexpr int kWidth = 1280, kHeight = 720;

// Counts the smoke puffs that came out of the pool.
class Puff : public engine::Component {
  public:
    static inline int count = 0;
    void OnEnable() override { ++count; }
};

// Counts the frames it was looked at.
class TestDoor : public engine::Component, public IOpenable {
  public:
    void OpenDoor(const engine::RaycastHit&) override { ++opened; }
    int opened = 0;
};

class PlayerMovementWorld : public playtest::PlayWorld {
  protected:
    void SetUp() override {
        PlayWorld::SetUp();
        engine::Screen::SetSize(kWidth, kHeight);
        engine::KeyFingers::SetBindings({});
        engine::Layers::SetName(8, "Door");
        engine::Layers::SetName(16, "Collectibles");
        // A joystick over the left half of the screen with a 300-pixel base: a drag of 150
        // pixels is a full deflection.
        auto* canvasObject = engine::GameObject::CreateWith<engine::ui::RectTransform>("Canvas");
        canvasObject->AddComponent<engine::ui::Canvas>();
        auto* area = Rect("Joystick", canvasObject->transform(), {0, 0}, {kWidth / 2.f, kHeight});
        area->gameObject()->AddComponent<engine::ui::Image>()->color = {1, 1, 1, 0};
        auto* base = Rect("Base", area, {100, 100}, {300, 300});
        base->setPivot({0.5f, 0.5f});
        base->gameObject()->AddComponent<engine::ui::Image>()->raycastTarget = false;
        auto* knob = Rect("Knob", base, {0, 0}, {100, 100});
        knob->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        knob->setPivot({0.5f, 0.5f});
        knob->gameObject()->AddComponent<engine::ui::Image>()->raycastTarget = false;
        stick = area->gameObject()->AddComponent<FloatingJoyStick>();
        stick->joystickBackground = base;
        stick->joyStick = knob;
        controls = engine::GameObject::Create("Controls")->AddComponent<PlayerController>();
        jump = engine::GameObject::Create("Jump")->AddComponent<TouchButton>();
        controls->JumpButton = jump;
        Step();  // the controls start
    }
    static engine::ui::RectTransform* Rect(const std::string& name, engine::Transform* parent, Vec2 pos,
                                           Vec2 size) {
        auto* g = engine::GameObject::CreateWith<engine::ui::RectTransform>(name, parent);
        auto* rt = static_cast<engine::ui::RectTransform*>(g->transform());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->setPivot({0, 0});
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return rt;
    }
    // A static floor slab whose top is at height 0.
    void Ground(const Vec3& center, float size) {
        auto* g = engine::GameObject::Create("Ground");
        g->transform()->setPosition({center.x, -0.5f, center.z});
        g->AddComponent<engine::BoxCollider>()->setSize({size, 1, size});
    }
    // The player on the ground, its eyes 1.6 m up, settled for a moment.
    Character* Player(Role role = Role::Human) {
        Character* player = Fighter(role, true, {0, 0.05f, 0});
        auto* eye = engine::GameObject::Create("Eye", player->transform());
        eye->transform()->setLocalPosition({0, 1.6f, 0});
        player->perspectiveCamera = eye->AddComponent<PerspectiveCamera>();
        StepSeconds(0.5);
        return player;
    }
    void PressJump() {
        jump->m_buttonIsHold = true;
        Step();
        jump->m_buttonIsHold = false;
    }
    ManualMover& Mover(Character* c) {
        auto* manual = dynamic_cast<ManualBehaviour*>(c->CharacterFSM()->ActiveMoveBehaviour());
        EXPECT_NE(manual, nullptr);
        return manual->Mover();
    }

    FloatingJoyStick* stick = nullptr;
    PlayerController* controls = nullptr;
    TouchButton* jump = nullptr;
};

}  // namespace movetest
