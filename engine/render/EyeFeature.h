#pragma once
// The "eye" view's render feature: after the opaques, the renderers on a layer mask are drawn
// again with an override material and the depth test set to always, so they show through
// walls (enemies on layer 9 in the eye pipeline asset).
//
// Content:
//   { "type": "EyeFeature", "layerMask": 512, "overrideMaterial": "Materials/EyeEnemy",
//     "event": 300, "depthAlways": true }
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"

namespace engine {

class EyeFeature : public RenderFeature {
  public:
    int layerMask = 1 << 9;
    int event = static_cast<int>(RenderPassEvent::AfterRenderingOpaques);
    bool depthAlways = true;
    Material* overrideMaterial() const { return material_.get(); }
    void setOverrideMaterial(Material* m) { material_ = m; }

    void Create() override;
    void AddRenderPasses(RenderPassQueue& queue, const CameraData& camera) override;
    void Reflect(Reflector& r) override;
    int throughWallsLayers() const override { return depthAlways ? layerMask : 0; }

  private:
    class Pass : public RenderPass {
      public:
        EyeFeature* owner = nullptr;
        void Execute(RenderContext& context, const CameraData& camera) override;
    };
    Ref<Material> material_;
    std::unique_ptr<Material> fallback_;  // used when content gives none
    Pass pass_;
};

}  // namespace engine
