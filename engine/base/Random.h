#pragma once
// The one random source of game and engine. Every draw goes through it, so a run with the
// same --seed repeats exactly. Tests can substitute a source of their own.
#include <cstdint>
#include <memory>

#include "engine/base/Math.h"

namespace engine {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual uint32_t NextU32() = 0;
    virtual void Seed(uint64_t seed) = 0;
};

class Random {
  public:
    static void Seed(uint64_t seed);
    // Integer in [minInclusive, maxExclusive); answers min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float Value();
    static Vec2 InsideUnitCircle();
    static Vec3 InsideUnitSphere();
    static Vec3 OnUnitSphere();
    static Quat Rotation();
    static uint32_t NextU32();

    // Replaces the source (tests); null restores the default seeded generator.
    static void SetSource(std::unique_ptr<RandomSource> source);
};

}  // namespace engine
