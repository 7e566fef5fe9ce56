// The player's movement through the real controls: a joystick drag walks the player at its
// speed relative to where it faces, the jump button jumps and gravity brings it down, walking
// off the map ends in the level's fall-back plane, the look turns the body and pitches the eyes,
// a walk puffs smoke, and a player turned NextBot is driven as a monster.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/ManualBehaviour.h"
#include "characters/ManualMover.h"
#include "tests/characters/PlayerMovementWorld.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using movetest::kHeight;
using movetest::kWidth;
using movetest::Puff;

// Runs a player through the movement world and checks where it ends up rather than how it gets
// there. Input comes as injected touches, as a pressed jump button or as a value written straight
// into the stick; the world then steps at 60 frames a second. Positions, mover speeds, look
// angles, event counts and the level's result are read back afterwards. The last test checks only
// which move behaviour a role gets.
class ManualMoverTest : public movetest::PlayerMovementWorld {};

TEST_F(ManualMoverTest, AJoystickDragWalksThePlayerAtItsSpeedForAsLongAsItIsHeld) {
    GameManager::Stats.speed = 4;  // 5.5 + 4 × 0.075
    Ground({0, 0, 0}, 200);
    struct Case {
        const char* what;
        Vec2 drag;     // pixels from the press point
        float yaw;     // where the player faces, degrees
        Vec3 heading;  // the expected walk direction
    };
    // The tenth of a push expects the same distance as the full one: the drag sets the direction,
    // not the pace.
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
        // Lets the player settle from its start slightly above the floor before the start point is
        // taken.
        StepSeconds(0.2);
        const Vec3 start = player->transform()->position();

        engine::Input::InjectTouchDown(0, {200, 200});
        Step();
        engine::Input::InjectTouchMove(0, Vec2(200, 200) + c.drag);
        // Cleared after the press has been stepped, so that exactly the 60 frames of the next
        // second are counted.
        moving = 0;
        StepSeconds(1.0);
        const Vec3 walked = player->transform()->position() - start;
        // The part of the way along the heading; the tolerance is one and a half frames of
        // walking, about 0.15.
        EXPECT_NEAR(glm::dot(walked, c.heading), 5.8f, 5.8f / 60 * 1.5f);
        // What remains once the part along the heading is taken out, which is the drift sideways
        // or up and down.
        EXPECT_NEAR(glm::length(walked - c.heading * glm::dot(walked, c.heading)), 0, 0.02f) << "straight";
        EXPECT_EQ(moving, 60);

        engine::Input::InjectTouchUp(0, Vec2(200, 200) + c.drag);
        // The release takes effect in this frame, so the resting point is read only after it.
        Step();
        const Vec3 stopped = player->transform()->position();
        still = 0;
        StepSeconds(0.5);
        EXPECT_LT(glm::length(player->transform()->position() - stopped), 1e-3f) << "stops when released";
        EXPECT_EQ(still, 30) << "a standing-still report every frame";
        EXPECT_FALSE(player->aliveAnimator->GetBool("Run"));
        // Each case makes its own player on the same level, so this one is killed and taken off
        // the list before the next.
        player->Die(nullptr);
        level->characters.clear();
    }
}

TEST_F(ManualMoverTest, AJumpLeavesTheGroundAndLandsAndAPressInTheAirDoesNothing) {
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
    // 240 frames are 4 s, about twice the time in the air, so the landing falls inside the loop.
    for (int i = 0; i < 240; ++i) {
        // Frame 20 is a third of a second in, while the player is still rising. PressJump steps
        // once itself, so the other branch must not run in the same pass.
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
    // 2 × 9.4 / 9.81 is about 1.92 s, or 115 frames.
    EXPECT_NEAR(airborneFrames, 115, 6) << "about 2 v / g in the air";
    EXPECT_TRUE(player->CharacterController()->isGrounded());
    EXPECT_NEAR(player->transform()->position().y, 0, 0.1f) << "back on the ground";
    // A standing player may still carry one frame of gravity, about 0.16, so the speed is not
    // compared with zero.
    EXPECT_LE(std::abs(Mover(player).JumpSpeed()), 9.81f / 60 + 1e-3f) << "landing ends the fall";
}

TEST_F(ManualMoverTest, APlayerWalkingOffTheMapFallsIntoTheFallBackPlaneAndLoses) {
    // The floor is 8 wide around the origin, so its edge lies at z = 4, the value checked at the
    // end.
    Ground({0, 0, 0}, 8);
    auto* plane = engine::GameObject::Create("FallBackPlane");
    plane->transform()->setPosition({0, -8, 0});
    auto* box = plane->AddComponent<engine::BoxCollider>();
    box->setSize({100, 2, 100});
    // As a trigger the box reports the falling player instead of holding it up.
    box->setIsTrigger(true);
    plane->AddComponent<FallBackPlane>();
    Character* player = Player();

    stick->joyStickInput = {0, 1};
    // Gives up after 5 s, so that a player who never loses fails the check below instead of
    // hanging the test.
    for (int i = 0; i < 5 * 60 && level->Result == LevelResult::NotDecided; ++i)
        Step();
    EXPECT_EQ(level->Result, LevelResult::Lose);
    EXPECT_LT(player->transform()->position().y, -5.f);
    EXPECT_GT(player->transform()->position().z, 4.f) << "walked off the edge first";
}

TEST_F(ManualMoverTest, TheLookTurnsTheBodyAndPitchesTheEyesWithinTheLimits) {
    Ground({0, 0, 0}, 50);
    engine::GameObject::Create("LookArea")->AddComponent<RotationJoystick>();
    Character* player = Player();
    engine::Transform* eye = player->perspectiveCamera->transform();
    // In the right half of the screen, clear of the joystick, which ends at x = 640.
    Vec2 finger{900, 360};
    engine::Input::InjectTouchDown(1, finger);
    Step();
    // Drags add up: the finger keeps its place between calls, so each call turns the look by its
    // own distance only.
    auto drag = [&](Vec2 by) {
        finger += by;
        engine::Input::InjectTouchMove(1, finger);
        Step();
    };
    // 64 pixels are 5 % of the width: 250 degrees of yaw with the default sensitivity.
    drag({64, 0});
    EXPECT_NEAR(Mover(player).RotationX(), 250, 1e-3f);
    drag({64, 0});
    // 250 + 250 = 500, less 360.
    EXPECT_NEAR(Mover(player).RotationX(), 140, 1e-3f) << "the yaw wraps at 360";
    drag({-96, 0});
    // 96 pixels are 7.5 % of the width, or 375 degrees: 140 - 375 = -235, which is not brought up
    // to 125.
    EXPECT_NEAR(Mover(player).RotationX(), -235, 1e-3f) << "and keeps the sign of the turn";
    StepSeconds(0.5);
    // The body gets half a second to reach the yaw; a dot product of 1 means both directions
    // agree.
    EXPECT_NEAR(glm::dot(player->transform()->forward(), engine::math::Euler(0, -235, 0) * Vec3(0, 0, 1)), 1,
                1e-4f)
        << "the body has turned to the yaw";

    // 36 pixels are 5 % of the height: 18 degrees of pitch; the pitch stops at its limits.
    drag({0, 36});
    EXPECT_NEAR(Mover(player).RotationY(), 18, 1e-3f);
    drag({0, 300});
    // 300 pixels would add 150 degrees, but the pitch is held at 22.
    EXPECT_NEAR(Mover(player).RotationY(), 22, 1e-3f);
    StepSeconds(0.5);
    EXPECT_GT(eye->forward().y, 0.3f) << "looking up";
    drag({0, -700});
    // 700 pixels back would be 350 degrees down; the lower limit holds it at -90.
    EXPECT_NEAR(Mover(player).RotationY(), -90, 1e-3f);
    StepSeconds(0.5);
    EXPECT_LT(eye->forward().y, -0.99f) << "looking straight down";
    engine::Input::InjectTouchUp(1, finger);
    Step();
}

TEST_F(ManualMoverTest, AWalkPuffsSmokeAtItsFirstStepThenEveryTwoSeconds) {
    Ground({0, 0, 0}, 200);
    auto* smoke = engine::GameObject::Create("Smoke");
    smoke->SetActive(false);
    smoke->AddComponent<Puff>();
    Character* player = Player();
    player->smokeMovementFX = smoke;
    // Zeroed after the set-up, so puffs counted before the walk do not matter.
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
    // The stop falls about 3.9 s after the first puff, before the timer's next one is due at 4 s,
    // so the third puff can only come from starting again.
    StepSeconds(0.3);
    stick->joyStickInput = {1, 0};
    Step();
    EXPECT_EQ(Puff::count, 3) << "stopping re-arms the puff";
}

TEST_F(ManualMoverTest, APlayerTurnedNextBotOnAnotherRolesLevelIsDrivenAsAMonster) {
    level->playerRole = Role::Human;
    Character* player = Make(Role::Human, true);
    EXPECT_NE(dynamic_cast<ManualBehaviour*>(player->CharacterFSM()->ActiveMoveBehaviour()), nullptr);
    // The level still names Human as the player's role, so this change takes the manual controls
    // away.
    player->SetRole(Role::NextBot);
    EXPECT_EQ(dynamic_cast<ManualBehaviour*>(player->CharacterFSM()->ActiveMoveBehaviour()), nullptr);
    // With the level's role matching, a player made as NextBot does get the manual controls.
    level->playerRole = Role::NextBot;
    Character* monster = Make(Role::NextBot, true);
    EXPECT_NE(dynamic_cast<ManualBehaviour*>(monster->CharacterFSM()->ActiveMoveBehaviour()), nullptr);
}

}  // namespace
