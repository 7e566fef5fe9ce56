// The small scene behaviours in a real match of Office1: a billboard that shows only in play,
// a pooled effect that removes itself, and the spinning pick-ups of the level's content.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/Character.h"
#include "core/hub/SimplePool.h"
#include "core/scene/AutoDestructor.h"
#include "core/scene/LookAtCamera.h"
#include "core/scene/Spinner.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/scenarios/OfficeMatchSupport.h"

namespace {

float AngleBetween(const engine::Quat& a, const engine::Quat& b) {
    // The absolute value treats q and -q as the one rotation they are; the clamp below keeps acos
    // within its domain.
    float d = std::fabs(glm::dot(a, b));
    return glm::degrees(2.f * std::acos(std::fmin(d, 1.f)));
}

// Each test begins in a running match: after the base is set up, the office is opened and play
// starts in the Sword role.
class SceneBehavioursMatchTest : public coretest::OfficeMatchTestBase {
  protected:
    void SetUp() override {
        OfficeMatchTestBase::SetUp();
        OpenOffice();
        Play(Role::Sword);
    }
};

TEST_F(SceneBehavioursMatchTest, ABillboardShowsOnlyInPlayAndFacesTheCamera) {
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    marker->transform()->setPosition(engine::Vec3(3, 1.5f, 2));
    marker->AddComponent<LookAtCamera>();
    Step(2);
    ASSERT_NE(engine::Camera::main(), nullptr);

    StepSeconds(5.1);  // past the opening protection
    Level()->Player()->Die(nullptr);
    ASSERT_EQ(State(), GameState::END_GAME);
    // The marker's own flag is off, so whatever shows it again has to reach it while it is
    // inactive.
    EXPECT_FALSE(marker->activeSelf());

    gm->Revive();
    // The return to play is not immediate, so time has to pass before the state is checked.
    StepSeconds(2.1);
    ASSERT_EQ(State(), GameState::IN_GAME);
    EXPECT_TRUE(marker->activeSelf());
    // One more frame in play lets the marker turn before its direction is measured.
    Step();
    engine::Vec3 toCamera =
        glm::normalize(engine::Camera::main()->transform()->position() - marker->transform()->position());
    // The marker's forward axis must point towards the camera, not away from it: facing away would
    // give about 180°.
    float off = glm::degrees(std::acos(std::fmin(glm::dot(marker->transform()->forward(), toCamera), 1.f)));
    EXPECT_LT(off, 1.f);
}

TEST_F(SceneBehavioursMatchTest, APooledEffectGoesBackToItsPoolAfterItsTime) {
    engine::GameObject* prefab = engine::GameObject::Create("Smoke");
    // Switched off before the component is added, so the timer runs on the spawned copy and not on
    // the prefab.
    prefab->SetActive(false);
    prefab->AddComponent<AutoDestructor>();
    engine::GameObject* smoke = SimplePool::Spawn(prefab, engine::Vec3(1, 0, 1), engine::math::kIdentity);
    ASSERT_NE(smoke, nullptr);
    // The two waits bracket the effect's life: still there at 1.45 s, gone at 1.55 s.
    StepSeconds(1.45);
    EXPECT_TRUE(smoke->activeSelf());
    StepSeconds(0.1);
    EXPECT_FALSE(smoke->activeSelf());
    // The copy was put back on its prefab's stack and not destroyed, which is also why `smoke` can
    // still be read above.
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 1);
}

TEST_F(SceneBehavioursMatchTest, TheLevelsPickUpsSpin) {
    std::vector<Spinner*> spinners = engine::FindObjectsOfType<Spinner>();
    ASSERT_FALSE(spinners.empty()) << "the level's pick-ups carry spinners";
    Spinner* s = spinners.front();
    engine::Quat before = s->transform()->localRotation();
    engine::Vec3 speed = s->rotationSpeed;
    StepSeconds(1.5);
    // Scaling the speed by the whole time matches the sum of the per-frame turns as long as the
    // spin is about a single axis.
    engine::Quat expected = before * engine::math::Euler(speed * 1.5f);
    EXPECT_LT(AngleBetween(s->transform()->localRotation(), expected), 1.f);
}

}  // namespace
