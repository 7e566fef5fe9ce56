/*
 * Turns the two shader-name lists into pass lists for two materials made on demand, and computes
 * the blur weights. First use and reload both go through Kinds, so a bad list falls back the same
 * way in either case. The weights live in one static array shared by every instance, so a result
 * holds only until the next GetSamples call.
 */
#include "interface/outline/OutlineResources.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "interface/outline/IOutlineSettings.h"

namespace Plugins::Outline {

namespace {
const std::vector<engine::ShaderKind> kRenderPasses{engine::ShaderKind::OutlineMask,
                                                    engine::ShaderKind::OutlineMaskCutout};
const std::vector<engine::ShaderKind> kOutlinePasses{engine::ShaderKind::OutlineBlurH,
                                                     engine::ShaderKind::OutlineBlurV};
}  // namespace

// A single unknown name discards the whole list, because a name's position is its pass number and
// skipping one would shift those after it.
std::vector<engine::ShaderKind> OutlineResources::Kinds(const std::vector<std::string>& names,
                                                        const std::vector<engine::ShaderKind>& fallback,
                                                        const char* field) const {
    std::vector<engine::ShaderKind> kinds;
    for (const std::string& n : names) {
        engine::ShaderKind k;
        if (!engine::Shader::KindFromName(n, k)) {
            engine::Log::Error("outline: ", name(), " ", field, " names an unknown shader '", n,
                               "'; the default outline shader is used");
            return fallback;
        }
        kinds.push_back(k);
    }
    // An empty list ends up here too; entries past the second are kept.
    if (kinds.size() < 2) {
        engine::Log::Error("outline: ", name(), " ", field,
                           " needs two passes; the default outline shader is used");
        return fallback;
    }
    return kinds;
}

// Touches only materials that already exist; the others read the lists when first made. The
// material objects stay the same, so pointers handed out earlier remain valid.
void OutlineResources::Apply() {
    if (_renderMaterial) _renderMaterial->setPasses(Kinds(_renderShader, kRenderPasses, "_renderShader"));
    if (_outlineMaterial)
        _outlineMaterial->setPasses(Kinds(_outlineShader, kOutlinePasses, "_outlineShader"));
}

engine::Material* OutlineResources::RenderMaterial() {
    if (!_renderMaterial) {
        _renderMaterial =
            std::make_unique<engine::Material>(Kinds(_renderShader, kRenderPasses, "_renderShader"));
        _renderMaterial->setName("Render");
        // A plane seen from behind still covers its pixels.
        _renderMaterial->cull = engine::CullMode::Off;
        // OutlinePass requests its targets with no depth bits, so there is no depth to write.
        _renderMaterial->zWrite = false;
    }
    return _renderMaterial.get();
}

engine::Material* OutlineResources::OutlineMaterial() {
    if (!_outlineMaterial) {
        _outlineMaterial =
            std::make_unique<engine::Material>(Kinds(_outlineShader, kOutlinePasses, "_outlineShader"));
        _outlineMaterial->setName("Outline");
        // The vertical blur lands on the camera's picture, which must show through where the
        // outline is faint.
        _outlineMaterial->setBlend(engine::BlendMode::Alpha);
        _outlineMaterial->cull = engine::CullMode::Off;
    }
    return _outlineMaterial.get();
}

const OutlineResources::Samples& OutlineResources::GetSamples(float width) const {
    // NaN and negative widths fall to 0 as well.
    float w =
        std::isnan(width) ? 0.f : std::clamp(width, IOutlineSettings::MinWidth, IOutlineSettings::MaxWidth);
    // Leaving here keeps sigma above 0, since Gauss divides by the variance.
    if (w <= 0) {
        _samples.fill(0);
        return _samples;
    }
    // Width 4 gives sigma 2: weight 0 is about 0.199 and weight 2 about 0.121. At width 32 the
    // last offset, 31, lies just under two deviations out.
    float sigma = w / 2;
    for (int i = 0; i < SampleCount; ++i)
        _samples[static_cast<size_t>(i)] = Gauss(static_cast<float>(i), sigma);
    return _samples;
}

// Needs a non-zero stdDev. The curve is symmetric, so weights for offsets from 0 up serve both
// sides.
float OutlineResources::Gauss(float x, float stdDev) {
    float variance = stdDev * stdDev;
    return std::exp(-(x * x) / (2 * variance)) / std::sqrt(2 * std::numbers::pi_v<float> * variance);
}

void OutlineResources::Reflect(engine::Reflector& r) {
    DataAsset::Reflect(r);
    r.Field("_renderShader", _renderShader);
    r.Field("_outlineShader", _outlineShader);
}

void OutlineResources::OnLoaded() {
    Apply();
}

}  // namespace Plugins::Outline
