// The player's controls in a real match (the game's own master scene and Office1, stepped
// clock), driven only through the input system as a finger or a key would: look drags, the
// keys that hold the joystick, Escape on the pause screen, and hiding in a closet and coming
// out again with the reveal button and with E.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/CameraConfig.h"
#include "characters/Character.h"
#include "characters/PerspectiveCamera.h"
#include "characters/PlayerController.h"
#include "characters/TouchButton.h"
#include "engine/input/Input.h"
#include "engine/input/KeyFingers.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiPath.h"
#include "interface/UiController.h"
#include "interface/match/UIPauseGame.h"
#include "tests/scenarios/OfficeMatchSupport.h"
#include "world/HidingSpotController.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kControls = "UiController/CanvasController/";

class MatchControlsTest : public coretest::OfficeControlsTestBase {
  protected:
    void StartPlay() {
        OpenOffice();
        if (HasFatalFailure()) return;
        Play(Role::Human);
        player = Level()->Player();
        ASSERT_NE(player, nullptr);
    }
    // A finger pressed and lifted at the centre of a UI element, which must be on top there.
    void Tap(const std::string& path) {
        Vec2 at;
        std::string problem;
        ASSERT_TRUE(engine::ui::CheckPointerTap(path, at, problem)) << problem;
        const int finger = Input::AcquireFingerId();
        Input::InjectTouchDown(finger, at);
        Input::InjectTouchUp(finger, at);
        Step(3);
    }
    void PressKey(KeyCode key) {
        Input::InjectKeyDown(key);
        Step();
        Input::InjectKeyUp(key);
        Step(3);
    }
    float Pitch() const {
        float x = player->perspectiveCamera->transform()->localEulerAngles().x;
        return x > 180 ? x - 360 : x;
    }
    static float Turned(float before, float after) {
        float d = std::fmod(after - before + 540.f, 360.f) - 180.f;
        return std::fabs(d);
    }
    static bool Shown(const engine::Ref<TouchButton>& button) {
        return button && button->gameObject()->activeInHierarchy();
    }
    static float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
};

// A 100-pixel drag on the right half turns the view by a quarter-ish turn, not a whole one,
// and the same drag down pitches the view by about as much.
TEST_F(MatchControlsTest, AHundredPixelLookDragTurnsAndPitchesAlike) {
    StartPlay();
    const float yaw = Yaw();
    Drag({800, 520}, {100, 0});
    const float turned = Turned(yaw, Yaw());
    EXPECT_GE(turned, 20.f);
    EXPECT_LE(turned, 60.f);

    const float pitch = Pitch();
    Drag({800, 520}, {0, -100});
    const float pitched = std::fabs(Pitch() - pitch);
    EXPECT_NEAR(pitched, turned, 0.2f * turned) << "yaw " << turned << ", pitch " << pitched;
    EXPECT_GT(Pitch(), pitch) << "dragging down looks down";
}

// W holds the joystick's finger: pressed at the stick, dragged on the next frame, so the
// player walks as under a real thumb.
TEST_F(MatchControlsTest, HoldingWWalksThePlayerAsAJoystickDragDoes) {
    StartPlay();
    const Vec3 start = player->transform()->position();
    Input::InjectKeyDown(KeyCode::W);
    StepSeconds(1.5);
    Input::InjectKeyUp(KeyCode::W);
    Step(2);
    EXPECT_GE(Flat(start, player->transform()->position()), 3.f);
    // Walking forward: along where the player faces.
    const Vec3 moved = player->transform()->position() - start;
    EXPECT_GT(glm::dot(glm::normalize(Vec3(moved.x, 0, moved.z)), player->transform()->forward()), 0.9f);
}

TEST_F(MatchControlsTest, EscapePausesPlayAndResumesIt) {
    StartPlay();
    UiController* ui = gm->UiController();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->UIPauseGame.get(), nullptr);
    PressKey(KeyCode::Escape);
    EXPECT_TRUE(gm->IsPause);
    EXPECT_TRUE(ui->UIPauseGame->IsShow());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(gm->IsPause);
    EXPECT_FALSE(ui->UIPauseGame->IsShow());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(State(), GameState::IN_GAME);
}

// In a closet the reveal button is the way out; E presses it too. Out again, the player looks
// at the leaves, which open, and walks on.
TEST_F(MatchControlsTest, APlayerHidesInAClosetRevealsWithTheButtonAndWithEAndWalksOn) {
    StartPlay();
    PlayerController* canvas = PlayerController::Instance.get();
    ASSERT_NE(canvas, nullptr);
    HidingSpotController* closet = nullptr;
    for (auto* spot : engine::FindObjectsOfType<ClosetController>(true))
        if (spot->name() == "Closet 0") closet = spot;
    ASSERT_NE(closet, nullptr);
    const Vec3 out = closet->transform()->forward();
    // In front of the closet, turned by look drags to face away from it.
    auto standInFront = [&] {
        player->transform()->setPosition(closet->transform()->position() + out * 1.5f);
        Step(3);
        TurnTo(out);
    };
    standInFront();
    ASSERT_TRUE(Shown(canvas->HideButton));
    EXPECT_FALSE(Shown(canvas->RevealButton)) << "nothing to come out of yet";

    struct Way {
        const char* name;
        bool key;
    };
    for (Way way : {Way{"the reveal button", false}, Way{"E", true}}) {
        SCOPED_TRACE(way.name);
        Tap(std::string(kControls) + "Hide");
        StepSeconds(0.6);
        ASSERT_TRUE(closet->IsHiding);
        EXPECT_FALSE(player->CanMove);
        ASSERT_TRUE(Shown(canvas->RevealButton)) << "the way out shows while hiding";
        if (way.key)
            PressKey(KeyCode::E);
        else
            Tap(std::string(kControls) + "Reveal");
        EXPECT_FALSE(closet->IsHiding);
        EXPECT_TRUE(player->CanMove);
        EXPECT_FALSE(Shown(canvas->RevealButton));
        if (!way.key) standInFront();
    }

    // Facing out, the look ray opens the leaves; W walks the player out of the closet.
    StepSeconds(1.2);
    EXPECT_TRUE(closet->IsOpen);
    Input::InjectKeyDown(KeyCode::W);
    StepSeconds(1.5);
    Input::InjectKeyUp(KeyCode::W);
    Step();
    EXPECT_GT(Flat(player->transform()->position(), closet->transform()->position()), 2.f);
}

// Around every hiding spot of the level, wherever the player can stand within the spot's
// reach but behind a wall, the hide button stays hidden.
TEST_F(MatchControlsTest, NoSpotsHideButtonShowsThroughAWall) {
    StartPlay();
    PlayerController* canvas = PlayerController::Instance.get();
    ASSERT_NE(canvas, nullptr);
    const int walls = engine::Layers::GetMask({"Wall"});
    int throughWall = 0;
    for (auto* spot : engine::FindObjectsOfType<HidingSpotController>(true)) {
        const Vec3 centre = spot->transform()->position();
        for (float r : {2.f, 3.f, 4.f})
            for (int k = 0; k < 16; ++k) {
                const float a = static_cast<float>(k) * 3.14159265f / 8.f;
                Vec3 at = centre + Vec3(std::cos(a) * r, 0, std::sin(a) * r);
                engine::NavMeshHit hit;
                if (!engine::NavMesh::SamplePosition(at, hit, 0.3f)) continue;
                at = hit.position;
                const Vec3 eye = at + Vec3(0, 1.5f, 0), target{centre.x, eye.y, centre.z};
                engine::RaycastHit wall;
                if (!engine::Physics::Linecast(eye, target, wall, walls)) continue;
                ++throughWall;
                player->transform()->setPosition(at);
                Step(2);
                EXPECT_FALSE(spot->IsInteractive) << spot->name() << " from " << at.x << ", " << at.z;
                EXPECT_FALSE(Shown(canvas->HideButton)) << spot->name() << " from " << at.x << ", " << at.z;
            }
    }
    EXPECT_GT(throughWall, 0) << "some standing points behind a wall were tried";
}

}  // namespace
