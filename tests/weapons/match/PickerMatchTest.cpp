// Weapon pick-ups in a real match on the first office level: the level's manager places them
// after the difficulty's spawn delay, the joystick walks the player onto one, and a taken one
// comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/rules/LevelDifficulty.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneManager.h"
#include "tests/weapons/match/WeaponMatchSupport.h"
#include "weapons/CharacterWeaponManager.h"
#include "weapons/RaycastWeapon.h"
#include "weapons/WeaponData.h"
#include "weapons/WeaponPicker.h"
#include "weapons/WeaponPickerDirectSpawner.h"
#include "weapons/WeaponPickerManager.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class PickerMatchTest : public weaponmatch::WeaponMatchTest {
  protected:
    // The office with its pick-ups set to M16 x2 and Bat x1, played with `role` until they are
    // all out.
    void StartWithPickUps(Role role) {
        OpenLevel("Office1");
        if (HasFatalFailure()) return;
        pickers = Level()->WeaponPickerManager();
        ASSERT_NE(pickers, nullptr);
        pickers->roles = {{Role::M16, 2}, {Role::Bat, 1}};
        engine::Log::SetEnabled(true);
        engine::Log::SetLevel(engine::LogLevel::Info);
        StartAlone(role);
        if (HasFatalFailure()) return;
        const float delay = Level()->LevelDifficulty->WeaponSpawnTime();
        // The pick-ups come `delay` seconds after the match started; StartAlone spent 5.1 s.
        ASSERT_TRUE(
            StepUntil(std::max(delay, 0.f) + 1, [&] { return pickers->WeaponPickers().size() == 3u; }))
            << "after " << delay << " s there are " << pickers->WeaponPickers().size() << " pick-ups";
        Step();  // the new pick-ups start running
    }
    WeaponPicker* AnyOf(Role role) const {
        for (const auto& p : pickers->WeaponPickers())
            if (p && p->GetRole() == role) return p.get();
        return nullptr;
    }
    // Puts the player on the mesh 3 m from the pick-up, on a side with a clear walk to it, and
    // turns its look onto it with a finger on the right half of the screen.
    void FaceFromAfar(WeaponPicker* picker) {
        engine::NavMeshHit onMesh;
        ASSERT_TRUE(engine::NavMesh::SamplePosition(picker->transform()->position(), onMesh, 1));
        const Vec3 at = onMesh.position;
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * engine::math::kPi / 4;
            engine::NavMeshHit hit;
            if (!engine::NavMesh::SamplePosition(at + Vec3(std::sin(a), 0, std::cos(a)) * 3.f, hit, 0.5f))
                continue;
            const Vec3 from = hit.position;
            if (glm::length(from - at) < 2.5f || engine::NavMesh::Raycast(from, at, hit)) continue;
            player->BeginReTransform();
            player->transform()->setPosition(from);
            player->EndReTransform();
            engine::Physics::SyncTransforms();
            TurnTowards(at);
            return;
        }
        FAIL() << "no clear side around the pick-up";
    }
    // Holds the joystick fully forward until `done` or `seconds` have passed.
    template <class F>
    bool WalkForward(double seconds, F done) {
        // Below the quest panel, whose skip button takes a finger put down on it.
        const Vec2 finger(200, 250);
        engine::Input::InjectTouchDown(0, finger);
        Step();
        engine::Input::InjectTouchMove(0, finger + Vec2(0, 150));
        const bool reached = StepUntil(seconds, done);
        engine::Input::InjectTouchUp(0, finger + Vec2(0, 150));
        Step();
        return reached;
    }

    WeaponPickerManager* pickers = nullptr;
};

TEST_F(PickerMatchTest, ABatPlayerWalksOntoAnM16AndTheTakenPickUpComesBack) {
    StartWithPickUps(Role::Bat);
    ASSERT_GE(pickers->PickersOf(Role::M16)->size(), 1u);
    ASSERT_EQ(pickers->PickersOf(Role::Bat)->size() + pickers->PickersOf(Role::M16)->size(), 3u);
    ASSERT_GE(pickers->PickersOf(Role::Bat)->size(), 1u);
    engine::Ref<WeaponPicker> m16(AnyOf(Role::M16));
    FaceFromAfar(m16.get());
    const bool walked = WalkForward(3, [&] { return player->GetRole() == Role::M16; });
    ASSERT_TRUE(walked) << "can move " << static_cast<bool>(player->CanMove) << " state "
                        << static_cast<int>(State()) << " the player is "
                        << glm::length(player->transform()->position() - m16->position) << " m off";
    auto* gun = dynamic_cast<RaycastWeapon*>(player->CharacterWeaponManager()->Weapon());
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->CurrentBulletCount, gun->MaxBulletCount);
    EXPECT_FLOAT_EQ(gun->gunDamage, gun->GunData->damage);
    Step();
    EXPECT_FALSE(m16) << "taken and gone";
    EXPECT_EQ(pickers->WeaponPickers().size(), 2u);

    // Out of the way of every spawner while the replacement comes, held up there (it would
    // fall back onto the spawner it took the rifle from and take the replacement too).
    player->BeginReTransform();
    player->transform()->setPosition(player->transform()->position() + Vec3(0, 50, 0));
    StepSeconds(pickers->timeRespawn - 0.2);
    EXPECT_EQ(pickers->WeaponPickers().size(), 2u);
    StepSeconds(0.4);
    EXPECT_EQ(pickers->WeaponPickers().size(), 3u);
    EXPECT_EQ(pickers->PickersOf(Role::Bat)->size() + pickers->PickersOf(Role::M16)->size(), 3u);
}

TEST_F(PickerMatchTest, AMonsterPlayerWalksOverAHumanPickUpAndKeepsItsRole) {
    StartWithPickUps(Role::Blue);
    engine::Ref<WeaponPicker> m16(AnyOf(Role::M16));
    ASSERT_TRUE(m16);
    FaceFromAfar(m16.get());
    const Vec3 start = player->transform()->position();
    WalkForward(1.2, [] { return false; });
    EXPECT_GT(glm::length(player->transform()->position() - start), 2.5f) << "it walked over the pick-up";
    EXPECT_EQ(player->GetRole(), Role::Blue);
    EXPECT_TRUE(m16);
    EXPECT_EQ(pickers->WeaponPickers().size(), 3u);
}

// A direct spawner gives pick-ups on its own spot only: in every level that spot is free for
// the pick-up template once the spawner has moved onto the mesh.
TEST_F(PickerMatchTest, EveryLevelsDirectSpawnersStandOnAFreeSpot) {
    auto* prefab = engine::Assets::Load<engine::GameObject>("Resources/Weapons/WeaponPicker");
    ASSERT_NE(prefab, nullptr);
    const float radius = prefab->GetComponent<WeaponPicker>()->radius;
    int checked = 0;
    for (int index = 2; index < engine::SceneManager::sceneCountInBuildSettings(); ++index) {
        engine::Scene* scene = engine::SceneManager::LoadSceneNow(
            engine::SceneManager::ScenePathByBuildIndex(index), engine::LoadSceneMode::Single, index);
        ASSERT_NE(scene, nullptr) << index;
        SCOPED_TRACE(scene->name());
        Step();
        engine::Physics::SyncTransforms();
        for (WeaponPickerDirectSpawner* s : engine::FindObjectsOfType<WeaponPickerDirectSpawner>()) {
            const Vec3 at = s->transform()->position();
            EXPECT_FALSE(engine::Physics::CheckSphere(at, radius, WeaponPickerSpawner::OccupiedMask))
                << s->gameObject()->name() << " at " << WeaponPickerSpawner::PositionText(at);
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
