// The player's movement through the real controls: a joystick drag walks the player at its
// speed relative to where it faces, the jump button jumps and gravity brings it down, walking
// off the map ends in the level's fall-back plane, and the look ray opens a door in reach.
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

namespace {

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

class PlayerMovementTest : public playtest::PlayWorld {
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

}  // namespace

TEST_F(PlayerMovementTest, AJoystickDragWalksThePlayerAtItsSpeedForAsLongAsItIsHeld) {
    GameManager::Stats.speed = 4;  // 5.5 + 4 × 0.075
    Ground({0, 0, 0}, 200);
    struct Case {
        const char* what;
        Vec2 drag;     // pixels from the press point
        float yaw;     // where the player faces, degrees
        Vec3 heading;  // the expected walk direction
    };
    const std::vector<Case> cases = {
        {"full forward", {0, 150}, 0, {0, 0, 1}},
        {"a tenth of a push forward", {0, 15}, 0, {0, 0, 1}},
        {"right while facing +x", {150, 0}, 90, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Character* player = Fighter(Role::Human, true, {0, 0.05f, 0});
        player->transform()->setRotation(engine::math::Euler(0, c.yaw, 0));
        ASSERT_NE(dynamic_cast<ManualBehaviour*>(player->CharacterFSM()->ActiveMoveBehaviour()), nullptr);
        EXPECT_FLOAT_EQ(player->Speed(), 5.8f);
        int moving = 0, still = 0;
        player->CharacterFSM()->OnMoving.AddListener([&](Character*) { ++moving; });
        player->CharacterFSM()->OnStandingStill.AddListener([&](Character*) { ++still; });
        StepSeconds(0.2);
        const Vec3 start = player->transform()->position();

        engine::Input::InjectTouchDown(0, {200, 200});
        Step();
        engine::Input::InjectTouchMove(0, Vec2(200, 200) + c.drag);
        moving = 0;
        StepSeconds(1.0);
        const Vec3 walked = player->transform()->position() - start;
        EXPECT_NEAR(glm::dot(walked, c.heading), 5.8f, 5.8f / 60 * 1.5f);
        EXPECT_NEAR(glm::length(walked - c.heading * glm::dot(walked, c.heading)), 0, 0.02f) << "straight";
        EXPECT_EQ(moving, 60);

        engine::Input::InjectTouchUp(0, Vec2(200, 200) + c.drag);
        Step();
        const Vec3 stopped = player->transform()->position();
        still = 0;
        StepSeconds(0.5);
        EXPECT_LT(glm::length(player->transform()->position() - stopped), 1e-3f) << "stops when released";
        EXPECT_EQ(still, 30) << "a standing-still report every frame";
        EXPECT_FALSE(player->aliveAnimator->GetBool("Run"));
        player->Die(nullptr);
        level->characters.clear();
    }
}

TEST_F(PlayerMovementTest, AJumpLeavesTheGroundAndLandsAndAPressInTheAirDoesNothing) {
    Ground({0, 0, 0}, 50);
    Character* player = Player();
    ASSERT_TRUE(player->CharacterController()->isGrounded());
    Step();  // the jump button has started
    PressJump();
    // Take-off at sqrt(3 × 3 × 9.81), about 9.4 m/s, less one frame of gravity.
    EXPECT_NEAR(Mover(player).JumpSpeed(), std::sqrt(3 * 3 * 9.81f) - 9.81f / 60, 1e-3f);
    float peak = 0;
    bool pressedInTheAir = false;
    int airborneFrames = 0;
    for (int i = 0; i < 240; ++i) {
        if (!pressedInTheAir && i == 20) {
            pressedInTheAir = true;
            PressJump();
        } else {
            Step();
        }
        peak = std::max(peak, player->transform()->position().y);
        if (!player->CharacterController()->isGrounded()) ++airborneFrames;
    }
    // v² / 2g = 4.5 m; a second take-off in the air would go higher.
    EXPECT_NEAR(peak, 4.5f, 0.2f);
    EXPECT_NEAR(airborneFrames, 115, 6) << "about 2 v / g in the air";
    EXPECT_TRUE(player->CharacterController()->isGrounded());
    EXPECT_NEAR(player->transform()->position().y, 0, 0.1f) << "back on the ground";
    EXPECT_LE(std::abs(Mover(player).JumpSpeed()), 9.81f / 60 + 1e-3f) << "landing ends the fall";
}

TEST_F(PlayerMovementTest, APlayerWalkingOffTheMapFallsIntoTheFallBackPlaneAndLoses) {
    Ground({0, 0, 0}, 8);
    auto* plane = engine::GameObject::Create("FallBackPlane");
    plane->transform()->setPosition({0, -8, 0});
    auto* box = plane->AddComponent<engine::BoxCollider>();
    box->setSize({100, 2, 100});
    box->setIsTrigger(true);
    plane->AddComponent<FallBackPlane>();
    Character* player = Player();

    stick->joyStickInput = {0, 1};
    for (int i = 0; i < 5 * 60 && level->Result == LevelResult::NotDecided; ++i)
        Step();
    EXPECT_EQ(level->Result, LevelResult::Lose);
    EXPECT_LT(player->transform()->position().y, -5.f);
    EXPECT_GT(player->transform()->position().z, 4.f) << "walked off the edge first";
}

TEST_F(PlayerMovementTest, TheLookRayOpensADoorWithinThreeMetresEveryFrame) {
    Ground({0, 0, 0}, 50);
    Character* player = Player();
    player->gameObject()->AddComponent<CharacterInteractor>();
    // Doors straight ahead of the eyes; their near face at 2.9 m and at 3.01 m.
    auto door = [&](float nearFace, float x) {
        auto* g = engine::GameObject::Create("Door");
        g->setLayer(8);
        g->transform()->setPosition({x, 1.6f, nearFace + 0.05f});
        g->AddComponent<engine::BoxCollider>()->setSize({1, 2, 0.1f});
        return g->AddComponent<TestDoor>();
    };
    TestDoor* near = door(2.9f, 0);
    StepSeconds(0.5);
    EXPECT_EQ(near->opened, 30);
    near->gameObject()->SetActive(false);
    TestDoor* far = door(3.01f, 0);
    StepSeconds(0.5);
    EXPECT_EQ(far->opened, 0);

    // Only the player looks; a door on another layer is not seen.
    far->gameObject()->SetActive(false);
    TestDoor* wall = door(2.0f, 0);
    wall->gameObject()->setLayer(0);
    Character* bot = Fighter(Role::Human, false, {0, 0.05f, -1});
    bot->gameObject()->AddComponent<CharacterInteractor>();
    StepSeconds(0.5);
    EXPECT_EQ(wall->opened, 0);
}

TEST_F(PlayerMovementTest, TheLookTurnsTheBodyAndPitchesTheEyesWithinTheLimits) {
    Ground({0, 0, 0}, 50);
    engine::GameObject::Create("LookArea")->AddComponent<RotationJoystick>();
    Character* player = Player();
    engine::Transform* eye = player->perspectiveCamera->transform();
    Vec2 finger{900, 360};
    engine::Input::InjectTouchDown(1, finger);
    Step();
    auto drag = [&](Vec2 by) {
        finger += by;
        engine::Input::InjectTouchMove(1, finger);
        Step();
    };
    // 64 pixels are 5 % of the width: 250 degrees of yaw with the default sensitivity.
    drag({64, 0});
    EXPECT_NEAR(Mover(player).RotationX(), 250, 1e-3f);
    drag({64, 0});
    EXPECT_NEAR(Mover(player).RotationX(), 140, 1e-3f) << "the yaw wraps at 360";
    drag({-96, 0});
    EXPECT_NEAR(Mover(player).RotationX(), -235, 1e-3f) << "and keeps the sign of the turn";
    StepSeconds(0.5);
    EXPECT_NEAR(glm::dot(player->transform()->forward(), engine::math::Euler(0, -235, 0) * Vec3(0, 0, 1)), 1,
                1e-4f)
        << "the body has turned to the yaw";

    // 36 pixels are 5 % of the height: 18 degrees of pitch; the pitch stops at its limits.
    drag({0, 36});
    EXPECT_NEAR(Mover(player).RotationY(), 18, 1e-3f);
    drag({0, 300});
    EXPECT_NEAR(Mover(player).RotationY(), 22, 1e-3f);
    StepSeconds(0.5);
    EXPECT_GT(eye->forward().y, 0.3f) << "looking up";
    drag({0, -700});
    EXPECT_NEAR(Mover(player).RotationY(), -90, 1e-3f);
    StepSeconds(0.5);
    EXPECT_LT(eye->forward().y, -0.99f) << "looking straight down";
    engine::Input::InjectTouchUp(1, finger);
    Step();
}

TEST_F(PlayerMovementTest, AWalkPuffsSmokeAtItsFirstStepThenEveryTwoSeconds) {
    Ground({0, 0, 0}, 200);
    auto* smoke = engine::GameObject::Create("Smoke");
    smoke->SetActive(false);
    smoke->AddComponent<Puff>();
    Character* player = Player();
    player->smokeMovementFX = smoke;
    Puff::count = 0;
    stick->joyStickInput = {0, 1};
    Step();
    EXPECT_EQ(Puff::count, 1) << "at once";
    StepSeconds(1.9);
    EXPECT_EQ(Puff::count, 1);
    StepSeconds(0.2);
    EXPECT_EQ(Puff::count, 2);
    StepSeconds(1.5);
    stick->joyStickInput = {0, 0};
    StepSeconds(0.3);
    stick->joyStickInput = {1, 0};
    Step();
    EXPECT_EQ(Puff::count, 3) << "stopping re-arms the puff";
}

TEST_F(PlayerMovementTest, TheLookRayHidesALookedAtSignThreeSecondsLaterAndPushesALooseBody) {
    Ground({0, 0, 0}, 50);
    Character* player = Player();
    player->gameObject()->AddComponent<CharacterInteractor>();
    auto* sign = engine::GameObject::Create("Sign");
    sign->setLayer(16);
    sign->setTag("Tuts");
    sign->transform()->setPosition({0, 1.6f, 2});
    sign->AddComponent<engine::BoxCollider>()->setSize({1, 1, 0.1f});
    engine::Time::setTimeScale(0.5f);  // the sign counts real time
    StepSeconds(2.9);
    EXPECT_TRUE(sign->activeSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(sign->activeSelf());
    engine::Time::setTimeScale(1);

    auto* crate = engine::GameObject::Create("Crate");
    crate->setLayer(8);
    crate->transform()->setPosition({0, 1.6f, 2});
    crate->AddComponent<engine::BoxCollider>()->setSize({0.5f, 0.5f, 0.5f});
    auto* body = crate->AddComponent<engine::Rigidbody>();
    body->setUseGravity(false);
    StepSeconds(0.3);
    EXPECT_GT(body->velocity().z, 0.05f) << "pushed away from the player";
}

TEST_F(PlayerMovementTest, APlayerTurnedNextBotOnAnotherRolesLevelIsDrivenAsAMonster) {
    level->playerRole = Role::Human;
    Character* player = Make(Role::Human, true);
    EXPECT_NE(dynamic_cast<ManualBehaviour*>(player->CharacterFSM()->ActiveMoveBehaviour()), nullptr);
    player->SetRole(Role::NextBot);
    EXPECT_EQ(dynamic_cast<ManualBehaviour*>(player->CharacterFSM()->ActiveMoveBehaviour()), nullptr);
    level->playerRole = Role::NextBot;
    Character* monster = Make(Role::NextBot, true);
    EXPECT_NE(dynamic_cast<ManualBehaviour*>(monster->CharacterFSM()->ActiveMoveBehaviour()), nullptr);
}
