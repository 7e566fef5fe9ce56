// The reload screen in a real match: a Pistol player's last shot raises the reload button's
// click, which the master scene binds to the screen's opener.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "interface/UiController.h"
#include "interface/match/ReloadGun.h"
#include "tests/weapons/match/WeaponMatchSupport.h"
#include "weapons/CharacterWeaponManager.h"
#include "weapons/RaycastWeapon.h"

namespace {

using engine::Vec3;

constexpr float kHallZ = 10;

class ReloadMatchTest : public weaponmatch::WeaponMatchTest {
  protected:
    void SetUp() override {
        WeaponMatchTest::SetUp();
        OpenLevel("Office1");
        if (HasFatalFailure()) return;
        StartAlone(Role::Pistol);
        if (HasFatalFailure()) return;
        screen = gm->UiController()->ReloadGunMinigame.get();
        ASSERT_NE(screen, nullptr) << "the master scene links the reload screen";
        gun = dynamic_cast<RaycastWeapon*>(player->CharacterWeaponManager()->Weapon());
        ASSERT_NE(gun, nullptr);
        // A monster down the hall, in the player's sight, that stays where it is.
        Place(player, {6, 0, kHallZ}, -90);
        target = SpawnBot(Role::Blue, {-2, 0, kHallZ});
        Place(target, {-2, 0, kHallZ}, 90);
        target->CanMove = false;
        target->CanKill = false;
        // Turned onto it while it is out of the way, so that no shot goes before the test's own.
        const Vec3 at = target->transform()->position();
        target->transform()->setPosition(at + Vec3(0, 50, 0));
        engine::Physics::SyncTransforms();
        TurnTowards(at);
        target->transform()->setPosition(at);
        engine::Physics::SyncTransforms();
    }
    // One shot left; steps until the player has fired it.
    void LastShot() {
        gun->CurrentBulletCount = 1;
        ASSERT_TRUE(StepUntil(2, [&] { return gun->CurrentBulletCount == 0; })) << "the player fired";
        // Nothing more to shoot at, so the refilled magazine stays full.
        target->transform()->setPosition(target->transform()->position() + Vec3(0, 50, 0));
        engine::Physics::SyncTransforms();
    }
    ReloadGun* screen = nullptr;
    RaycastWeapon* gun = nullptr;
    Character* target = nullptr;
};

TEST_F(ReloadMatchTest, ThePistolsLastShotOpensTheReloadScreenForOneSecondAndTheGunRefills) {
    LastShot();
    ASSERT_TRUE(screen->IsShow());
    const Vec3 left = screen->leftSpot->position();
    const Vec3 right = screen->rightSpot->position();
    StepSeconds(0.5);
    EXPECT_NEAR(screen->value, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(screen->cursor->transform()->position() - (left + right) * 0.5f), 0,
                glm::length(right - left) * 0.02f);
    EXPECT_NEAR(screen->progressImage->transform()->localScale().x, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(screen->progressImage->transform()->localScale().y, 1);
    EXPECT_TRUE(screen->IsShow());
    StepSeconds(0.55);
    EXPECT_FALSE(screen->IsShow());
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_EQ(gun->CurrentBulletCount, gun->MaxBulletCount) << "the gun's own second of reloading";
}

TEST_F(ReloadMatchTest, AMatchEndedWhileTheScreenIsOpenHidesIt) {
    LastShot();
    ASSERT_TRUE(screen->IsShow());
    StepSeconds(0.3);
    Level()->EndGame(LevelResult::Lose);
    StepSeconds(0.5);
    EXPECT_FALSE(screen->IsShow());
    EXPECT_FALSE(screen->gameObject()->activeSelf());
}

}  // namespace
