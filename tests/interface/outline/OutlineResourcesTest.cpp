/*
 * Checks the weights GetSamples returns against a Gaussian whose deviation is half the width,
 * along with the clamp at 32 and the zeros for widths that are not positive numbers. Calls on
 * different instances return the same array, so a result held by reference changes with the next
 * call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "interface/outline/OutlineResources.h"

namespace {

using Plugins::Outline::OutlineResources;

TEST(OutlineResourcesTest, SamplesFollowTheNormalCurveOfHalfTheWidth) {
    OutlineResources res;
    const OutlineResources::Samples& s = res.GetSamples(2);
    EXPECT_NEAR(s[0], 0.39894f, 1e-5f);
    EXPECT_NEAR(s[1], 0.24197f, 1e-5f);
    EXPECT_NEAR(s[2], 0.05399f, 1e-5f);
    for (int i = 1; i < OutlineResources::SampleCount; ++i)
        EXPECT_LE(s[i], s[i - 1]);
    EXPECT_NEAR(OutlineResources::Gauss(1, 1), 0.24197f, 1e-5f);
}

TEST(OutlineResourcesTest, WidthIsClampedAndNoWidthGivesNoWeights) {
    OutlineResources res;
    // A copy, because a reference would be the same array the next call returns and would compare
    // equal to itself.
    OutlineResources::Samples wide = res.GetSamples(32);
    EXPECT_EQ(res.GetSamples(40), wide);
    for (float w : {0.f, -3.f, std::numeric_limits<float>::quiet_NaN()}) {
        const OutlineResources::Samples& s = res.GetSamples(w);
        for (float v : s) {
            EXPECT_EQ(v, 0.f) << "width " << w;
            EXPECT_FALSE(std::isnan(v));
        }
    }
}

TEST(OutlineResourcesTest, OneArrayServesEveryCall) {
    OutlineResources a, b;
    const float* first = a.GetSamples(3).data();
    EXPECT_EQ(b.GetSamples(8).data(), first);
    // The pointer came from width 3 but now shows b's weights for width 8, whose deviation is 4.
    EXPECT_NEAR(first[0], OutlineResources::Gauss(0, 4), 1e-7f);
}

}  // namespace
