/*
 * Checks the conversions between directions and angles in the XZ plane and the helpers that
 * replace or move single components. Angles are in degrees, from the x axis towards z.
 */
#include <gtest/gtest.h>

#include "core/helpers/VectorUlti.h"

namespace {

TEST(VectorUlti, AngleFromVectorLiesInZeroTo360) {
    struct Case {
        engine::Vec3 dir;
        float angle;
    };
    // Height and length do not matter: {1, 3, 1} gives 45. A negative angle is lifted by 360, so
    // -45 becomes 315. For the last case that sum would round to exactly 360 in a float, which is
    // outside the range and has to become 0.
    const Case cases[] =
        {
            {{1, 0, 0}, 0.f},      {{0, 0, 1}, 90.f}, {{-1, 0, 0}, 180.f}, {{0, 0, -1}, 270.f},
            {{0, 0, 5}, 90.f},     {{1, 3, 1}, 45.f}, {{1, 0, -1}, 315.f}, {{0, 0, 0}, 0.f},
            {{1, 0, -1e-7f}, 0.f},  // a hair below the x axis reads as 0, never 360
        };
    for (const Case& c : cases) {
        float a = VectorUlti::GetAngleFromVector(c.dir);
        EXPECT_NEAR(a, c.angle, 1e-3f);
        EXPECT_GE(a, 0.f);
        EXPECT_LT(a, 360.f);
    }
}

TEST(VectorUlti, VectorFromAngleAndBack) {
    for (float angle : {0.f, 30.f, 90.f, 200.f, 359.f}) {
        engine::Vec3 v = VectorUlti::GetVectorFromAngle(angle);
        EXPECT_FLOAT_EQ(v.y, 0.f);
        EXPECT_NEAR(VectorUlti::GetAngleFromVector(v), angle, 1e-3f);
    }
    EXPECT_NEAR(VectorUlti::GetVectorFromAngle(90).z, 1.f, 1e-6f);
}

TEST(VectorUlti, SetReplacesOnlyTheGivenComponents) {
    engine::Vec3 v{1, 2, 3};
    // An omitted or nullopt component keeps its old value, while an explicit 0 is a real
    // replacement, as the z of the third case shows.
    EXPECT_EQ(VectorUlti::Set(v), v);
    EXPECT_EQ(VectorUlti::Set(v, std::nullopt, 9.f), engine::Vec3(1, 9, 3));
    EXPECT_EQ(VectorUlti::Set(v, 7.f, std::nullopt, 0.f), engine::Vec3(7, 2, 0));
    EXPECT_EQ(VectorUlti::Set(engine::Vec2{1, 2}, std::nullopt, 5.f), engine::Vec2(1, 5));
    EXPECT_EQ(VectorUlti::Move(v, {1, 1, 1}), engine::Vec3(2, 3, 4));
    EXPECT_EQ(VectorUlti::ToVectorXZ(v), engine::Vec2(1, 3));
    EXPECT_EQ(VectorUlti::ToVectorXZ(engine::Vec2{4, 5}), engine::Vec3(4, 0, 5));
}

}  // namespace
