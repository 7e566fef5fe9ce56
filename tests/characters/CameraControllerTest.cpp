// The camera rig through a match of the test levels on a stepped clock: the pre-start swoop
// to the player's eyes (also at time scale 0), first-person following, the end-of-match
// pull-backs, the field-of-view kick and the weapon camera's placement.
#include <gtest/gtest.h>

#include "characters/CameraConfig.h"
#include "characters/CameraController.h"
#include "characters/Character.h"
#include "characters/PerspectiveCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "tests/core/match/RoadTestSupport.h"
#include "tests/support/LogCapture.h"
#include "weapons/WeaponUser.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using testsupport::LogCapture;
using testsupport::Logged;
using testsupport::LoggedText;

namespace {

::testing::AssertionResult Near(const engine::Vec3& a, const engine::Vec3& b, float eps = 1e-3f) {
    // The limit applies to the distance between the points, not to each axis on its own.
    if (glm::length(a - b) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") != (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// Puts a camera rig into a road test match. SetUp leaves the match in the lobby and PlayToPreStart
// takes it on to the start of the swoop; from there the tests step the clock and compare the rig
// with the player's eye.
class CameraControllerTest : public roadtest::RoadTest {
  protected:
    void SetUp() override {
        RoadTest::SetUp();
        // The tests use these layers by number: 7 for the wall, 15 for the first-person arms and
        // for the mask below.
        engine::Layers::SetName(6, "Player");
        engine::Layers::SetName(7, "Wall");
        engine::Layers::SetName(15, "FPS");
        MakeMaster();
        auto* camObject = engine::GameObject::Create("MainCamera");
        camObject->transform()->setPosition({0, 20, -20});
        camObject->AddComponent<engine::Camera>();
        rig = camObject->AddComponent<CameraController>();
        auto* weaponObject = engine::GameObject::Create("WeaponCamera", camObject->transform());
        rig->WeaponCamera = weaponObject->AddComponent<engine::Camera>();
        rig->positionOffsetIngame = {0, 2, -4};
        // Every layer except 15, the FPS layer. The lobby mask of 1 keeps layer 0 alone, so the
        // two masks are easy to tell apart in a check.
        rig->ingameMask = ~(1 << 15);
        rig->lobbyMask = 1;
        gm->mainCamera = rig;
        ASSERT_TRUE(WaitForLobby());
    }
    // Play, through the role display; the player gets an eye 1.6 m up with a body and arms.
    void PlayToPreStart() {
        gm->StartCurrentLevel();
        player = Level()->Player();
        ASSERT_NE(player, nullptr);
        // Later expectations are worked out from this spot: the eye ends up at (3, 1.6, 5), and
        // the offset of (0, 2, -4) leads from the feet to (3, 2, 1).
        player->transform()->setPosition({3, 0, 5});
        auto* eyeObject = engine::GameObject::Create("Eye", player->transform());
        eyeObject->transform()->setLocalPosition({0, 1.6f, 0});
        eye = eyeObject->AddComponent<PerspectiveCamera>();
        body = engine::GameObject::Create("Body", player->transform())->AddComponent<engine::MeshRenderer>();
        arms =
            engine::GameObject::Create("Arms", eyeObject->transform())->AddComponent<engine::MeshRenderer>();
        // The two lists let a test see the change of perspective: in first person the body is
        // switched off and the arms are on layer 15.
        eye->thirdPersonRenderers = {body};
        eye->firstPersonRenderers = {arms};
        StepSeconds(2.05);
        ASSERT_EQ(State(), GameState::PRE_START_GAME);
    }
    engine::Vec3 RigPosition() const { return rig->transform()->position(); }

    // The scene owns these objects. The rig is new after each SetUp, while the player, eye and
    // renderers are valid only once PlayToPreStart has run in the current world.
    CameraController* rig = nullptr;
    Character* player = nullptr;
    PerspectiveCamera* eye = nullptr;
    engine::MeshRenderer* body = nullptr;
    engine::MeshRenderer* arms = nullptr;
};

}  // namespace

TEST_F(CameraControllerTest, TheSwoopEndsInFirstPersonAfterOnePointOneSecondsOfRealTimeAlsoWhenPaused) {
    for (float timeScale : {1.f, 0.f}) {
        SCOPED_TRACE(timeScale);
        if (timeScale == 0.f) {
            // The first pass has played on into the match, so the second needs a fresh world to
            // reach the pre-start swoop again.
            TearDown();
            SetUp();
        }
        PlayToPreStart();
        EXPECT_TRUE(rig->isTweening);
        EXPECT_EQ(rig->target.get(), player);
        EXPECT_TRUE(rig->WeaponCamera->gameObject()->activeSelf());
        // The scale changes only after the pre-start state is reached, so the role display has
        // already run at normal speed and just the swoop is put to the test.
        engine::Time::setTimeScale(timeScale);
        Step();  // the swoop starts one frame after the first follow step
        EXPECT_EQ(rig->State(), CameraController::CameraState::ThirdPerson_MovingIn);
        EXPECT_FALSE(player->CanMove);
        // Together with the next wait this brackets the 1.1 s: still third person after 1.0 s,
        // first person after 1.15 s.
        StepSeconds(1.0);
        EXPECT_EQ(eye->Perspective, Perspective::ThirdPerson);
        StepSeconds(0.15);
        EXPECT_EQ(eye->Perspective, Perspective::FirstPerson);
        EXPECT_FALSE(body->gameObject()->activeSelf());
        EXPECT_EQ(arms->gameObject()->layer(), 15);
        if (timeScale == 0.f) {
            // The flight itself holds while paused.
            EXPECT_TRUE(rig->isTweening);
            EXPECT_FALSE(player->CanMove);
            continue;
        }
        StepSeconds(0.4);
        EXPECT_FALSE(rig->isTweening);
        EXPECT_TRUE(player->CanMove);
        EXPECT_EQ(rig->State(), CameraController::CameraState::FirstPerson);
        EXPECT_TRUE(Near(RigPosition(), eye->transform()->position()));
        // In play the rig takes the eye's pose each frame: a turn of the anchor (as the
        // player's look does) turns the view in the same frame.
        float yaw = 0.5f * CameraConfig{}.SensitivityX();
        eye->transform()->setLocalRotation(engine::math::Euler(0, yaw, 0));
        Step();
        // The player's own look eases the anchor back toward its pitch within that frame: the
        // rig has the anchor's pose as the frame left it, still turned.
        const float eyeYaw = eye->transform()->eulerAngles().y;
        // Without this bound the comparison below would also pass if the anchor had been turned
        // all the way back to zero.
        EXPECT_GT(eyeYaw, 1.f);
        EXPECT_NEAR(rig->transform()->eulerAngles().y, eyeYaw, 1e-3f);
    }
}

TEST_F(CameraControllerTest, ALossPullsTheViewBackHigherOnEarlyLevels) {
    struct Case {
        int displayLevel;
        Role role;
        float height;
    };
    // The last two cases share a level and differ in role, so they show that the height depends on
    // the role as well: 6.5 for M16 and 7 for Blue.
    const Case cases[] = {
        {1, Role::M16, 9.5f}, {2, Role::M16, 9.5f}, {3, Role::M16, 6.5f}, {3, Role::Blue, 7.f}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.displayLevel);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        PlayToPreStart();
        StepSeconds(2.1);
        ASSERT_EQ(State(), GameState::IN_GAME);
        // Level number and role have to be in place before EndGame, because the pull-back that
        // begins in the next step depends on both.
        gm->DataLevel.displayLevel = c.displayLevel;
        player->role = c.role;
        Level()->EndGame(LevelResult::Lose);
        Step();
        EXPECT_EQ(rig->State(), CameraController::CameraState::ThirdPerson_MovingOut);
        StepSeconds(1.05);
        // A loss is measured from the player's feet at (3, 0, 5): z is 5 - 4 = 1, and y is the
        // offset's 2 plus the height, which makes 11.5 on level 1.
        EXPECT_TRUE(Near(RigPosition(), engine::Vec3(3, 2 + c.height, 1)));
        EXPECT_NEAR(rig->transform()->eulerAngles().x, 50, 1e-2f);
    }
}

// Both pull-backs happen in one match, with a revive between them. A win is measured from the
// eyes, so y is 1.6 + 2 = 3.6, where a loss starts from the feet.
TEST_F(CameraControllerTest, AWinPullsBackFromTheEyesAndAWallStopsIt) {
    PlayToPreStart();
    StepSeconds(2.1);
    player->role = Role::Opila;
    Level()->EndGame(LevelResult::Win);
    StepSeconds(1.1);
    // Opila's view is shifted 1.1 to world right.
    EXPECT_TRUE(Near(RigPosition(), engine::Vec3(3 + 1.1f, 1.6f + 2, 5 - 4)));
    EXPECT_NEAR(rig->transform()->eulerAngles().x, 6, 1e-2f);

    // A revive returns to first person at once; a wall then stops the next pull-back.
    gm->Revive();
    Step();
    EXPECT_EQ(rig->State(), CameraController::CameraState::FirstPerson);
    // With the role back at M16, Opila's sideways shift plays no part in the wall case.
    player->role = Role::M16;
    StepSeconds(2.1);
    ASSERT_EQ(State(), GameState::IN_GAME);
    engine::Vec3 at = eye->transform()->position();
    auto* wall = engine::GameObject::Create("Wall");
    wall->setLayer(7);
    // The wall is 0.2 thick and centred 2 m behind the eye, so it fills 1.9 to 2.1 m of the 4 m
    // pull-back. Its height of 10 also covers the rise of 2 m, so the view cannot pass over it.
    wall->transform()->setPosition(at + engine::Vec3(0, 1, -2));
    wall->AddComponent<engine::BoxCollider>()->setSize({10, 10, 0.2f});
    Step();
    Level()->EndGame(LevelResult::Win);
    StepSeconds(1.1);
    // The two bounds lie 0.05 outside the wall's faces: the rig has to come to rest between 1.85
    // and 2.15 m behind the eye.
    EXPECT_LT(RigPosition().z, at.z - 1.85f) << "stopped at the wall, not behind it";
    EXPECT_GT(RigPosition().z, at.z - 2.15f);
}

TEST_F(CameraControllerTest, RecoilKicksBothFieldsOfViewAndReturns) {
    struct Case {
        bool scope;
        float base;
    };
    for (const Case c : {Case{false, 60}, Case{true, 25}}) {
        SCOPED_TRACE(c.scope);
        engine::Camera* main = rig->GetComponent<engine::Camera>();
        ASSERT_NE(main, nullptr);
        // The scope pose has set the view's width before a scoped shot.
        main->fieldOfView = rig->WeaponCamera->fieldOfView = c.base;
        rig->Recoil(1, c.scope);
        StepSeconds(0.05);
        // The deepest kick allowed is 1.5 degrees at a view of 60 and shrinks with the view: at 25
        // it is 1.5 * 25 / 60 = 0.625, so the floor is 24.375.
        float low = c.base - 1.5f * c.base / 60;
        for (engine::Camera* cam : {main, rig->WeaponCamera.get()}) {
            EXPECT_LT(cam->fieldOfView, c.base);
            EXPECT_GE(cam->fieldOfView, low - 1e-3f);
        }
        // After 0.1 s in total both cameras must be back at exactly the width they had before the
        // shot.
        StepSeconds(0.05);
        EXPECT_FLOAT_EQ(main->fieldOfView, c.base);
        EXPECT_FLOAT_EQ(rig->WeaponCamera->fieldOfView, c.base);
    }
}

TEST_F(CameraControllerTest, FollowingWithoutATargetAndAnUndecidedThirdPersonStepAreLogged) {
    LogCapture log;
    // The match has not been started yet, so the rig has no target: the request is refused and
    // isFollowing stays false.
    rig->SetFollow(true);
    EXPECT_FALSE(rig->isFollowing);
    EXPECT_THAT(
        log.lines(),
        Contains(Logged(engine::LogLevel::Error,
                        "isFollow is set to true but there is no target is set! SetTargetFollow must be "
                        "called first!")));
    PlayToPreStart();
    StepSeconds(2.1);
    ASSERT_EQ(State(), GameState::IN_GAME);
    engine::Vec3 before = RigPosition();
    // Setting the flag by hand during play puts the rig in a combination it has no move for. It
    // logs once per frame, hence three lines for three steps, and keeps its position.
    rig->isTweening = true;
    Step(3);
    EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr("Something's not right\nIN_GAME"))).Times(3));
    EXPECT_TRUE(Near(RigPosition(), before));
}

TEST_F(CameraControllerTest, TheWeaponCameraDropsByTheModelsHeightForThePlayerOnly) {
    auto* model = engine::GameObject::Create("Model")->AddComponent<WeaponUser>();
    model->CameraHeight = 0.3f;
    model->SetFPSLayer(false);
    EXPECT_TRUE(Near(rig->WeaponCamera->transform()->localPosition(), engine::Vec3(0)));
    model->SetFPSLayer(true);
    EXPECT_TRUE(Near(rig->WeaponCamera->transform()->localPosition(), engine::Vec3(0, -0.3f, 0)));
    // False leaves the weapon camera alone in both directions: above it did not lower the camera,
    // and here it does not undo the drop of 0.3. Only the call with true brings it back to zero.
    model->SetDefaultLayer(false);
    EXPECT_TRUE(Near(rig->WeaponCamera->transform()->localPosition(), engine::Vec3(0, -0.3f, 0)));
    model->SetDefaultLayer(true);
    EXPECT_TRUE(Near(rig->WeaponCamera->transform()->localPosition(), engine::Vec3(0)));
    // The lobby mask switches the weapon camera off, the play mask on.
    rig->SetLobbyMask();
    EXPECT_FALSE(rig->WeaponCamera->gameObject()->activeSelf());
    EXPECT_EQ(rig->Camera()->cullingMask, 1);
    rig->SetIngameMask();
    EXPECT_TRUE(rig->WeaponCamera->gameObject()->activeSelf());
}

// In first person a character that walked into the player's capsule is pushed back out by its
// own controller; one that may not move stays where it is held and, while the lens is inside
// it, is not drawn.
TEST_F(CameraControllerTest, OneThatWalkedIntoThePlayerIsPushedOutAndOneHeldOverTheLensIsNotDrawn) {
    PlayToPreStart();
    StepSeconds(2);
    ASSERT_EQ(rig->State(), CameraController::CameraState::FirstPerson);
    // The centre is half the height, so the capsule stands on the character's origin and reaches
    // from 0 to 1.8.
    auto capsule = [](Character* character) {
        auto* c = character->gameObject()->AddComponent<engine::CharacterController>();
        c->setRadius(0.4f);
        c->setHeight(1.8f);
        c->setCenter({0, 0.9f, 0});
        character->characterController = c;
    };
    capsule(player);
    struct Case {
        bool canMove;
        float distanceAfter;
        bool drawn;
    };
    // Two capsules of radius 0.4 overlap until they are 0.8 apart, and each bot starts at 0.3. The
    // one that may move must be beyond 0.7 after two steps; the held one must still be at 0.3 and
    // hidden.
    for (const Case& c : {Case{true, 0.7f, true}, Case{false, 0.3f, false}}) {
        SCOPED_TRACE(c.canMove);
        auto* object = engine::GameObject::Create("Bot");
        object->transform()->setPosition(player->transform()->position() +
                                         player->transform()->forward() * 0.3f);
        auto* bot = object->AddComponent<Character>();
        capsule(bot);
        engine::GameObject* look = engine::CreatePrimitive(engine::PrimitiveType::Cube);
        // The cube is the part of the bot that can be seen or hidden. It keeps its local values on
        // parenting, and the next two lines fit it to the capsule's full height.
        look->transform()->SetParent(object->transform(), false);
        look->transform()->setLocalPosition({0, 0.9f, 0});
        look->transform()->setLocalScale({0.5f, 1.8f, 0.5f});
        bot->CanMove = c.canMove;
        Level()->characters.emplace_back(bot);
        Step(2);
        // Only the horizontal gap counts, so a difference in height cannot pass for being pushed
        // apart.
        const engine::Vec3 d = object->transform()->position() - player->transform()->position();
        const float apart = glm::length(engine::Vec2(d.x, d.z));
        if (c.canMove) {
            EXPECT_GT(apart, c.distanceAfter);
        } else {
            EXPECT_NEAR(apart, c.distanceAfter, 1e-3f);
        }
        EXPECT_NE(look->GetComponent<engine::MeshRenderer>()->forceRenderingOff(), c.drawn);
        // Away from the lens it is drawn again.
        object->transform()->setPosition(player->transform()->position() +
                                         player->transform()->forward() * 4.f);
        Step();
        EXPECT_FALSE(look->GetComponent<engine::MeshRenderer>()->forceRenderingOff());
        // The bot leaves the level's list before it is destroyed, so the list keeps no reference
        // to it, and the next case starts with this bot out of the way.
        std::erase_if(Level()->characters, [bot](const engine::Ref<Character>& r) { return r.get() == bot; });
        engine::Object::Destroy(object);
        Step();
    }
}
