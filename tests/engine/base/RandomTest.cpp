// The single seeded random source: ranges, repeatability, substitution.
#include <gtest/gtest.h>

#include "engine/base/Random.h"

namespace {

using engine::Random;

// Hands out a fixed list of raw draws, so the ends of every range can be reached.
class ScriptedSource final : public engine::RandomSource {
  public:
    // The list must not be empty, because NextU32 takes the position modulo its size.
    explicit ScriptedSource(std::vector<uint32_t> values) : values_(std::move(values)) {}
    uint32_t NextU32() override { return values_[next_++ % values_.size()]; }
    // Rewinds to the first draw; the seed's value plays no part.
    void Seed(uint64_t) override { next_ = 0; }

  private:
    std::vector<uint32_t> values_;
    size_t next_ = 0;
};

class RandomTest : public ::testing::Test {
  protected:
    // Setting null brings the built-in generator back, so a scripted source does not leak into the
    // next test.
    void TearDown() override { Random::SetSource(nullptr); }
};

TEST_F(RandomTest, TheSameSeedGivesTheSameDraws) {
    // Mixes every kind of draw in one sequence, so a call that used up a varying number of raw
    // draws would shift all that follow and show up as a difference.
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::Range(-5.f, 5.f));
            out.push_back(Random::Value());
            out.push_back(Random::InsideUnitCircle().x);
        }
        return out;
    };
    Random::Seed(42);
    auto a = draw();
    Random::Seed(42);
    auto b = draw();
    Random::Seed(43);
    auto c = draw();
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(RandomTest, IntegerRangesExcludeTheUpperBound) {
    Random::Seed(7);
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 5000; ++i) {
        int v = Random::Range(10, 15);
        ASSERT_GE(v, 10);
        ASSERT_LT(v, 15);
        ++seen[v - 10];
    }
    // 5000 draws over 5 values average 1000 each, so 800 leaves room for chance. The fixed seed
    // makes the outcome repeat.
    for (int n : seen)
        EXPECT_GT(n, 800) << "every value turns up about as often";
    EXPECT_EQ(Random::Range(3, 3), 3) << "an empty range answers its lower bound";
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The width of this range is 2^32 - 1, which does not fit an int, so the subtraction has to be
    // done in a wider or unsigned type.
    int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
    // The largest raw draw still stays below the upper bound.
    Random::SetSource(std::make_unique<ScriptedSource>(std::vector<uint32_t>{0xFFFFFFFFu - 1, 0}));
    int v = Random::Range(0, 10);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 10);
}

TEST_F(RandomTest, FloatRangesIncludeBothEnds) {
    // Raw draws alternate between the lowest and the highest value, and each float takes one of
    // them. The results are therefore exactly the lower bound, then the upper one.
    Random::SetSource(std::make_unique<ScriptedSource>(std::vector<uint32_t>{0u, 0xFFFFFFFFu}));
    EXPECT_EQ(Random::Range(2.f, 4.f), 2.f);
    EXPECT_EQ(Random::Range(2.f, 4.f), 4.f);
    EXPECT_EQ(Random::Value(), 0.f);
    EXPECT_EQ(Random::Value(), 1.f);
    Random::SetSource(nullptr);
    Random::Seed(3);
    for (int i = 0; i < 2000; ++i) {
        float f = Random::Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
        engine::Vec2 p = Random::InsideUnitCircle();
        // The squared length is enough here, since it is at most 1 exactly when the length is.
        ASSERT_LE(glm::dot(p, p), 1.f);
        ASSERT_NEAR(glm::length(Random::OnUnitSphere()), 1.f, 1e-4f);
    }
}

}  // namespace
