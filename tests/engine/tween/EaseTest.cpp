/*
 * Checks the easing curves as plain functions of a time from 0 to 1, with no world, clock or tween
 * involved. One loop walks the enum for what the curves share: fixed ends, clamped input and a
 * name that parses back to the same value. The other tests pin exact points, the curves that
 * overshoot, and the refusal of an unknown name.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using engine::tween::Ease;
using engine::tween::Evaluate;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop relies on the enum running without gaps from 0 to InOutBounce; a curve placed after
    // that one would go untested.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(engine::tween::EaseName(e));
        EXPECT_FLOAT_EQ(Evaluate(e, 0.f), 0.f);
        EXPECT_FLOAT_EQ(Evaluate(e, 1.f), 1.f);
        EXPECT_FLOAT_EQ(Evaluate(e, -0.5f), 0.f);
        EXPECT_FLOAT_EQ(Evaluate(e, 1.5f), 1.f);
        Ease parsed{};
        ASSERT_TRUE(engine::tween::ParseEase(engine::tween::EaseName(e), parsed));
        EXPECT_EQ(parsed, e);
    }
}

TEST(Ease, ShapesAtKnownPoints) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The values follow from the formulas: OutQuint at 0.5 is 1 - 0.5^5 = 0.96875, and InExpo at
    // 0.5 is 2^-5 = 1/32.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},      {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InSine, 1.f / 3.f, 1.f - 0.8660254f},
        {Ease::OutSine, 1.f / 3.f, 0.5f},    {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutCirc, 0.5f, 0.8660254f},   {Ease::InExpo, 0.5f, 1.f / 32.f},
        {Ease::OutBounce, 1.f / 2.75f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::tween::EaseName(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
    EXPECT_EQ(engine::tween::kDefaultEase, Ease::OutQuad);
}

TEST(Ease, BackAndElasticLeaveTheRange) {
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.f);
    float lowest = 0, highest = 0;
    // Elastic curves swing, so the range is scanned instead of probing one point. The two ends are
    // left out, being exactly 0 and 1.
    for (int i = 1; i < 100; ++i) {
        lowest = std::min(lowest, Evaluate(Ease::InElastic, i / 100.f));
        highest = std::max(highest, Evaluate(Ease::OutElastic, i / 100.f));
    }
    EXPECT_LT(lowest, 0.f);
    EXPECT_GT(highest, 1.f);
}

TEST(Ease, UnknownNameIsRefused) {
    Ease e = Ease::Linear;
    // The text begins with the valid name OutQuad, so matching a prefix would wrongly accept it.
    // On refusal the output keeps its old value.
    EXPECT_FALSE(engine::tween::ParseEase("OutQuadratic", e));
    EXPECT_EQ(e, Ease::Linear);
}
