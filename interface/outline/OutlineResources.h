#pragma once
// What the outline passes draw with: the blur's Gaussian weights (one shared array, rewritten
// on every call, so per-frame use allocates nothing).
#include <array>

#include "engine/scene/Content.h"

namespace Plugins::Outline {

class OutlineResources : public engine::DataAsset {
  public:
    static constexpr int SampleCount = 32;
    using Samples = std::array<float, SampleCount>;

    // The weights of offsets 0..31 for an outline `width` pixels wide (clamped to 0..32):
    // a normal curve of deviation width / 2. A width of 0 or below gives all zeros: it draws
    // no outline (the curve has no deviation there).
    const Samples& GetSamples(float width) const;
    // The normal density at x for a deviation stdDev.
    static float Gauss(float x, float stdDev);

  private:
    static inline Samples _samples{};
};

}  // namespace Plugins::Outline
