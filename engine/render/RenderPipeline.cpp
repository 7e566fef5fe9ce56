/*
 * Keeps the ordered features that the render loop walks for every camera, and holds the active
 * asset in one process-wide reference, which may be null.
 */
#include "engine/render/RenderPipeline.h"

namespace engine {

// The flag is set before Create runs, so a nested call from inside Create returns at once.
void RenderFeature::EnsureCreated() {
    if (created_) return;
    created_ = true;
    Create();
}

std::vector<RenderFeature*> RenderPipelineAsset::features() const {
    std::vector<RenderFeature*> out;
    for (auto& f : features_)
        if (f) out.push_back(f.get());
    return out;
}

// features_ only refers to the feature; owned_ is what keeps it alive.
RenderFeature* RenderPipelineAsset::AddOwnedFeature(std::unique_ptr<RenderFeature> feature) {
    RenderFeature* raw = feature.get();
    owned_.push_back(std::move(feature));
    features_.emplace_back(raw);
    return raw;
}

void RenderPipelineAsset::Reflect(Reflector& r) {
    r.Field("features", features_);
}

namespace {
Ref<RenderPipelineAsset>& Active() {
    static Ref<RenderPipelineAsset> a;
    return a;
}
}  // namespace

RenderPipelineAsset* GraphicsSettings::renderPipeline() {
    return Active().get();
}
void GraphicsSettings::setRenderPipeline(RenderPipelineAsset* asset) {
    Active() = asset;
}

}  // namespace engine
