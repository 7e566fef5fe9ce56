#pragma once
// What the outline passes draw with: the two shaders (named by their passes' kinds), the
// materials made from them on first use ("Render" and "Outline", kept by the asset and never
// saved), and the blur's Gaussian weights (one shared array, rewritten on every call, so
// per-frame use allocates nothing).
//
// Content:
//   { "type": "OutlineResources", "_renderShader": ["OutlineMask", "OutlineMaskCutout"],
//     "_outlineShader": ["OutlineBlurH", "OutlineBlurV"] }
// A missing or unknown kind is logged and the default list is used.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Content.h"

namespace Plugins::Outline {

class OutlineResources : public engine::DataAsset {
  public:
    static constexpr int SampleCount = 32;
    using Samples = std::array<float, SampleCount>;

    // Pass 0 draws the silhouette into the mask, pass 1 the same alpha-tested.
    engine::Material* RenderMaterial();
    // Pass 0 blurs along x into a temporary, pass 1 along y over the camera's picture.
    engine::Material* OutlineMaterial();

    // The weights of offsets 0..31 for an outline `width` pixels wide (clamped to 0..32):
    // a normal curve of deviation width / 2. A width of 0 or below gives all zeros: it draws
    // no outline (the curve has no deviation there).
    const Samples& GetSamples(float width) const;
    // The normal density at x for a deviation stdDev.
    static float Gauss(float x, float stdDev);

    void Reflect(engine::Reflector& r) override;
    // New shader lists reach materials already made.
    void OnLoaded() override;

  private:
    std::vector<engine::ShaderKind> Kinds(const std::vector<std::string>& names,
                                          const std::vector<engine::ShaderKind>& fallback,
                                          const char* field) const;
    void Apply();

    std::vector<std::string> _renderShader{"OutlineMask", "OutlineMaskCutout"};
    std::vector<std::string> _outlineShader{"OutlineBlurH", "OutlineBlurV"};
    std::unique_ptr<engine::Material> _renderMaterial;
    std::unique_ptr<engine::Material> _outlineMaterial;
    static inline Samples _samples{};
};

}  // namespace Plugins::Outline
