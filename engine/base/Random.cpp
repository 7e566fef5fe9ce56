/*
 * Turns raw 32-bit draws from one shared source into ranges, points and rotations. The helpers all
 * reach it through Source(), so seeding or swapping it affects every later result, and an extra
 * draw shifts those after it. Nothing here locks, so calls must not overlap between threads.
 */
#include "engine/base/Random.h"

#include <random>

namespace engine {
namespace {
// mt19937's sequence is fixed by the standard; the mapping to ranges is ours, so the
// numbers are the same on every standard library.
class MersenneSource final : public RandomSource {
  public:
    uint32_t NextU32() override { return static_cast<uint32_t>(gen_()); }
    void Seed(uint64_t seed) override {
        // Folds the high half in, since the generator uses 32 bits of seed; seeds that differ only
        // up there still count as different.
        gen_.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
    }

  private:
    std::mt19937 gen_{12345u};
};

std::unique_ptr<RandomSource>& Source() {
    static std::unique_ptr<RandomSource> s = std::make_unique<MersenneSource>();
    return s;
}
}  // namespace

void Random::Seed(uint64_t seed) {
    Source()->Seed(seed);
}
uint32_t Random::NextU32() {
    return Source()->NextU32();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps the draw uniform.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    // With span 10, 2^32 % 10 is 6, so limit is 4294967290 and the top six values are redrawn;
    // otherwise 0 to 5 would come up slightly more often.
    uint64_t r;
    do
        r = NextU32();
    while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::Value() {
    // Keeps 24 bits, which a float holds exactly, and divides by their largest value so that 1 can
    // be reached.
    return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vec2 Random::InsideUnitCircle() {
    // Points in the corners of the square are redrawn, so a substitute source has to vary:
    // constant 0 gives (-1, -1) forever.
    for (;;) {
        Vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}
Vec3 Random::InsideUnitSphere() {
    for (;;) {
        Vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}
Vec3 Random::OnUnitSphere() {
    for (;;) {
        Vec3 p = InsideUnitSphere();
        float l = glm::length(p);
        if (l > 1e-3f) return p / l;
    }
}
Quat Random::Rotation() {
    return math::Euler(Range(0.f, 360.f), Range(0.f, 360.f), Range(0.f, 360.f));
}

void Random::SetSource(std::unique_ptr<RandomSource> source) {
    Source() = source ? std::move(source) : std::make_unique<MersenneSource>();
}

}  // namespace engine
