// Spinner, ChairOscillation and QuaternionIdentity: how they turn their objects over time.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/scene/ChairOscillation.h"
#include "core/scene/QuaternionIdentity.h"
#include "core/scene/Spinner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RandomSources.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Vec3;

// Angle in degrees between two rotations.
float AngleBetween(const engine::Quat& a, const engine::Quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    float d = std::fabs(glm::dot(a, b));
    // The dot product of unit quaternions is the cosine of half the angle, hence the factor 2.
    // Rounding can push it just past 1, where acos gives NaN, hence the clamp.
    return glm::degrees(2.f * std::acos(std::fmin(d, 1.f)));
}

class MotionBehavioursTest : public testsupport::WorldTest {
  protected:
    // Steps whole frames until `seconds` of game time have passed since `start`.
    void StepUntil(float start, float seconds) {
        // The small tolerance keeps float rounding from costing one extra frame.
        while (engine::Time::time() - start < seconds - 1e-4f)
            Step();
    }
};

TEST_F(MotionBehavioursTest, SpinnerTurnsAboutItsOwnYAtItsSpeed) {
    engine::GameObject* parent = engine::GameObject::Create("Tilted");
    // With the parent tilted, its y axis and the world's differ, so a spin about the wrong one
    // would show in the result.
    parent->transform()->setRotation(engine::math::Euler(90, 0, 0));
    engine::GameObject* g = engine::GameObject::Create("Pickup");
    g->transform()->SetParent(parent->transform(), false);
    g->AddComponent<Spinner>();
    Step();
    // Taken after the first step, so that the spinner's start is over and the angle and the time
    // are measured from the same frame.
    engine::Quat startLocal = g->transform()->localRotation();
    float start = engine::Time::time();
    StepUntil(start, 1.5f);
    // 120° per second for 1.5 s, about the local y axis whatever the parent's tilt.
    engine::Quat expected = startLocal * engine::math::Euler(0, 180, 0);
    // At 60 frames per second one frame turns 2°, so even a single frame too many or too few would
    // fail.
    EXPECT_LT(AngleBetween(g->transform()->localRotation(), expected), 0.5f);
}

TEST_F(MotionBehavioursTest, ChairRocksTenDegreesEachWayFromItsStartRotation) {
    engine::GameObject* chair = engine::GameObject::Create("Chair");
    // A start rotation other than identity shows that the rocking is added to it and does not
    // replace it.
    engine::Quat rest = engine::math::Euler(0, 30, 0);
    chair->transform()->setLocalRotation(rest);
    chair->AddComponent<ChairOscillation>();
    Step();
    float start = engine::Time::time();
    struct Case {
        float t;
        float degrees;
    };
    const float pi = std::numbers::pi_v<float>;
    // 1.5·t is π/2, π and 3π/2, where the sine is 1, 0 and -1. The times must rise, since
    // StepUntil counts from the same start and can only go forward.
    for (Case c : {Case{pi / 3, 10}, Case{2 * pi / 3, 0}, Case{pi, -10}}) {
        StepUntil(start, c.t);
        // The frame nearest t: the angle is 10·sin(1.5·t) of that frame's time.
        float now = engine::Time::time() - start;
        float expectedNow = 10 * std::sin(1.5f * now);
        engine::Quat expected = rest * engine::math::Euler(expectedNow, 0, 0);
        EXPECT_LT(AngleBetween(chair->transform()->localRotation(), expected), 0.05f) << "t " << c.t;
        // The frame reached may lie slightly past t. The angle changes fastest at the zero
        // crossing, 10 * 1.5 = 15° per second or 0.25° in 1/60 s, which 0.3 still covers.
        EXPECT_NEAR(expectedNow, c.degrees, 0.3f) << "t " << c.t;
    }
}

TEST_F(MotionBehavioursTest, QuaternionIdentityKeepsItsWorldRotationUnderATurningParent) {
    engine::GameObject* parent = engine::GameObject::Create("Bot");
    engine::GameObject* label = engine::GameObject::Create("Label");
    label->transform()->SetParent(parent->transform(), false);
    label->AddComponent<QuaternionIdentity>();
    for (int i = 0; i < 5; ++i) {
        // The turns add up over the passes, and each comes before the step, so the label has a new
        // parent rotation to cancel every time.
        parent->transform()->Rotate(Vec3(0, 40, 10));
        Step();
        EXPECT_LT(AngleBetween(label->transform()->rotation(), engine::math::kIdentity), 0.01f);
    }
}

}  // namespace
