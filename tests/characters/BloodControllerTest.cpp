// The pooled blood splash: it ends in its pool, and goes back when its parent goes off.
#include <gtest/gtest.h>

#include "characters/BloodController.h"
#include "core/hub/SimplePool.h"
#include "tests/characters/CharacterWorld.h"

namespace {

using chartest::CharacterWorld;

// Each test spawns a copy of a prefab through SimplePool, starts its splash and steps the clock,
// then reads the active flags and the pool's count to see whether the copy has gone back. SetUp
// builds that prefab with a decal child, both switched off, after the base class has made the
// world.
class BloodControllerTest : public CharacterWorld {
  protected:
    void SetUp() override {
        CharacterWorld::SetUp();
        prefab = engine::GameObject::Create("Blood");
        prefab->SetActive(false);
        auto* blood = prefab->AddComponent<BloodController>();
        blood->decal = engine::GameObject::Create("Decal", prefab->transform());
        blood->decal->SetActive(false);
    }
    engine::GameObject* prefab = nullptr;
};

TEST_F(BloodControllerTest, ASplashEndsInItsPoolAfterOnePointFourSeconds) {
    engine::GameObject* effect = SimplePool::Spawn(prefab, engine::Vec3(3, 1, 4), engine::math::kIdentity);
    auto* blood = effect->GetComponent<BloodController>();
    blood->SetSize(0.5f);
    blood->SplashBlood();
    StepSeconds(0.5);
    EXPECT_TRUE(blood->decal->activeSelf());
    EXPECT_NEAR(blood->decal->transform()->position().y, BloodController::DecalHeight, 1e-4);
    // This brings the total to 1.3 s, just short of the 1.4 s at which the splash ends; the next
    // 0.2 s makes 1.5 s and passes it.
    StepSeconds(0.8);
    EXPECT_TRUE(effect->activeSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_FALSE(blood->decal->activeSelf());
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 1);
    // The size of 0.5 set above is back at 1, so the next user of the pooled copy does not inherit
    // it.
    EXPECT_FLOAT_EQ(blood->Size(), 1);
}

TEST_F(BloodControllerTest, ASplashWhoseParentGoesOffReturnsToItsPoolUnlessTheParentComesBack) {
    auto* parent = engine::GameObject::Create("Parent");
    for (bool parentBack : {false, true}) {
        SCOPED_TRACE(parentBack ? "parent back" : "parent stays off");
        parent->SetActive(true);
        engine::GameObject* effect = SimplePool::Spawn(prefab, engine::Vec3(0.f), engine::math::kIdentity);
        effect->transform()->SetParent(parent->transform());
        auto* blood = effect->GetComponent<BloodController>();
        blood->SplashBlood();
        Step();
        parent->SetActive(false);
        // No frame passes between off and on here, so the following steps meet a parent that is
        // already active again.
        if (parentBack) parent->SetActive(true);
        Step(2);
        if (parentBack) {
            EXPECT_TRUE(blood->IsPlaying()) << "the splash starts again";
            // The splash has started afresh, so it needs its full 1.4 s before the checks below
            // can hold.
            effect->transform()->SetParent(nullptr);
            StepSeconds(1.5);
        }
        EXPECT_FALSE(effect->activeSelf());
        EXPECT_FALSE(blood->IsPlaying());
        EXPECT_EQ(SimplePool::GetStackCount(prefab), 1) << "back in the pool (and reused by the next case)";
    }
}

}  // namespace
