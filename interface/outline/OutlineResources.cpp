#include "interface/outline/OutlineResources.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "interface/outline/IOutlineSettings.h"

namespace Plugins::Outline {

const OutlineResources::Samples& OutlineResources::GetSamples(float width) const {
    // NaN and negative widths fall to 0 as well.
    float w =
        std::isnan(width) ? 0.f : std::clamp(width, IOutlineSettings::MinWidth, IOutlineSettings::MaxWidth);
    if (w <= 0) {
        _samples.fill(0);
        return _samples;
    }
    float sigma = w / 2;
    for (int i = 0; i < SampleCount; ++i)
        _samples[static_cast<size_t>(i)] = Gauss(static_cast<float>(i), sigma);
    return _samples;
}

float OutlineResources::Gauss(float x, float stdDev) {
    float variance = stdDev * stdDev;
    return std::exp(-(x * x) / (2 * variance)) / std::sqrt(2 * std::numbers::pi_v<float> * variance);
}

}  // namespace Plugins::Outline
