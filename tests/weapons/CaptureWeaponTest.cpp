// The capture weapon: a bot daddy grabs a player on the third hit and a revive frees it, a baby
// put in the crib lets a player daddy grab again, and a superseded capture weapon is never
// called once freed.
#include <gtest/gtest.h>

#include "core/hub/EventBroker.h"
#include "tests/characters/BotWorld.h"
#include "tests/weapons/PlayWorld.h"
#include "weapons/CaptureWeapon.h"
#include "weapons/CharacterWeaponManager.h"

namespace {

// On the small bot scenes.
class CaptureWeaponTest : public bottest::BotWorld {};

TEST_F(CaptureWeaponTest, ABotDaddyGrabsAPlayerOnTheThirdHitAndTheRevivedPlayerIsFree) {
    Character* player = Make("Player", Role::Human, engine::Vec3(0, 0, 2), true);
    Character* daddy = Make("Daddy", Role::Daddy, engine::Vec3(0));
    auto* capture = WeaponOf<CaptureWeapon>(daddy);
    ASSERT_NE(capture, nullptr);
    capture->Execute(player);
    capture->Execute(player);
    EXPECT_FALSE(capture->IsCaptured());
    EXPECT_EQ(level->Result, LevelResult::NotDecided);
    capture->Execute(player);
    EXPECT_TRUE(capture->IsCaptured());
    EXPECT_EQ(level->Result, LevelResult::Lose);
    EXPECT_EQ(player->transform()->parent()->gameObject()->transform()->root(), daddy->transform());
    EXPECT_FALSE(player->CanMove);
    EXPECT_FALSE(daddy->CanMove);
    EXPECT_FALSE(capture->CanKill(player));

    // A new role supersedes the weapon; its state still hears the revive.
    daddy->SetRole(Role::Daddy);
    const engine::Vec3 held = player->transform()->position();
    broker->EmitReviveLevel();
    EXPECT_EQ(player->transform()->parent(), nullptr);
    EXPECT_NEAR(glm::length(player->transform()->position() - held), 0, 1e-4f);
    EXPECT_TRUE(daddy->CanMove);
    EXPECT_FALSE(WeaponOf<CaptureWeapon>(daddy)->IsCaptured());
}

TEST_F(CaptureWeaponTest, ABabyPutInTheCribLetsAPlayerDaddyGrabAgain) {
    Character* player = Make("Player", Role::Daddy, engine::Vec3(0), true);
    Character* first = Make("First", Role::Baby, engine::Vec3(0, 0, 3));
    Character* second = Make("Second", Role::Baby, engine::Vec3(0.5f, 0, 3));
    auto* capture = WeaponOf<CaptureWeapon>(player);
    capture->OnAttackFrame();
    EXPECT_EQ(capture->Captured(), first);  // the first in the list, the other untouched
    EXPECT_EQ(second->transform()->parent(), nullptr);
    broker->EmitPutBabyToCrib();
    EXPECT_FALSE(capture->IsCaptured());
    EXPECT_NE(first->transform()->parent(), nullptr);  // the crib takes it over
}

// In the character world in play.
class CaptureWeaponPlayTest : public playtest::PlayWorld {};

TEST_F(CaptureWeaponPlayTest, ASupersededCaptureWeaponKeepsHearingTheHubButIsNeverCalledOnceFreed) {
    Character* daddy = Make(Role::Daddy, false);
    ASSERT_NE(dynamic_cast<CaptureWeapon*>(daddy->CharacterWeaponManager()->Weapon()), nullptr);
    daddy->SetRole(Role::NextBot);  // the capture weapon is gone
    daddy->SetRole(Role::Daddy);
    auto* capture = dynamic_cast<CaptureWeapon*>(daddy->CharacterWeaponManager()->Weapon());
    ASSERT_NE(capture, nullptr);
    EventBroker::Instance()->EmitPutBabyToCrib();
    EventBroker::Instance()->EmitReviveLevel();
    EXPECT_FALSE(capture->IsCaptured());
    // The replaced weapon's listener stays until the level-load clear; it holds only a small
    // shared state, never the freed weapon (the sanitizer run would catch a call into it).
    EXPECT_EQ(EventBroker::Instance()->OnPutBabyToCrib.listenerCount(), 2);
}

}  // namespace
