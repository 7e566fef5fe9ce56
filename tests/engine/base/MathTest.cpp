// The maths conventions the game's numbers assume: y up, z forward, degrees, the turn
// directions, one Euler order read back in [0, 360), and the scalar helpers.
#include <gtest/gtest.h>

#include "engine/base/Math.h"

namespace {

namespace math = engine::math;
using engine::Quat;
using engine::Vec3;

// Compares component by component, so eps is an absolute tolerance and suits vectors of about unit
// length.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
// Same rotation (q and -q are one rotation).
void ExpectSameRotation(const Quat& a, const Quat& b) {
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // its absolute value makes q and -q equal. Near 1 the cosine is flat, so a tolerance of 1e-4
    // still lets through about 1.6 degrees.
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.f, 1e-4f);
}

TEST(Math, TurnDirections) {
    struct Case {
        const char* name;
        Quat q;
        Vec3 in, out;
    };
    // The mixed cases tell the order of the turns apart. With (90, 90, 0), x first sends +z to -y,
    // and the turn about y leaves it there; y first would have ended at +x.
    const Case cases[] = {
        {"+90 about y takes +z to +x", math::Euler(0, 90, 0), {0, 0, 1}, {1, 0, 0}},
        {"+90 about x tilts +z down", math::Euler(90, 0, 0), {0, 0, 1}, {0, -1, 0}},
        {"+90 about z takes +x to +y", math::Euler(0, 0, 90), {1, 0, 0}, {0, 1, 0}},
        {"AngleAxis matches Euler", math::AngleAxis(90, math::kUp), {0, 0, 1}, {1, 0, 0}},
        // Euler applies z, then x, then y.
        {"x then y", math::Euler(90, 90, 0), {0, 0, 1}, {0, -1, 0}},
        {"z then y", math::Euler(0, 90, 90), {1, 0, 0}, {0, 1, 0}},
        {"z then y, up", math::Euler(0, 90, 90), {0, 1, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(c.q * c.in, c.out);
    }
}

TEST(Math, EulerAnglesRoundTripInto0To360) {
    // The pitches stay within 90 degrees of level once wrapped (300 is -60), because a steeper
    // pitch has a second set of angles for the same rotation and could read back as that one.
    const Vec3 cases[] = {{0, 0, 0},      {10, 20, 30},    {-10, -20, -30}, {45, 180, 0}, {80, 359, 1},
                          {-80, 720, 90}, {30, -90, -180}, {0, 270, 0},     {89, 10, 20}, {300, 45, 200}};
    for (const Vec3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
        Quat q = math::Euler(e);
        Vec3 back = math::EulerAngles(q);
        // Results lie in [0, 360), so -10 comes back as 350. DeltaAngle compares them as
        // directions, which makes that difference 0.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.f);
            EXPECT_LT(back[i], 360.f);
            // Pitch within ±90 reads back as the same angles, wrapped.
            EXPECT_NEAR(math::DeltaAngle(back[i], e[i]), 0.f, 1e-2f) << "component " << i;
        }
        ExpectSameRotation(math::Euler(back), q);
    }
    // Looking straight up or down (gimbal lock) still reads back the same rotation.
    for (const Vec3& e : {Vec3(90, 30, 0), Vec3(-90, 10, 40), Vec3(270, 0, 15)}) {
        // At a pitch of 90 degrees either way, yaw and roll turn about the same line, so just
        // their combination can be recovered. It all goes into y and z is exactly 0, which is why
        // the rotation is compared and not the angles.
        Vec3 back = math::EulerAngles(math::Euler(e));
        EXPECT_EQ(back.z, 0.f);
        ExpectSameRotation(math::Euler(back), math::Euler(e));
    }
    // A hair under 0 wraps to 0, never to 360.
    Vec3 tiny = math::EulerAngles(math::Euler(0, -1e-5f, 0));
    // Floats near 360 lie about 3e-5 apart, so -1e-5 + 360 rounds to 360 itself and needs a
    // further step to stay under the limit.
    EXPECT_LT(tiny.y, 360.f);
}

TEST(Math, LookRotationPointsForwardAndKeepsUp) {
    const Vec3 forwards[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, -1, 0.001f}, {0, 1, 0}, {-3, 0.5f, 2}};
    // The list includes straight up and almost straight down. There the usual cross product with
    // the up axis is zero or tiny, so another side axis is needed to get a valid rotation.
    for (const Vec3& f : forwards) {
        SCOPED_TRACE(testing::Message() << f.x << " " << f.y << " " << f.z);
        Quat q = math::LookRotation(f);
        ExpectNear(q * math::kForward, glm::normalize(f));
        Vec3 up = q * math::kUp;
        EXPECT_GE(up.y, -1e-4f) << "up stays on the upper side";
        EXPECT_NEAR(glm::dot(up, q * math::kForward), 0.f, 1e-4f);
    }
    ExpectNear(math::EulerAngles(math::LookRotation({0, 0, -1})), {0, 180, 0});
    // A zero vector has no direction, and the answer is then the identity rather than NaN.
    ExpectSameRotation(math::LookRotation({0, 0, 0}), math::kIdentity);
}

TEST(Math, AnglesAndSignedAngles) {
    EXPECT_NEAR(math::Angle(Vec3(0, 0, 1), Vec3(1, 0, 0)), 90.f, 1e-4f);
    // The second vector has length 2: the lengths must cancel out of the angle.
    EXPECT_NEAR(math::Angle(Vec3(0, 0, 1), Vec3(0, 0, -2)), 180.f, 1e-3f);
    // With a zero vector the angle's formula would divide by zero, so 0 is returned instead.
    EXPECT_EQ(math::Angle(Vec3(0), Vec3(1, 0, 0)), 0.f);
    // Same sign as the turn that takes one to the other.
    EXPECT_NEAR(math::SignedAngle(Vec3(0, 0, 1), Vec3(1, 0, 0), math::kUp), 90.f, 1e-4f);
    EXPECT_NEAR(math::SignedAngle(Vec3(0, 0, 1), Vec3(-1, 0, 0), math::kUp), -90.f, 1e-4f);
    EXPECT_NEAR(math::SignedAngle(Vec3(0, 0, 1), Vec3(0, -1, 0), math::kRight), 90.f, 1e-4f);
    Vec3 turned = math::AngleAxis(35, math::kUp) * Vec3(0, 0, 1);
    EXPECT_NEAR(math::SignedAngle(Vec3(0, 0, 1), turned, math::kUp), 35.f, 1e-3f);
    EXPECT_NEAR(math::Angle(math::Euler(0, 10, 0), math::Euler(0, 70, 0)), 60.f, 1e-3f);
    // The third argument is the largest step in degrees: 30 of the 90 are turned here. In the next
    // check the limit of 90 exceeds the 20 that are left, and the turn stops at the target without
    // overshooting.
    Quat partWay = math::RotateTowards(math::kIdentity, math::Euler(0, 90, 0), 30);
    EXPECT_NEAR(math::EulerAngles(partWay).y, 30.f, 1e-3f);
    ExpectSameRotation(math::RotateTowards(math::kIdentity, math::Euler(0, 20, 0), 90),
                       math::Euler(0, 20, 0));
    // The factor is not clamped to 1, so 1.5 times 40 degrees gives 60.
    EXPECT_NEAR(math::EulerAngles(math::SlerpUnclamped(math::kIdentity, math::Euler(0, 40, 0), 1.5f)).y, 60.f,
                1e-3f);
}

TEST(Math, RoundToIntGoesHalfToEven) {
    // Ties go to the even neighbour: 0.5 gives 0 and 2.5 gives 2, where std::round would give 1
    // and 3. The values just beside 2.5 show that this holds for exact halves alone.
    const std::pair<float, int> cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2},    {3.5f, 4},    {-0.5f, 0},
                                           {-1.5f, -2}, {-2.5f, -2}, {2.4999f, 2}, {2.5001f, 3}, {7.f, 7}};
    for (auto [v, expected] : cases)
        EXPECT_EQ(math::RoundToInt(v), expected) << v;
}

TEST(Math, RepeatClampAndLerp) {
    // Negative input wraps upwards: -10 over 360 gives 350, where fmod would give -10. A multiple
    // of the length gives 0, not the length.
    const std::tuple<float, float, float> repeats[] = {{370, 360, 10},     {-10, 360, 350}, {720, 360, 0},
                                                       {-0.25f, 1, 0.75f}, {0.5f, 1, 0.5f}, {3, 1.5f, 0}};
    for (auto [v, len, expected] : repeats)
        EXPECT_NEAR(math::Repeat(v, len), expected, 1e-4f) << v << " " << len;
    EXPECT_EQ(math::Clamp01(-2.f), 0.f);
    EXPECT_EQ(math::Clamp01(2.f), 1.f);
    // Lerp clamps the factor to 1 and stops at 10; the unclamped form runs on to 15.
    EXPECT_EQ(math::Lerp(0.f, 10.f, 1.5f), 10.f);
    EXPECT_EQ(math::LerpUnclamped(0.f, 10.f, 1.5f), 15.f);
    // Equal ends would divide zero by zero, so the answer is defined as 0.
    EXPECT_EQ(math::InverseLerp(5.f, 5.f, 5.f), 0.f);
    // The signed short way round: from 350 to 10 is +20, not -340.
    EXPECT_NEAR(math::DeltaAngle(350, 10), 20.f, 1e-4f);
    EXPECT_NEAR(math::DeltaAngle(10, 350), -20.f, 1e-4f);
    // With a length of 2, the value 3 has gone up to 2 and come back by 1.
    EXPECT_NEAR(math::PingPong(3.f, 2.f), 1.f, 1e-5f);
    EXPECT_EQ(math::MoveTowards(0.f, 10.f, 3.f), 3.f);
    EXPECT_EQ(math::MoveTowards(0.f, 1.f, 3.f), 1.f);
}

TEST(Math, HSVToRGBAndBack) {
    struct Case {
        float h, s, v;
        engine::Color rgb;
    };
    // Hue, saturation and value all run from 0 to 1, so a third of a turn is green. A hue of 1 is
    // the same red as 0.
    const Case cases[] = {
        {0, 1, 1, {1, 0, 0}},       {1.f / 3, 1, 1, {0, 1, 0}},       {2.f / 3, 1, 1, {0, 0, 1}},
        {1.f / 6, 1, 1, {1, 1, 0}}, {0.5f, 1, 0.5f, {0, 0.5f, 0.5f}}, {0.25f, 0, 0.7f, {0.7f, 0.7f, 0.7f}},
        {1, 1, 1, {1, 0, 0}},       {5.f / 6, 0.5f, 1, {1, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << " " << c.s << " " << c.v);
        engine::Color out = math::HSVToRGB(c.h, c.s, c.v);
        EXPECT_NEAR(out.r, c.rgb.r, 1e-4f);
        EXPECT_NEAR(out.g, c.rgb.g, 1e-4f);
        EXPECT_NEAR(out.b, c.rgb.b, 1e-4f);
        EXPECT_EQ(out.a, 1.f);
        float h, s, v;
        math::RGBToHSV(out, h, s, v);
        EXPECT_NEAR(v, c.v, 1e-4f);
        // A grey has no hue to read back, so the check is skipped at saturation 0. Otherwise hues
        // are compared as angles, since 1 may return as 0.
        if (c.s > 0) {
            EXPECT_NEAR(math::DeltaAngle(h * 360, c.h * 360), 0.f, 1e-2f);
        }
    }
    engine::Color mid = math::Lerp(engine::Color::Black(), engine::Color::White(), 0.25f);
    EXPECT_NEAR(mid.g, 0.25f, 1e-6f);
}

TEST(Math, VectorHelpers) {
    ExpectNear(math::Normalized(Vec3(0)), Vec3(0));
    // (3, 4, 0) has length 5, so clamping it to 1 divides by 5 and keeps the direction.
    ExpectNear(math::ClampMagnitude(Vec3(3, 4, 0), 1), {0.6f, 0.8f, 0});
    ExpectNear(math::ProjectOnPlane(Vec3(1, 2, 3), math::kUp), {1, 0, 3});
    ExpectNear(math::Reflect(Vec3(1, -1, 0), math::kUp), {1, 1, 0});
    ExpectNear(math::MoveTowards(Vec3(0), Vec3(10, 0, 0), 4), {4, 0, 0});
    ExpectNear(math::FromToRotation(Vec3(0, 0, 1), Vec3(1, 0, 0)) * Vec3(0, 0, 1), {1, 0, 0});
    // Opposite vectors have a zero cross product and many possible turning axes, so the test
    // checks where the vector lands and not which rotation was chosen.
    ExpectNear(math::FromToRotation(Vec3(0, 0, 1), Vec3(0, 0, -1)) * Vec3(0, 0, 1), {0, 0, -1});
}

}  // namespace
