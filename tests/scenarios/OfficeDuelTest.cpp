// Headless on the first office level: a pistol player standing still, its look scripted onto an
// approaching melee monster, shoots it dead before it arrives. The monster's approach is
// scripted too (straight down the open hall at its role speed), since the bots' chase is not
// part of this program; the player's weapon is updated once per frame, as its behaviour does.
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "tests/weapons/GunTestSupport.h"

namespace {

class OfficeDuelTest : public guntest::GunTest {};

TEST_F(OfficeDuelTest, APistolPlayerKillsAnApproachingMeleeMonsterBeforeItArrives) {
    ASSERT_NE(engine::SceneManager::LoadSceneNow("Scenes/Levels/Office1"), nullptr);
    Step();
    LevelManager* office = LevelManager::Instance();
    ASSERT_NE(office, nullptr);
    ASSERT_NE(office, level) << "the office's own level manager is the level's";
    office->playerRole = Role::Pistol;

    // The open hall below the top rooms runs the whole width of the floor at z = 10.
    Character* player = Spawn(Role::Pistol, {16, 0, 10}, true, -90);
    Character* monster = Spawn(Role::Blue, {-10, 0, 10}, false, 90);
    ASSERT_NE(Gun(player), nullptr);
    ASSERT_GT(monster->Health()->CurrentHealth(), 0);
    const float speed = monster->roleSpeed;
    ASSERT_GT(speed, 0);
    const float reach = 1.5f;

    int frames = 0;
    while (monster->IsAlive() && frames < 60 * 20) {
        engine::Vec3 at = monster->transform()->position();
        engine::Vec3 toPlayer = player->transform()->position() - at;
        toPlayer.y = 0;
        const float distance = glm::length(toPlayer);
        ASSERT_GT(distance, reach) << "the monster reached the player after " << frames << " frames";
        monster->transform()->setPosition(at + toPlayer / distance * std::min(speed / 60.f, distance));
        // The scripted look: the eye turns onto the monster's body.
        engine::Transform* eye = player->perspectiveCamera->transform();
        engine::Vec3 aim = monster->transform()->position() + engine::Vec3(0, 1, 0) - eye->position();
        camera->transform()->SetPositionAndRotation(eye->position(), engine::math::LookRotation(aim));
        engine::Physics::SyncTransforms();
        player->CharacterWeaponManager()->OnUpdate();
        Step();
        ++frames;
    }
    EXPECT_FALSE(monster->IsAlive()) << "still alive after " << frames << " frames";
    EXPECT_TRUE(player->IsAlive());
    const float left = glm::length(player->transform()->position() - monster->transform()->position());
    EXPECT_GT(left, reach);
    EXPECT_LT(Gun(player)->CurrentBulletCount, Gun(player)->MaxBulletCount) << "it took shots";
}

}  // namespace
