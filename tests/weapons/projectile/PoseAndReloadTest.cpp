// A weapon model's hand and scope poses, and the reload screen over the gun roles.
#include <gtest/gtest.h>

#include "characters/CameraConfig.h"
#include "engine/ui/Image.h"
#include "interface/match/ReloadGun.h"
#include "tests/weapons/projectile/ProjectileTestSupport.h"
#include "weapons/PresetPositioner.h"
#include "weapons/WeaponUser.h"

namespace {

using engine::Vec3;

// Checks how a held weapon's model is posed in the hand, moved to the scope and put back, and how
// the reload screen runs its course and refills a gun. The pose tests drive the model's
// PresetPositioner and read the result from the model's parent, both cameras and the flag in the
// config. The reload tests set the level's player first, then open the screen and step the clock.
// A step is a sixtieth of a second, so the expected values follow from the frame counts.
class PoseFixture : public projectiletest::ProjectileTest {
  protected:
    void SetUp() override {
        ProjectileTest::SetUp();
        config = engine::Assets::Load<CameraConfig>("Data/CameraConfig");
        ASSERT_NE(config, nullptr);
        // The flag lives in a loaded asset and not in a scene object, so it is cleared at both
        // ends of a test to keep a scope left on from reaching the next one.
        config->isScope = false;
        gm->CameraConfig = config;
        weaponCamera =
            engine::GameObject::Create("WeaponCamera", camera->transform())->AddComponent<engine::Camera>();
        cameraRig->WeaponCamera = weaponCamera;
    }
    void TearDown() override {
        config->isScope = false;
        ProjectileTest::TearDown();
    }
    CameraConfig* config = nullptr;
    engine::Camera* weaponCamera = nullptr;
};

TEST_F(PoseFixture, ANewModelTakesItsHandPoseEvenThoughItWasEnabledBeforeItMaySet) {
    Character* player = Make(Role::Pistol, {0, 0, 0}, true);
    // A model whose pose may not be set on its own and lies elsewhere in its template.
    engine::GameObject* prefab = engine::GameObject::Create("Model");
    prefab->transform()->setPosition({5, 5, 5});
    auto* user = prefab->AddComponent<WeaponUser>();
    auto* pose = prefab->AddComponent<PresetPositioner>();
    user->presetPositioner = pose;
    pose->canSet = false;
    pose->presetPosition = {0.1f, -0.2f, 0.3f};
    pose->presetRotation = engine::math::Euler(0, 90, 0);
    pose->presetScale = Vec3(0.5f);
    prefab->SetActive(false);
    player->skinChanger()->ChangeWeapon(user, Role::Pistol);
    PresetPositioner* shown = player->skinChanger()->Weapon()->presetPositioner.get();
    // The skin changer must show a copy, so the checks below compare the copy's transform with the
    // values set on the template.
    ASSERT_NE(shown, pose);
    engine::Transform* t = shown->transform();
    EXPECT_NEAR(glm::length(t->localPosition() - pose->presetPosition), 0, 1e-5f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(t->localRotation(), pose->presetRotation)), 1, 1e-5f);
    EXPECT_EQ(t->localScale(), Vec3(0.5f));
    EXPECT_EQ(shown->handParent.get(), t->parent());
    // Two null pointers would pass the comparison above, so the hand is also required to exist.
    EXPECT_NE(t->parent(), nullptr);
}

TEST_F(PoseFixture, TheScopeMovesZoomBothCamerasAndResetPutsEverythingBack) {
    Character* player = Make(Role::Sniper, {0, 0, 0}, true);
    PresetPositioner* pose = player->skinChanger()->Weapon()->presetPositioner.get();
    ASSERT_NE(pose, nullptr);
    engine::Transform* model = pose->transform();
    engine::Transform* hand = model->parent();
    ASSERT_EQ(pose->handParent.get(), hand);

    pose->MoveToScope();
    Step(6);  // 0.1 s: halfway
    // Halfway from 60 to 25 degrees is (60 + 25) / 2 = 42.5.
    EXPECT_NEAR(camera->fieldOfView, 42.5f, 0.5f);
    EXPECT_NEAR(weaponCamera->fieldOfView, 42.5f, 0.5f);
    EXPECT_EQ(model->parent(), camera->transform());
    // The model already hangs under the camera during the move, but IsScope must not turn true
    // before the move is done.
    EXPECT_FALSE(pose->IsScope);
    Step(8);
    EXPECT_NEAR(glm::length(model->localPosition() - pose->scopePosition), 0, 1e-5f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 25);
    EXPECT_TRUE(pose->IsScope);
    EXPECT_TRUE(config->isScope);

    pose->MoveOutScope();
    // 14 frames are about 0.23 s, enough for a move that is halfway after 0.1 s.
    Step(14);
    EXPECT_EQ(model->parent(), hand);
    EXPECT_NEAR(glm::length(model->localPosition() - pose->presetPosition), 0, 1e-5f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    EXPECT_NEAR(weaponCamera->fieldOfView, 60, 0.5f);
    EXPECT_FALSE(pose->IsScope);
    EXPECT_FALSE(config->isScope);

    // Reset in the middle of a scope move: back in the hand at once, and it stays there.
    pose->MoveToScope();
    Step(4);
    pose->Reset();
    // 20 frames are about 0.33 s, so a scope move that had survived Reset would have ended by now
    // and would show in the checks below.
    Step(20);
    EXPECT_EQ(model->parent(), hand);
    EXPECT_NEAR(glm::length(model->localPosition() - pose->presetPosition), 0, 1e-5f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    EXPECT_FALSE(pose->IsScope);
    EXPECT_FALSE(config->isScope);
}

// A ranged monster's clean-up is the same for every scoped player, and a model never posed has
// no hand to go back to.
TEST_F(PoseFixture, AProjectileWeaponsCleanUpUnscopesThePlayerAndAModelNeverPosedIsUnparented) {
    Character* player = Make(Role::Evil, {0, 0, 0}, true);
    PresetPositioner* pose = player->skinChanger()->Weapon()->presetPositioner.get();
    ASSERT_NE(pose, nullptr);
    // Zoom and flag are set by hand, without MoveToScope, so CleanUp itself has to restore both.
    camera->fieldOfView = 25;
    config->isScope = true;
    WeaponOf<ProjectileWeapon>(player)->CleanUp();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    EXPECT_FALSE(config->isScope);
    EXPECT_NE(pose->transform()->parent(), nullptr);

    // It starts under the player, so the null parent afterwards is the work of Reset and not the
    // initial state.
    engine::GameObject* loose = engine::GameObject::Create("Loose", player->transform());
    auto* never = loose->AddComponent<PresetPositioner>();
    never->Reset();
    EXPECT_EQ(loose->transform()->parent(), nullptr);
}

class ReloadFixture : public projectiletest::ProjectileTest {
  protected:
    void SetUp() override {
        ProjectileTest::SetUp();
        engine::GameObject* g = engine::GameObject::Create("ReloadGun");
        screen = g->AddComponent<ReloadGun>();
        auto* left = engine::GameObject::Create("Left", g->transform());
        auto* right = engine::GameObject::Create("Right", g->transform());
        // With the spots at -483 and 483, a value of 0.5 puts the cursor at x = 0.
        left->transform()->setPosition({-483, 150, 0});
        right->transform()->setPosition({483, 150, 0});
        screen->leftSpot = left->transform();
        screen->rightSpot = right->transform();
        screen->cursor =
            engine::GameObject::Create("Cursor", g->transform())->AddComponent<engine::ui::Image>();
        screen->progressImage =
            engine::GameObject::Create("Progress", g->transform())->AddComponent<engine::ui::Image>();
        g->SetActive(false);
    }
    // Show comes before Init, because SetUp left the object inactive. The pair must also restart a
    // screen that has run before, since the role loop reuses one screen.
    void Open() {
        screen->Show(true, true);
        screen->Init();
    }
    ReloadGun* screen = nullptr;
};

TEST_F(ReloadFixture, TheScreenRunsOneSecondThenReloadsWhateverGunThePlayerHoldsAndCloses) {
    const Role roles[] = {Role::M16, Role::Gatling, Role::ShotGun, Role::Sniper, Role::Pistol,
                          Role::Bow, Role::SMG,     Role::Vector,  Role::Evil};
    for (Role role : roles) {
        SCOPED_TRACE(Weapon::RoleName(role));
        Character* player = Make(role, {0, 0, 0}, true);
        // Neither Show nor Init is handed a character, so the level's player is set before the
        // screen opens.
        level->player = player;
        auto* gun = WeaponOf<RaycastWeapon>(player);
        // The cast gives null for a weapon that is no RaycastWeapon; the screen must still run and
        // close for such a player.
        EXPECT_EQ(ReloadGun::IsGunner(player), gun != nullptr);
        if (gun) gun->CurrentBulletCount = 0;
        Open();
        Step(30);
        EXPECT_NEAR(screen->value, 0.5f, 1e-3f);
        EXPECT_NEAR(screen->cursor->transform()->position().x, 0, 1);
        EXPECT_NEAR(glm::length(screen->progressImage->transform()->localScale() - Vec3(0.5f, 1, 1)), 0,
                    1e-3f);
        EXPECT_TRUE(screen->IsShow());
        // 30 + 32 frames are about 1.03 s, just past the end of the run.
        Step(32);
        EXPECT_FALSE(screen->IsShow()) << "closed after its second";
        EXPECT_FALSE(screen->gameObject()->activeSelf());
        EXPECT_EQ(screen->progressImage->transform()->localScale(), Vec3(1));
        EXPECT_NEAR(screen->cursor->transform()->position().x, 483, 1e-3f);
        if (gun) {
            // Closing the screen merely starts the gun's reload, so the clip is still empty here
            // and full one second later.
            EXPECT_EQ(gun->CurrentBulletCount, 0) << "the gun's own second of reloading";
            StepSeconds(1);
            EXPECT_EQ(gun->CurrentBulletCount, gun->MaxBulletCount);
        }
        engine::Object::DestroyImmediate(player->gameObject());
    }
}

TEST_F(ReloadFixture, AScreenClosedEarlyLeavesTheGunUnloaded) {
    Character* player = Make(Role::Pistol, {0, 0, 0}, true);
    level->player = player;
    auto* gun = WeaponOf<RaycastWeapon>(player);
    gun->CurrentBulletCount = 0;
    Open();
    Step(30);
    screen->Show(false, true);
    // Three seconds cover the half second the screen had left and the gun's own second, so a
    // reload still pending would have shown.
    StepSeconds(3);
    EXPECT_EQ(gun->CurrentBulletCount, 0);
    EXPECT_NEAR(screen->value, 0.5f, 1e-3f) << "the value stays until the next opening";
}

}  // namespace
